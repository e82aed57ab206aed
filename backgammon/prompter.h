// Prompter: the narrow way from the game flow to the questions it asks the local user.
#pragma once

#include "backgammon/backgammon_game.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace backgammon {

// ---- Button sets and answers ----

// The buttons of a question, as bits: Yes for the first button, No shown as the second, a
// single Ok button (a notice that waits), a third button, and Enter and Escape doing
// nothing. The window prompter hands them to the message box unchanged.
inline constexpr std::uint16_t AskYes = 1, AskNo = 2, AskSingle = 4, AskThird = 8, AskKeysOff = 64;
// The sets the flow uses: Yes and No; Yes and No without the keys; Yes, an extra button
// and No (which is then the third), without the keys; and Ok alone.
inline constexpr std::uint16_t AskYesNo = AskYes | AskNo;
inline constexpr std::uint16_t AskYesNoKeysOff = AskYesNo | AskKeysOff;
inline constexpr std::uint16_t AskYesExtraNo = AskYesNo | AskThird | AskKeysOff;
inline constexpr std::uint16_t AskOk = AskSingle;

// The answer to Ask: the first button, the second (or Escape, or the box closed), the third.
inline constexpr std::uint16_t AnswerFirst = 1, AnswerSecond = 2, AnswerThird = 4;

// The levels of a resignation; 0 is a cancelled dialog.
inline constexpr int ResignCancelled = 0, ResignSingle = 1, ResignGammon = 2, ResignBackgammon = 3,
                     ResignMatch = 999;

// What the resign dialog offers: the levels it must show disabled.
struct ResignChoices {
  bool GammonsDisabled = false;  // Gammon and Backgammon (Jacoby with a centred cube)
  bool MatchDisabled = false;    // Entire match (an unlimited match)
};

// What the end-of-game dialog shows, as facts: the dialog words them (the winner's line
// from the name, the kind and the points; the match line from its length).
struct EndOfGame {
  std::string WinnerName;
  std::string Kind;  // ResultKind: "Single game", "Gammon", "Backgammon", "Drop", "Resign"
  int Points = 0;    // the game's points, without sign
  std::string WhiteName;
  std::string BlackName;
  int WhiteScore = 0;
  int BlackScore = 0;
  bool Crawford = false;  // the next game is the Crawford game
  int MatchLength = 0;
};

// ---- The prompter ----

// Prompter asks the local user what the flow needs to know and shows what it must show: a
// question with a button set (answered 1, 2 or 4 as above), a notice with an Ok button, the
// level of a resignation, and the end of a game. The defaults answer No (the last button),
// cancel and show nothing, so the flow runs without windows; the plug-in installs the
// window prompter and tests a scripted one. Each call may let the window system run, so
// the host may call in again before it returns.
class Prompter {
 public:
  virtual ~Prompter() = default;

  // `extra` is the caption of the middle button of AskYesExtraNo, empty otherwise.
  virtual std::uint16_t Ask(std::string_view text, std::uint16_t buttons, std::string_view extra) {
    (void)text, (void)extra;
    return (buttons & AskThird) != 0 ? AnswerThird : AnswerSecond;
  }
  void Notice(std::string_view text) { Ask(text, AskOk, {}); }
  // ResignCancelled or one of the levels not disabled.
  virtual int ChooseResignLevel(const TGame& game, const ResignChoices& choices) {
    (void)game, (void)choices;
    return ResignCancelled;
  }
  // Shown modally; for an observer it closes itself after a while.
  virtual void ShowEndOfGame(const EndOfGame& ending, bool observer) {
    (void)ending, (void)observer;
  }
};

// ---- The prompter in use ----

// The prompter the flow asks: the default one until SetPrompter installs another.
Prompter& ThePrompter();
// Installs a prompter (not owned; it must outlive its use); nullptr goes back to the default.
void SetPrompter(Prompter* prompter);

}  // namespace backgammon
