// The frame of the plug-ins' modal dialogs (options, resign, end of game) and the way they
// are shown: the message box's border, caption bar and close button around a MainFrame,
// and the modal showing that names the dialog as the one open.
#pragma once

#include "ui/button_x.h"
#include "ui/skin_frame.h"

#include "toolkit/form.h"
#include "toolkit/panel.h"

#include <string>
#include <string_view>

namespace ui {

// ---- The frame ----

// The parts BuildDialogFrame makes: the frame 2 pixels inside the border, the caption panel,
// its bar and its close button.
struct DialogFrame {
  TFrame* MainFrame = nullptr;
  toolkit::TPanel* CaptionPanel = nullptr;
  toolkit::TPaintBox* PaintBoxcaption = nullptr;
  TButtonX* CloseB = nullptr;
};
// Sizes a borderless form to `width` by `height` and gives it the frame of a modal dialog:
// the common dialog frame (SetUpDialogFrame) with a close button and no minimise button, as
// a tool window.
DialogFrame BuildDialogFrame(toolkit::TForm& form, int width, int height);

// ---- Controls the dialogs share ----

// A label of the dialog's text colour (SkinForm turns the black into the skin's).
toolkit::TLabel& AddDialogLabel(toolkit::TControl& parent, const std::string& name,
                                std::string_view caption, int left, int top, int width);
// A push button (Group -1).
TButtonX& AddPushButton(toolkit::TControl& parent, const std::string& name,
                        std::string_view caption, int left, int top, int width);
// The width of a control's caption in its font.
int CaptionWidth(const toolkit::TControl& control);
// The height of the dialogs' push buttons.
inline constexpr int kPushButtonHeight = 31;

// ---- Showing ----

// Shows a prepared dialog modally while OpenModal names it and answers its modal result
// (mrCancel when it was closed, 0 when showing failed). OpenModal is cleared afterwards.
int ShowDialogModal(toolkit::TForm& dialog);
// Re-names `dialog` as OpenModal after a question asked over it has closed: the message box
// clears OpenModal when it goes.
void ReclaimOpenModal(toolkit::TForm& dialog);

}  // namespace ui
