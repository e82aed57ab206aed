/*
 * Builds the resign dialog and turns the player's choice into a resignation level. The four radio
 * buttons each carry a level as their tag; a click enables "Ok" and copies that tag onto it.
 * AskResignLevel disables the levels that cannot be chosen, places and runs the dialog, and reads
 * the level from Ok's tag.
 */
#include "ui/dlg_resign_bg.h"

#include "ui/dlg_message_g.h"

namespace ui {

namespace {

constexpr int kWidth = 263;
constexpr int kHeight = 126;

}  // namespace

TResignDlgBG::TResignDlgBG() : TForm("ResignDlgBG", "Resign", "TResignDlgBG") {
  Frame = BuildDialogFrame(*this, kWidth, kHeight);
  TFrame& main = *Frame.MainFrame;
  const int w = kWidth - 4, h = kHeight - 4;
  // Two columns: (259 - 24) / 2 = 117 pixels each.
  const int column = (w - 24) / 2;

  const struct {
    TRadioButtonX** radio;
    const char* name;
    const char* caption;
    int level;
  } levels[] = {{&RadioButtonX1, "RadioButtonX1", "Single game", kResignSingle},
                {&RadioButtonX2, "RadioButtonX2", "Gammon", kResignGammon},
                {&RadioButtonX3, "RadioButtonX3", "Backgammon", kResignBackgammon},
                {&RadioButtonX4, "RadioButtonX4", "Entire match", kResignMatch}};
  int index = 0;
  for (const auto& level : levels) {
    auto& radio = main.Add<TRadioButtonX>(level.name);
    radio.Group = 1;
    radio.Tag = level.level;
    radio.SetCaption(level.caption);
    // A 2-by-2 grid: the index modulo 2 picks the column (x 12 or 133) and the index divided by 2
    // picks the row (y 36 or 60).
    radio.SetBounds(12 + (index % 2) * (column + 4), kDialogCaptionHeight + 10 + (index / 2) * 24,
                    column, 20);
    // The tag copied onto Bok is what AskResignLevel returns after "Ok".
    radio.OnClick = [this](toolkit::TControl& chosen) {
      Bok->SetEnabled(true);
      Bok->Tag = chosen.Tag;
    };
    *level.radio = &radio;
    ++index;
  }

  const int buttonsTop = h - kPushButtonHeight - 8;
  Bok = &AddPushButton(main, "Bok", "Ok", 12, buttonsTop, column);
  Bok->SetEnabled(false);
  Bok->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrOk); };
  // Right-aligned: 259 - 12 - 117 = 130.
  Bcancel = &AddPushButton(main, "Bcancel", "Cancel", w - 12 - column, buttonsTop, column);
  Bcancel->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrCancel); };
}

// Only disables buttons and never enables them again, so it is meant for a freshly built dialog.
void TResignDlgBG::Restrict(bool unlimitedMatch, bool jacobyCentredCube) {
  if (unlimitedMatch) RadioButtonX4->SetEnabled(false);
  if (jacobyCentredCube) {
    RadioButtonX2->SetEnabled(false);
    RadioButtonX3->SetEnabled(false);
  }
}

int AskResignLevel(bool unlimitedMatch, bool jacobyCentredCube) {
  TResignDlgBG dialog;
  dialog.Restrict(unlimitedMatch, jacobyCentredCube);
  PrepareDialog(dialog);
  if (ShowDialogModal(dialog) != toolkit::mrOk) return 0;
  return dialog.Bok->Tag;
}

}  // namespace ui
