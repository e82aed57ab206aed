/*
 * Builds the backgammon options dialog and moves a BackgammonOptions in and out of its controls.
 * The constructor lays out six check boxes in the left column, the delay spin level with the
 * buttons, and three value choosers in the right column, whose lists it fills from the host
 * folder. ShowOptionsDlgBG runs the path: construct, Fill, PrepareDialog, colour the choosers, run
 * modally, then read Values only on mrOk. "Ok" goes through StopClick, which keeps the dialog open
 * while both checker colours are the same.
 */
#include "ui/dlg_options_bg.h"

#include "ui/dlg_message_g.h"

namespace ui {

namespace {

constexpr int kWidth = 396;
constexpr int kHeight = 236;
constexpr int kLeft = 12;
constexpr int kRight = 200;  // the choosers' column
constexpr int kColumnWidth = 180;
constexpr int kRow = 22;
constexpr int kFieldHeight = 22;

// Adds a check box in the left column: x 12, 172 wide, 20 high.
TCheckBoxX& AddCheck(toolkit::TControl& parent, const std::string& name, std::string_view caption,
                     int top) {
  auto& check = parent.Add<TCheckBoxX>(name);
  check.SetCaption(caption);
  check.SetBounds(kLeft, top, kColumnWidth - 8, 20);
  return check;
}

}  // namespace

TOptionsDlgBG::TOptionsDlgBG(const std::string& hostFolder)
    : TForm("OptionsDlgBG", "Backgammon Options", "TOptionsDlgBG") {
  Frame = BuildDialogFrame(*this, kWidth, kHeight);
  TFrame& main = *Frame.MainFrame;
  const int h = kHeight - 4;

  // One box every 22 pixels: tops 36, 58, 80, 102, 124 and 146.
  int y = kDialogCaptionHeight + 10;
  CBSound = &AddCheck(main, "CBSound", "Sound On", y);
  CBinv = &AddCheck(main, "CBinv", "Invert board", y += kRow);
  CBAuto = &AddCheck(main, "CBAuto", "AutoRoll", y += kRow);
  CBForceMove = &AddCheck(main, "CBForceMove", "Auto play forced move", y += kRow);
  CBMove = &AddCheck(main, "CBMove", "Show Move Help", y += kRow);
  cbConf = &AddCheck(main, "cbConf", "Confirmation On", y += kRow);

  // The delay under its caption, level with the buttons.
  const int buttonsTop = h - kPushButtonHeight - 8;
  // Centres the 22-pixel field on the button row; its caption sits 19 pixels above it.
  const int delayTop = buttonsTop + (kPushButtonHeight - kFieldHeight) / 2;
  AddDialogLabel(main, "LabelDelay", "Cancellation delay (ms) :", kLeft, delayTop - 19,
                 kColumnWidth);
  delay = &main.Add<TSpinEditX>("delay");
  delay->MinValue = 0;
  delay->MaxValue = 5000;
  delay->SetBounds(kLeft, delayTop, 60, kFieldHeight);

  // The right column starts 2 pixels higher. Each chooser takes 46 pixels, its caption at y and
  // its field 18 below: captions at 34, 80 and 126.
  y = kDialogCaptionHeight + 8;
  const struct {
    ValueChooser* chooser;
    const char* caption;
    const char* combo;
    const char* label;
    const char* arrow;
  } choosers[] = {{&BoardChooser, "Choose the board :", "ComboBoard", "LabelBoard", "ButtonX12"},
                  {&WhiteChooser, "Your checkers:", "ComboW", "LabelW", "ButtonX2"},
                  {&BlackChooser, "Your opponent checkers:", "ComboB", "LabelB", "ButtonX3"}};
  for (const auto& c : choosers) {
    // Each caption is named after its value label plus "Caption", e.g. "LabelBoardCaption".
    AddDialogLabel(main, std::string(c.label) + "Caption", c.caption, kRight, y, kColumnWidth);
    *c.chooser = AddValueChooser(main, c.combo, c.label, c.arrow,
                                 platform::Rect::Sized(kRight, y + 18, kColumnWidth, kFieldHeight));
    y += 46;
  }
  BoardChooser.SetChoices(PictureSetNames(hostFolder + "Backgammon\\", "Board", "jpg"));
  // Both checker choosers get the same list of colours; StopClick refuses it when they pick the
  // same one.
  const std::vector<std::string> colours =
      PictureSetNames(hostFolder + "Common\\", "VChecker", "bmp");
  WhiteChooser.SetChoices(colours);
  BlackChooser.SetChoices(colours);

  // (180 - 8) / 2 = 86: "Ok" covers x 200 to 286 and "Cancel" 294 to 380, an 8-pixel gap inside
  // the column.
  const int buttonWidth = (kColumnWidth - 8) / 2;
  Stop = &AddPushButton(main, "Stop", "Ok", kRight, buttonsTop, buttonWidth);
  Stop->OnClick = [this](toolkit::TControl&) { StopClick(); };
  ButtonX1 = &AddPushButton(main, "ButtonX1", "Cancel", kRight + kColumnWidth - buttonWidth,
                            buttonsTop, buttonWidth);
  ButtonX1->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrCancel); };
}

