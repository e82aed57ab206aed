/*
 * Builds the frame of the plug-ins' modal dialogs and shows them. BuildDialogFrame lays a
 * MainFrame 2 pixels inside the form with a caption panel, its bar and a close button, then hands
 * bar and button to SetUpDialogFrame. AddDialogLabel and AddPushButton add the shared controls.
 * ShowDialogModal sets the plug-in frame's openModal around ShowModal, and ReclaimOpenModal sets
 * it again while the dialog is still modal.
 */
#include "ui/dialog_frame.h"

#include "ui/dlg_message_g.h"

#include "platform/font.h"
#include "plugin/frame.h"

namespace ui {

DialogFrame BuildDialogFrame(toolkit::TForm& form, int width, int height) {
  // The qualified call uses TForm's own SetBounds even if the form overrides it.
  form.TForm::SetBounds(0, 0, width, height);
  const int w = width - 4;
  DialogFrame frame;
  frame.MainFrame = &form.Add<TFrame>("MainFrame");
  frame.MainFrame->SetBounds(2, 2, w, height - 4);
  frame.CaptionPanel = &frame.MainFrame->Add<toolkit::TPanel>("Caption");
  frame.CaptionPanel->ParentBackground = true;
  frame.CaptionPanel->SetBounds(0, 0, w, kDialogCaptionHeight);
  frame.PaintBoxcaption = &frame.CaptionPanel->Add<toolkit::TPaintBox>("PaintBoxcaption");
  frame.PaintBoxcaption->SetBounds(0, 0, w, kDialogCaptionHeight);
  frame.CloseB = &frame.CaptionPanel->Add<TButtonX>("CloseB");
  frame.CloseB->Layer = 106;
  frame.CloseB->LayerAlpha = 0;
  // The close button is square, kDialogCaptionHeight - 4 on a side, inset 2 pixels from the top
  // and right edges of the caption bar.
  frame.CloseB->SetBounds(w - kDialogCaptionHeight + 2, 2, kDialogCaptionHeight - 4,
                          kDialogCaptionHeight - 4);
  SetUpDialogFrame(form, *frame.PaintBoxcaption, *frame.CloseB);
  form.ToolWindow = true;
  return frame;
}

toolkit::TLabel& AddDialogLabel(toolkit::TControl& parent, const std::string& name,
                                std::string_view caption, int left, int top, int width) {
  auto& label = parent.Add<toolkit::TLabel>(name);
  label.SetCaption(caption);
  label.SetBounds(left, top, width, 16);
  return label;
}

TButtonX& AddPushButton(toolkit::TControl& parent, const std::string& name,
                        std::string_view caption, int left, int top, int width) {
  auto& button = parent.Add<TButtonX>(name);
  button.Group = -1;
  button.SetCaption(caption);
  button.SetBounds(left, top, width, kPushButtonHeight);
  return button;
}

int CaptionWidth(const toolkit::TControl& control) {
  const platform::FontSpec& font = control.Font;
  return platform::FontFace::Find(font.Name, font.Size, font.Bold).TextWidth(control.Caption());
}

int ShowDialogModal(toolkit::TForm& dialog) {
  plugin::Frame().openModal = &dialog;
  int result = 0;
  // Any exception from ShowModal is swallowed and answered as 0, so openModal is still cleared
  // below.
  try {
    result = dialog.ShowModal();
  } catch (...) {
    result = 0;
  }
  plugin::Frame().openModal = nullptr;
  return result;
}

void ReclaimOpenModal(toolkit::TForm& dialog) {
  if (dialog.Modal()) plugin::Frame().openModal = &dialog;
}

}  // namespace ui
