/*
 * Builds the chess options dialog and moves a ChessOptions in and out of its controls. The
 * constructor places rows from the top: three check boxes, then two more, then the save check box
 * with the file name field beside it, then the delay and beep spins under their captions next to
 * the board chooser, then the buttons at the bottom. Widths of the captions are measured when the
 * dialog is built, so the controls after them move with the text. ShowOptionsDlgChess runs the
 * same path as the backgammon dialog: construct, Fill, PrepareDialog, colour the chooser, run
 * modally, and read Values only on mrOk.
 */
#include "ui/dlg_options_chess.h"

#include "ui/dlg_message_g.h"

#include <algorithm>

namespace ui {

namespace {

constexpr int kWidth = 397;
constexpr int kHeight = 210;
constexpr int kLeft = 12;
// Check box columns start at x 12, 140 and 268; each box is 124 wide.
constexpr int kColumn = 128;  // the three columns of check boxes
constexpr int kFieldHeight = 22;
constexpr std::size_t kLongestFileName = 2048;
constexpr int kCheckPiece = 21;  // the check piece and the gap before the caption

TCheckBoxX& AddCheck(toolkit::TControl& parent, const std::string& name, std::string_view caption,
                     int left, int top, int width) {
  auto& check = parent.Add<TCheckBoxX>(name);
  check.SetCaption(caption);
  check.SetBounds(left, top, width, 20);
  return check;
}

// Adds a spin 52 wide and 22 high that takes values from 0 to maxValue.
TSpinEditX& AddSpin(toolkit::TControl& parent, const std::string& name, int maxValue, int left,
                    int top) {
  auto& spin = parent.Add<TSpinEditX>(name);
  spin.MinValue = 0;
  spin.MaxValue = maxValue;
  spin.SetBounds(left, top, 52, kFieldHeight);
  return spin;
}

}  // namespace

TOptionsDlgChess::TOptionsDlgChess(const std::string& gameFolder)
    : TForm("OptionsDlgBG", "Chess Options", "TOptionsDlgBG") {
  Frame = BuildDialogFrame(*this, kWidth, kHeight);
  TFrame& main = *Frame.MainFrame;
  const int w = kWidth - 4, h = kHeight - 4;
  // The right edge of the content: 393 - 12 = 381.
  const int right = w - kLeft;

  int y = kDialogCaptionHeight + 8;
  CBSound = &AddCheck(main, "CBSound", "Sound On", kLeft, y, kColumn - 4);
  CBMove = &AddCheck(main, "CBMove", "Show Move Help", kLeft + kColumn, y, kColumn - 4);
  cbConf = &AddCheck(main, "cbConf", "Confirmation On", kLeft + 2 * kColumn, y, kColumn - 4);
  y += 22;
  CBLast = &AddCheck(main, "CBLast", "Show last move", kLeft, y, kColumn - 4);
  CBMax = &AddCheck(main, "CBMax", "Maximized the board (no coordinates)", kLeft + kColumn, y,
                    right - kLeft - kColumn);
  y += 26;
  // Built 0 wide because its width depends on the caption, which can only be measured once set; it
  // sits 1 pixel lower than the 22-pixel file box beside it.
  CBsave = &AddCheck(main, "CBsave", "Save games in the same file :", kLeft, y + 1, 0);
  CBsave->SetWidth(kCheckPiece + CaptionWidth(*CBsave) + 4);
  auto& fileBox = main.Add<TFrame>("FilenameBox");
  fileBox.Transparent = true;
  fileBox.BevelWidth = 1;
  fileBox.Framed = true;
  // The file box starts 4 pixels after the check box and runs to the right edge; the edit is inset
  // 3 by 2 inside it.
  const int fileLeft = kLeft + CBsave->Width() + 4;
  fileBox.SetBounds(fileLeft, y, right - fileLeft, kFieldHeight);
  Filename = &fileBox.Add<TEditX>("Filename");
  Filename->MaxLength = kLongestFileName;
  Filename->SetBounds(3, 2, fileBox.Width() - 6, kFieldHeight - 4);

  // Two columns: the delay and the beep, each after its caption, beside the board chooser
  // under its caption.
  y += 30;
  auto& delayCaption =
      AddDialogLabel(main, "LabelDelay", "Cancellation delay (ms) :", kLeft, y + 3, 0);
  auto& beepCaption =
      AddDialogLabel(main, "LabelBeep", "Beep if time goes under :", kLeft, y + 29, 0);
  // Both captions get the wider width plus 6, so the two spins line up. For captions measuring 150
  // and 140, both become 156 wide and the spins start at x 168.
  const int captionWidth = std::max(CaptionWidth(delayCaption), CaptionWidth(beepCaption)) + 6;
  delayCaption.SetWidth(captionWidth);
  beepCaption.SetWidth(captionWidth);
  delay = &AddSpin(main, "delay", 5000, kLeft + captionWidth, y);
  Beep = &AddSpin(main, "Beep", 10, kLeft + captionWidth, y + 26);
  // The board column starts 16 pixels right of the delay spin and ends at the right edge.
  const int chooserLeft = delay->Left() + delay->Width() + 16;
  AddDialogLabel(main, "LabelBoardCaption", "Choose the board :", chooserLeft, y + 3,
                 right - chooserLeft);
  BoardChooser = AddValueChooser(main, "ComboBoard", "LabelBoard", "ButtonX12",
                                 platform::Rect{chooserLeft, y + 26, right, y + 26 + kFieldHeight});
  BoardChooser.SetChoices(PictureSetNames(gameFolder, "Board", "jpg"));

  const int buttonsTop = h - kPushButtonHeight - 8;
  const int buttonWidth = 110;
  // The buttons are right-aligned: "Ok" at 381 - 228 = 153 and "Cancel" at 271, both 110 wide with
  // 8 between them.
  Stop = &AddPushButton(main, "Stop", "Ok", right - 2 * buttonWidth - 8, buttonsTop, buttonWidth);
  // Closes with no check on the values, unlike the backgammon dialog.
  Stop->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrOk); };
  ButtonX1 =
      &AddPushButton(main, "ButtonX1", "Cancel", right - buttonWidth, buttonsTop, buttonWidth);
  ButtonX1->OnClick = [this](toolkit::TControl&) { SetModalResult(toolkit::mrCancel); };
}

