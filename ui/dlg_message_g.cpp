/*
 * Provides the shared skinned dialog frame and the message box. The frame helpers paint a double
 * bevelled border and a gradient caption bar, let the caption drag its form, and centre forms over
 * the board window within the screen. ModalOn and ModalOff set the frame's modal flag and report
 * the change to the host. TMessageDlgG lays out its caption, text and up to three buttons whenever
 * its size changes. AskUser sets it up either as a modal question that returns the chosen button's
 * code or, with no buttons, as a self-closing notice.
 */
#include "ui/dlg_message_g.h"

#include "platform/ascii.h"
#include "platform/host_controls.h"
#include "platform/window_system.h"
#include "plugin/command_list.h"
#include "plugin/frame.h"

#include <algorithm>

namespace ui {

namespace {

using platform::Canvas;
using platform::Rect;
using toolkit::TForm;

constexpr int kButtonHeight = 31;
constexpr int kCaptionHeight = kDialogCaptionHeight;

// Depth-first search that compares names ignoring case. The control itself is checked before its
// children, and the first match is returned.
toolkit::TControl* FindNoCase(toolkit::TControl& control, std::string_view name) {
  if (platform::SameIgnoringCase(control.Name, name)) return &control;
  for (const auto& child : control.Children()) {
    if (toolkit::TControl* found = FindNoCase(*child, name)) return found;
  }
  return nullptr;
}

// Bound to every dialog's activation and deactivation. It repaints the caption bar of every open
// form, so the form losing focus and the form gaining it both switch between active and inactive
// colours.
void RepaintCaptionBars(TForm&) {
  for (TForm* form : TForm::Forms()) {
    if (toolkit::TControl* bar = FindNoCase(*form, "paintboxCaption")) bar->Invalidate();
  }
}

Rgb PaletteOr(int n, Rgb fallback) {
  TFImage* store = SkinStore();
  return store ? store->Colour(n) : fallback;
}

void PaintBorder(TForm& form, Canvas& canvas) {
  Rgb border1 = PaletteOr(kBorder1, Rgb{128, 128, 128}),
      border2 = PaletteOr(kBorder2, Rgb{255, 255, 255});
  Rgb outerLight = toolkit::MixColours(border1, border2);
  Rgb outerDark = toolkit::MixColours(border1, Rgb{0, 0, 0});
  Rgb innerLight = toolkit::MixColours(outerLight, border2);
  Rect all = form.ClientRect();
  // Two nested bevels: the outer one runs from a blend of both border colours to a darkened
  // border1, the inner one is inset by 1 pixel.
  canvas.Bevel(all, outerLight, outerDark);
  canvas.Bevel(Rect{1, 1, all.Right - 1, all.Bottom - 1}, innerLight, border1);
}

void PaintCaption(TForm& form, toolkit::TPaintBox& bar, Canvas& canvas) {
  bool active = form.Active();
  // Active and inactive captions use different palette entries, with dark blue or grey as
  // fallbacks.
  Rgb caption = PaletteOr(active ? 12 : 1, active ? Rgb{0, 0, 128} : Rgb{128, 128, 128});
  Rgb background = PaletteOr(kBorder2, Rgb{255, 255, 255});
  int w = bar.Width() - 4;
  // The gradient is drawn one pixel column at a time, inset 2 pixels from every edge of the bar.
  for (int i = 0; i < w; ++i)
    canvas.FillRect(Rect{2 + i, 2, 3 + i, bar.Height() - 2},
                    CaptionGradient(caption, background, i, w));
  canvas.Font().Colour = PaletteOr(active ? 11 : 13, Rgb{255, 255, 255});
  canvas.Font().Bold = true;
  canvas.TextOut(8, 6, form.Caption());
}

// Drags a form by its caption bar: the pointer's movement since the last position moves it.
struct CaptionDrag {
  // dragging is set only by a left-button press; lastX and lastY hold the pointer's last position
  // in screen coordinates.
  bool dragging = false;
  int lastX = 0;
  int lastY = 0;
};

}  // namespace

// ---- Placement and the dialog frame ----

Rgb CaptionGradient(Rgb caption, Rgb background, int i, int w) {
  // A zero or negative width returns the caption colour and avoids dividing by zero.
  if (w <= 0) return caption;
  // back and front always sum to 256, so each channel is a weighted average. With w = 100: at i =
  // 0 the weights are 56 for background and 200 for caption; at i = 50 they are 156 and 100,
  // moving toward the background colour.
  int back = 56 + 200 * i / w, front = 200 - 200 * i / w;
  auto mix = [&](int b, int c) {
    return static_cast<std::uint8_t>(std::clamp((b * back + c * front) / 256, 0, 255));
  };
  return Rgb{mix(background.R, caption.R), mix(background.G, caption.G),
             mix(background.B, caption.B)};
}

Rect PlaceDialog(int width, int height, const Rect& over, int screenWidth, int screenHeight) {
  // The dialog is centred over the area first. Then it is pushed back from the right and bottom
  // screen edges, and last it is pinned at 0, so a dialog larger than the screen shows its top
  // left corner. Example: over.Left = 900, over width 400, dialog width 300, screen width 1024
  // gives 950, then 724.
  int left = over.Left + (over.Width() - width) / 2;
  int top = over.Top + (over.Height() - height) / 2;
  if (left + width > screenWidth) left = screenWidth - width;
  if (top + height > screenHeight) top = screenHeight - height;
  left = std::max(left, 0);
  top = std::max(top, 0);
  return Rect::Sized(left, top, width, height);
}

void PrepareDialog(TForm& form) {
  // Skinning runs before placement, so the placement uses the form's size after skinning.
  form.OnActivate = RepaintCaptionBars;
  form.OnDeactivate = RepaintCaptionBars;
  if (TFImage* store = SkinStore()) store->SkinForm(form);
  platform::ScreenMetrics screen = platform::Screen();
  Rect over{0, 0, screen.Width, screen.Height};
  // The dialog is centred over the board's window when that window exists, and over the whole
  // screen otherwise.
  platform::WindowId board = platform::WindowOfHandle(plugin::Frame().boardImage);
  if (board && platform::WindowExists(board)) {
    over = platform::ScreenRect(board);
  }
  Rect place = PlaceDialog(form.Width(), form.Height(), over, screen.Width, screen.Height);
  form.SetBounds(place.Left, place.Top, place.Width(), place.Height());
}

void SetUpDialogFrame(TForm& form, toolkit::TPaintBox& caption, TButtonX& closeButton) {
  form.OnPaint = [](TForm& f, Canvas& canvas) { PaintBorder(f, canvas); };
  caption.OnPaint = [&form](toolkit::TPaintBox& bar, Canvas& canvas) {
    PaintCaption(form, bar, canvas);
  };
  // The three mouse handlers share one drag state, held by shared ownership so it lives as long as
  // the handlers do.
  auto drag = std::make_shared<CaptionDrag>();
  caption.OnMouseDown = [drag](toolkit::TControl& bar, toolkit::MouseButton button, int x, int y) {
    if (button != toolkit::MouseButton::Left) return;
    Rect box = bar.FormRect();
    drag->dragging = true;
    // Positions are kept in screen coordinates (form origin, plus the bar's offset in the form,
    // plus the pointer). Bar-relative coordinates shift as the form moves, so they cannot be used
    // here.
    drag->lastX = bar.Form()->Left() + box.Left + x;
    drag->lastY = bar.Form()->Top() + box.Top + y;
  };
  caption.OnMouseMove = [drag](toolkit::TControl& bar, int x, int y) {
    TForm* f = bar.Form();
    // A minimised or maximised form is not moved.
    if (!drag->dragging || f->State() != toolkit::WindowState::Normal) return;
    Rect box = bar.FormRect();
    int screenX = f->Left() + box.Left + x, screenY = f->Top() + box.Top + y;
    f->SetBounds(f->Left() + screenX - drag->lastX, f->Top() + screenY - drag->lastY, f->Width(),
                 f->Height());
    drag->lastX = screenX;
    drag->lastY = screenY;
  };
  caption.OnMouseUp = [drag](toolkit::TControl&, toolkit::MouseButton, int, int) {
    drag->dragging = false;
  };
  // The handlers capture form by reference, so the form must outlive its caption bar and close
  // button.
  closeButton.OnClick = [&form](toolkit::TControl&) { form.Close(); };
}

// ---- Modal state ----

void ModalOn() {
  // The frame's flag is set before the host is told, and cleared before it is told in ModalOff.
  plugin::Frame().modalActive = true;
  plugin::CommandList commands;
  commands.Add("Modal", "On");
  plugin::PushToHost(commands);
}

void ModalOff() {
  plugin::Frame().modalActive = false;
  plugin::CommandList commands;
  commands.Add("Modal", "Off");
  plugin::PushToHost(commands);
}

// ---- The box ----

TMessageDlgG::TMessageDlgG() : TForm("MessageDlgG", "Message", "TMessageDlgG") {
  MainFrame = &Add<TFrame>("MainFrame");
  CaptionPanel = &MainFrame->Add<toolkit::TPanel>("Caption");
  CaptionPanel->ParentBackground = true;
  PaintBoxcaption = &CaptionPanel->Add<toolkit::TPaintBox>("PaintBoxcaption");
  CloseB = &CaptionPanel->Add<TButtonX>("CloseB");
  CloseB->Layer = 106;
  CloseB->LayerAlpha = 0;
  Label1 = &MainFrame->Add<toolkit::TLabel>("Label1");
  Label1->TextAlign = toolkit::Alignment::Center;
  Label1->WordWrap = true;
  Label1->CenterVertically = true;
  Label2 = &MainFrame->Add<toolkit::TLabel>("Label2");
  Label3 = &MainFrame->Add<toolkit::TLabel>("Label3");
  EditPanel = &MainFrame->Add<toolkit::TPanel>("EditPanel");
  Edit1 = &EditPanel->Add<TEditX>("Edit1");
  // Returns a click handler for a result code: 1 for Bok, 2 for Bcancel, 4 for ButtonExt. A modal
  // box ends its loop with that code; a box shown without a modal loop simply closes.
  auto answer = [this](int result) {
    return [this, result](toolkit::TControl&) {
      if (Modal()) SetModalResult(result);
      else Close();
    };
  };
  Bok = &MainFrame->Add<TButtonX>("Bok");
  Bok->SetCaption("Ok");
  Bok->OnClick = answer(1);
  Bcancel = &MainFrame->Add<TButtonX>("Bcancel");
  Bcancel->SetCaption("Cancel");
  Bcancel->OnClick = answer(2);
  ButtonExt = &MainFrame->Add<TButtonX>("ButtonExt");
  ButtonExt->SetCaption("Ok");
  ButtonExt->SetVisible(false);
  ButtonExt->OnClick = answer(4);
  // Group -1 keeps the three answer buttons out of any shared button group.
  for (TButtonX* button : {Bok, Bcancel, ButtonExt}) button->Group = -1;
  SetUpDialogFrame(*this, *PaintBoxcaption, *CloseB);
  OnKeyPress = [this](TForm&, char& key) { FormKeyPress(key); };
  // The timer fires once and closes the box. AskUser starts it only for notices, which therefore
  // vanish after 2000 ms.
  Timer1.SetInterval(2000);
  Timer1.SetOwner(Window());
  Timer1.OnTimer = [this] {
    Timer1.SetEnabled(false);
    Close();
  };
  ToolWindow = true;
  // The qualified call bypasses this class's override. Layout then runs once explicitly, after
  // every control exists.
  TForm::SetBounds(0, 0, 381, 122);
  Layout();
}

void TMessageDlgG::SetBounds(int left, int top, int width, int height) {
  // Only a change of size triggers a new layout; moving the box does not.
  bool resized = width != Width() || height != Height();
  TForm::SetBounds(left, top, width, height);
  if (resized) Layout();
}

void TMessageDlgG::Layout() {
  int w = Width() - 4, h = Height() - 4;
  MainFrame->SetBounds(2, 2, w, h);
  CaptionPanel->SetBounds(0, 0, w, kCaptionHeight);
  PaintBoxcaption->SetBounds(0, 0, w, kCaptionHeight);
  CloseB->SetBounds(w - kCaptionHeight + 2, 2, kCaptionHeight - 4, kCaptionHeight - 4);
  bool withButtons = Bok->Visible() || Bcancel->Visible() || ButtonExt->Visible();
  // With no caption bar and no visible button (a notice), the text fills the whole frame.
  if (!CaptionPanel->Visible() && !withButtons) {
    Label1->SetBounds(0, 0, w, h);
    return;
  }
  int top = CaptionPanel->Visible() ? kCaptionHeight + 2 : 2;
  int buttonsTop = h - kButtonHeight - 6;
  Label1->SetBounds(6, top, w - 12, buttonsTop - top - 2);
  std::vector<TButtonX*> shown;
  for (TButtonX* button : {Bok, Bcancel, ButtonExt}) {
    if (button->Visible()) shown.push_back(button);
  }
  // A single visible button spans the full width.
  if (shown.size() == 1) {
    shown[0]->SetBounds(2, buttonsTop, w - 4, kButtonHeight);
    return;
  }
  // Otherwise the buttons share the width, at most 110 pixels each, in a centred row with 8-pixel
  // gaps. For w = 383 and three buttons: (383 - 16 - 16) / 3 = 117, capped to 110; the total is
  // 346 and x starts at 18.
  int gap = 8, width = std::min(110, (w - 16 - gap * (static_cast<int>(shown.size()) - 1)) /
                                         std::max<int>(1, shown.size()));
  int total = width * static_cast<int>(shown.size()) + gap * (static_cast<int>(shown.size()) - 1);
  int x = (w - total) / 2;
  for (TButtonX* button : shown) {
    button->SetBounds(x, buttonsTop, width, kButtonHeight);
    x += width + gap;
  }
}

void TMessageDlgG::FormKeyPress(char& key) {
  // KeysOff turns keyboard answers off entirely.
  if (KeysOff) return;
  if (key == '\r') {
    // The key is cleared so the form does not process it further. Enter answers as Bok and Escape
    // as Bcancel, through their own click handlers.
    key = 0;
    Bok->OnClick(*Bok);
  } else if (key == 27) {
    key = 0;
    Bcancel->OnClick(*Bcancel);
  }
}

ToolWindowFrame BuildToolWindowFrame(TForm& form, int width, int height) {
  // The qualified call sizes any form without running an override's layout. The frame and caption
  // bar are then sized 2 pixels in from each edge.
  form.TForm::SetBounds(0, 0, width, height);
  const int w = width - 4, h = height - 4;
  auto& mainFrame = form.Add<TFrame>("MainFrame");
  mainFrame.SetBounds(2, 2, w, h);
  auto& captionPanel = mainFrame.Add<toolkit::TPanel>("Caption");
  captionPanel.ParentBackground = true;
  captionPanel.SetBounds(0, 0, w, kCaptionHeight);
  auto& caption = captionPanel.Add<toolkit::TPaintBox>("PaintBoxcaption");
  caption.SetBounds(0, 0, w, kCaptionHeight);
  auto& minimise = captionPanel.Add<TButtonX>("MinB");
  minimise.Layer = 107;
  minimise.LayerAlpha = 0;
  // The minimise button stands just left of the close button, both square, inside the caption bar.
  minimise.SetBounds(w - 2 * kCaptionHeight + 4, 2, kCaptionHeight - 4, kCaptionHeight - 4);
  minimise.OnClick = [&form](toolkit::TControl&) {
    form.SetWindowState(toolkit::WindowState::Minimized);
  };
  auto& close = captionPanel.Add<TButtonX>("CloseB");
  close.Layer = 106;
  close.LayerAlpha = 0;
  close.SetBounds(w - kCaptionHeight + 2, 2, kCaptionHeight - 4, kCaptionHeight - 4);
  SetUpDialogFrame(form, caption, close);
  return {&mainFrame, &captionPanel, &caption, &minimise, &close};
}

// ---- Questions ----

namespace {

// A notice half as wide as its text holds two lines only when they break near the middle:
// the space that makes the longer line shortest becomes the break.
std::string TwoLines(platform::FontFace& face, std::string_view text) {
  std::string best(text);
  // Text that already contains a line break is kept as it is.
  if (text.find('\n') != std::string_view::npos) return best;
  int bestWidth = face.TextWidth(text);
  for (std::size_t at = text.find(' '); at != std::string_view::npos; at = text.find(' ', at + 1)) {
    int longer = std::max(face.TextWidth(text.substr(0, at)), face.TextWidth(text.substr(at + 1)));
    if (longer < bestWidth) {
      bestWidth = longer;
      best = std::string(text.substr(0, at)) + "\r\n" + std::string(text.substr(at + 1));
    }
  }
  return best;
}

}  // namespace

void NoticeSize(int textWidth, int& width, int& height) {
  // The notice is the text width plus a 20-pixel margin, on one 20-pixel line. Beyond 200 pixels
  // it becomes two lines at half the width: a 300-pixel text gives 320, then 160 by 40.
  width = textWidth + 20;
  height = 20;
  if (width > 200) {
    width /= 2;
    height *= 2;
  }
}

std::uint16_t AskUser(std::string_view text, std::uint16_t buttons, std::string_view extra) {
  auto box = std::make_unique<TMessageDlgG>();
  box->Label1->SetCaption(text);
  box->Label2->SetVisible(false);
  box->Label3->SetVisible(false);
  box->EditPanel->SetVisible(false);
  if (buttons & kAskYes) box->Bok->SetCaption("Yes");
  if (buttons & kAskNo) box->Bcancel->SetCaption("No");
  // Bcancel stays visible only when No or the third button is asked for.
  if (!(buttons & (kAskThird | kAskNo))) box->Bcancel->SetVisible(false);
  // With all three flags set, Bok reads Yes (1), ButtonExt reads No (4), and Bcancel shows `extra`
  // or "Cancel" (2); the wider 387-pixel box makes room for the third button.
  if ((buttons & (kAskThird | kAskYes | kAskNo)) == (kAskThird | kAskYes | kAskNo)) {
    box->ButtonExt->SetVisible(true);
    box->ButtonExt->SetCaption("No");
    box->Bcancel->SetCaption(extra.empty() ? std::string_view("Cancel") : extra);
  }
  // With kAskKeysOff set, Enter and Escape do not answer the box.
  box->KeysOff = (buttons & kAskKeysOff) != 0;
  int width =
      (buttons & (kAskThird | kAskYes | kAskNo)) == (kAskThird | kAskYes | kAskNo) ? 387 : 300;
  int height = box->Height();
  // A call with no buttons makes a notice without a caption bar, sized from the text's width in
  // the label's own font.
  if (buttons == 0) {
    for (TButtonX* button : {box->Bok, box->Bcancel, box->ButtonExt}) button->SetVisible(false);
    box->CaptionPanel->SetVisible(false);
    const platform::FontSpec& font = box->Label1->Font;
    platform::FontFace& face = platform::FontFace::Find(font.Name, font.Size, font.Bold);
    NoticeSize(face.TextWidth(text), width, height);
    if (height > 20) {
      box->Label1->SetCaption(TwoLines(face, text));
      // Word wrap is turned off so the line break chosen by TwoLines is the only one.
      box->Label1->WordWrap = false;
    }
  }
  box->SetBounds(box->Left(), box->Top(), width, height);
  box->Layout();
  box->SetStayOnTop(true);
  PrepareDialog(*box);

  if (buttons == 0) {
    // The notice is handed over to its window, which frees it on close. The previously active
    // window is reactivated so the notice does not take the focus, and the call returns 1 at once.
    TMessageDlgG* notice = box.release();
    notice->ReleaseOnClose = true;
    platform::WindowId previous = platform::ActiveWindow();
    notice->Show();
    if (previous) platform::ActivateWindow(previous);
    notice->Timer1.SetEnabled(true);
    return 1;
  }

  ModalOn();
  // While the box runs, openModal names it as the open modal dialog.
  plugin::Frame().openModal = box.get();
  int result = 0;
  try {
    // The catch makes sure openModal is cleared and ModalOff runs even if the modal loop throws;
    // such a box then answers 2.
    result = box->ShowModal();
  } catch (...) {
    result = 0;
  }
  plugin::Frame().openModal = nullptr;
  ModalOff();
  // A box torn down without an answer (its window destroyed) counts as closed: "no".
  return static_cast<std::uint16_t>(result == 1 || result == 4 ? result : 2);
}

}  // namespace ui