void TOptionsDlgBG::Fill(const BackgammonOptions& options) {
  CBSound->SetSelected(options.Sound);
  CBinv->SetSelected(options.InvertBoard);
  CBAuto->SetSelected(options.AutoRoolND);
  CBForceMove->SetSelected(options.AutoMove);
  CBMove->SetSelected(options.Move);
  cbConf->SetSelected(options.Confirm);
  delay->SetValue(options.Delay);
  // Each name goes to both the value label and the combo text; Values reads the labels back.
  for (auto [chooser, name] :
       {std::pair{&BoardChooser, &options.Board}, std::pair{&WhiteChooser, &options.CheckerWhite},
        std::pair{&BlackChooser, &options.CheckerBlack}}) {
    chooser->Value->SetCaption(*name);
    chooser->Combo->SetText(*name);
  }
}

BackgammonOptions TOptionsDlgBG::Values() const {
  BackgammonOptions options;
  options.Sound = CBSound->Selected();
  options.InvertBoard = CBinv->Selected();
  options.AutoRoolND = CBAuto->Selected();
  options.AutoMove = CBForceMove->Selected();
  options.Move = CBMove->Selected();
  options.Confirm = cbConf->Selected();
  options.Delay = delay->Value();
  options.Board = BoardChooser.Value->Caption();
  options.CheckerWhite = WhiteChooser.Value->Caption();
  options.CheckerBlack = BlackChooser.Value->Caption();
  return options;
}

void TOptionsDlgBG::StopClick() {
  // Compares the value labels' captions, the same text Values returns.
  if (BlackChooser.Value->Caption() == WhiteChooser.Value->Caption()) {
    AskUser("You can not pick the same color for both players", kAskSingle);
    ReclaimOpenModal(*this);
    // Returns without setting a modal result, so the dialog stays open for another choice.
    return;
  }
  SetModalResult(toolkit::mrOk);
}

// The dialog lives on the stack; its values are copied out before it is destroyed on return.
std::optional<BackgammonOptions> ShowOptionsDlgBG(const BackgammonOptions& current,
                                                  const std::string& hostFolder) {
  TOptionsDlgBG dialog(hostFolder);
  dialog.Fill(current);
  PrepareDialog(dialog);
  // Runs after Fill has set the names and after PrepareDialog.
  for (const ValueChooser* chooser :
       {&dialog.BoardChooser, &dialog.WhiteChooser, &dialog.BlackChooser})
    chooser->ColourValue();
  // Any result other than mrOk, such as "Cancel" or the close button, gives no options.
  if (ShowDialogModal(dialog) != toolkit::mrOk) return std::nullopt;
  return dialog.Values();
}

}  // namespace ui
