// The backgammon end-of-game dialog: who won what, the score and whether the next game is the
// Crawford game.
#pragma once

#include "ui/button_x.h"
#include "ui/dialog_frame.h"

#include "toolkit/form.h"
#include "toolkit/timer.h"

#include <string>
#include <string_view>

namespace ui {

// ---- Texts ----

// EndGameTexts is what the game flow fills the dialog with.
struct EndGameTexts {
  std::string Winner;     // the result sentence (WinnerSentence)
  std::string MatchKind;  // MatchKindText
  std::string WhiteName;
  std::string BlackName;
  int WhiteScore = 0;
  int BlackScore = 0;
  bool Crawford = false;  // the next game is the Crawford game
};

// "<winner> wins the game" after a refused double (kind "Drop"), otherwise "<winner> wins a
// <kind>", then " and <points> pt", with "s" unless the points are 1 (their sign dropped).
std::string WinnerSentence(std::string_view winner, std::string_view kind, int points);
// "<length> pt match", or "Unlimited match" for the length 99999.
std::string MatchKindText(int matchLength);

// ---- The dialog ----

// TEndGameDlgBG is "Game Result", a modal dialog on the common frame: Labelwinner (the
// result sentence), LabelS (the match kind), the two players P1 (White) and P2 (Black) with
// their scores LabelP1 and LabelP2, LabelC "Crawford rule applies next game" (shown or
// hidden) and Bok ("Ok"). Timer1 (5000 ms, off until started) closes it as "Ok" would.
class TEndGameDlgBG : public toolkit::TForm {
 public:
  TEndGameDlgBG();
  void Fill(const EndGameTexts& texts);

  DialogFrame Frame;
  toolkit::TLabel* Labelwinner;
  toolkit::TLabel* LabelS;
  toolkit::TLabel* P1;
  toolkit::TLabel* P2;
  toolkit::TLabel* LabelP1;
  toolkit::TLabel* LabelP2;
  toolkit::TLabel* LabelC;
  TButtonX* Bok;
  toolkit::TTimer Timer1;
};

// Shows the dialog over the board, filled with `texts` and named as the open modal dialog
// while it shows, until the player closes it; for an observer it also closes by itself after
// 5000 ms.
void ShowEndGame(const EndGameTexts& texts, bool observer);

}  // namespace ui