void TOptionsDlgChess::Fill(const ChessOptions& options) {
  CBSound->SetSelected(options.Sound);
  CBMove->SetSelected(options.Move);
  cbConf->SetSelected(options.Confirm);
  CBLast->SetSelected(options.LastMove);
  CBMax->SetSelected(options.Max);
  CBsave->SetSelected(options.SameFile);
  Filename->SetText(options.PGNfile);
  delay->SetValue(options.Delay);
  Beep->SetValue(options.Beep);
  BoardChooser.Value->SetCaption(options.Board);
  // The name goes to both the value label and the combo text; Values reads the label.
  BoardChooser.Combo->SetText(options.Board);
}

ChessOptions TOptionsDlgChess::Values() const {
  ChessOptions options;
  options.Sound = CBSound->Selected();
  options.Move = CBMove->Selected();
  options.Confirm = cbConf->Selected();
  options.LastMove = CBLast->Selected();
  options.Max = CBMax->Selected();
  options.SameFile = CBsave->Selected();
  // Read whether or not CBsave is ticked.
  options.PGNfile = Filename->Text();
  options.Delay = delay->Value();
  options.Beep = Beep->Value();
  options.Board = BoardChooser.Value->Caption();
  return options;
}

std::optional<ChessOptions> ShowOptionsDlgChess(const ChessOptions& current,
                                                const std::string& gameFolder) {
  TOptionsDlgChess dialog(gameFolder);
  dialog.Fill(current);
  PrepareDialog(dialog);
  dialog.BoardChooser.ColourValue();
  // Anything other than "Ok" gives no options, and the dialog's values are dropped.
  if (ShowDialogModal(dialog) != toolkit::mrOk) return std::nullopt;
  return dialog.Values();
}

}  // namespace ui
