/*
 * Builds and shows the backgammon game-result dialog. WinnerSentence and MatchKindText turn a
 * result into display text. The constructor lays out the result labels, a framed score box, a
 * hidden Crawford notice and an Ok button. Fill copies an EndGameTexts into them, and ShowEndGame
 * runs the dialog modally, starting its timer for observers so it closes without input.
 */
#include "ui/dlg_end_g_bg.h"

#include "ui/dlg_message_g.h"

#include <cstdlib>

namespace ui {

namespace {

constexpr int kWidth = 276;
constexpr int kHeight = 226;
constexpr int kUnlimitedMatch = 99999;
constexpr int kObserverWaitMs = 5000;

}  // namespace

std::string WinnerSentence(std::string_view winner, std::string_view kind, int points) {
  std::string sentence(winner);
  if (kind == "Drop") sentence += " wins the game";
  else sentence += " wins a " + std::string(kind);
  // The sign of points is dropped. For example, ("White", "Gammon", -2) gives "White wins a Gammon
  // and 2 pts", and ("White", "Drop", 1) gives "White wins the game and 1 pt".
  const int shown = std::abs(points);
  sentence += " and " + std::to_string(shown) + " pt";
  if (shown != 1) sentence += "s";
  return sentence;
}

std::string MatchKindText(int matchLength) {
  if (matchLength == kUnlimitedMatch) return "Unlimited match";
  return std::to_string(matchLength) + " pt match";
}

TEndGameDlgBG::TEndGameDlgBG() : TForm("EndGameDlgBG", "Game Result", "TEndGameDlgBG") {
  Frame = BuildDialogFrame(*this, kWidth, kHeight);
  TFrame& main = *Frame.MainFrame;
  // w and h are the size inside the 2-pixel border; inner leaves a 12-pixel margin on each side.
  const int w = kWidth - 4, h = kHeight - 4;
  const int inner = w - 24;

  int y = kDialogCaptionHeight + 8;
  Labelwinner = &AddDialogLabel(main, "Labelwinner", "", 12, y, inner);
  Labelwinner->Font.Bold = true;
  Labelwinner->WordWrap = true;
  Labelwinner->TextAlign = toolkit::Alignment::Center;
  Labelwinner->CenterVertically = true;
  Labelwinner->SetHeight(34);
  y += 38;
  LabelS = &AddDialogLabel(main, "LabelS", "", 12, y, inner);
  LabelS->TextAlign = toolkit::Alignment::Center;

  y += 24;
  auto& scores = main.Add<TFrame>("ScoreBox");
  scores.Transparent = true;
  scores.BevelWidth = 1;
  scores.Framed = true;
  scores.SetBounds(12, y, inner, 52);
  // The names take the box's width less a 60-pixel score column, which starts 70 pixels from the
  // box's right edge.
  const int nameWidth = inner - 16 - 60;
  P1 = &AddDialogLabel(scores, "P1", "", 10, 8, nameWidth);
  LabelP1 = &AddDialogLabel(scores, "LabelP1", "", inner - 70, 8, 60);
  P2 = &AddDialogLabel(scores, "P2", "", 10, 28, nameWidth);
  LabelP2 = &AddDialogLabel(scores, "LabelP2", "", inner - 70, 28, 60);
  for (toolkit::TLabel* score : {LabelP1, LabelP2}) {
    score->TextAlign = toolkit::Alignment::Right;
    score->Font.Bold = true;
  }

  y += 60;
  // Pure red: the skin turns it into its emphasis colour.
  LabelC = &AddDialogLabel(main, "LabelC", "Crawford rule applies next game", 12, y, inner);
  LabelC->TextAlign = toolkit::Alignment::Center;
  LabelC->Font.Colour = Rgb{255, 0, 0};
  // The notice stays hidden until Fill shows it for a Crawford game.
  LabelC->SetVisible(false);

  const int buttonWidth = 120;
  // The Ok button is centred horizontally and sits 8 pixels above the frame's foot.
  Bok = &AddPushButton(main, "Bok", "Ok", (w - buttonWidth) / 2, h - kPushButtonHeight - 8,
                       buttonWidth);
  Bok->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrOk); };

  Timer1.SetInterval(kObserverWaitMs);
  Timer1.SetOwner(Window());
  // The timer fires once: it disables itself before ending the modal loop with the same result as
  // Ok.
  Timer1.OnTimer = [this] {
    Timer1.SetEnabled(false);
    SetModalResult(toolkit::mrOk);
  };
}

void TEndGameDlgBG::Fill(const EndGameTexts& texts) {
  Labelwinner->SetCaption(texts.Winner);
  LabelS->SetCaption(texts.MatchKind);
  P1->SetCaption(texts.WhiteName);
  P2->SetCaption(texts.BlackName);
  LabelP1->SetCaption(std::to_string(texts.WhiteScore));
  LabelP2->SetCaption(std::to_string(texts.BlackScore));
  LabelC->SetVisible(texts.Crawford);
}

void ShowEndGame(const EndGameTexts& texts, bool observer) {
  TEndGameDlgBG dialog;
  dialog.Fill(texts);
  PrepareDialog(dialog);
  // The timer is started only after placement and just before the modal loop, so the 5000 ms count
  // from the moment the dialog appears.
  if (observer) dialog.Timer1.SetEnabled(true);
  ShowDialogModal(dialog);
}

}  // namespace ui
