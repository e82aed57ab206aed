/*
 * Implements forms. Each TForm creates its platform window in the constructor and joins a
 * module-wide list, and the window system calls back through the WindowHandler overrides for
 * painting, pointer, keys, activation, capture loss, closing and destruction. Painting fills the
 * form colour, runs OnPaint, then draws the children depth first into a buffer that is copied to
 * the window. The pointer goes to the deepest visible enabled control under it, or to captured_
 * from press to release, and keys go to OnKeyPress before the focused control. A ReleaseOnClose
 * form deletes itself when its window is destroyed, unless its destructor is already running.
 */
#include "toolkit/form.h"

#include <algorithm>
#include <cassert>

namespace toolkit {

namespace {

// A plug-in's module releases its forms when the plug-in is unloaded, and the module is
// made on first use, before the first form. The list is constant-initialised, so it is
// destroyed after every object made at run time, the module included; a list made on first
// use would be gone by then, and one made with new would leak at every unload.
constinit std::vector<TForm*> openForms;

std::vector<TForm*>& Registry() { return openForms; }

// Paints a control and its children, each clipped to itself and to what holds it.
void PaintTree(TControl& control, Bitmap& picture, const Rect& clip) {
  for (const auto& child : control.Children()) {
    // A hidden child is skipped together with everything inside it.
    if (!child->Visible()) continue;
    Rect box = child->FormRect();
    // Each child is clipped to its own box and to its parent's clip, so any part that reaches
    // outside the parent is cut off.
    Rect childClip = box.Intersect(clip);
    if (childClip.Empty()) continue;
    // The canvas origin is the child's form position, so Paint draws in the control's own
    // coordinates.
    Canvas canvas(picture, box.Left, box.Top, childClip);
    canvas.Font() = child->Font;
    child->Paint(canvas);
    // Children are painted after their parent and later siblings after earlier ones, so what comes
    // later lies on top.
    PaintTree(*child, picture, childClip);
  }
}

void ListTree(const TControl& control, std::vector<platform::ElementInfo>& elements) {
  for (const auto& child : control.Children()) {
    Rect box = child->FormRect();
    // Hidden controls are listed as well, each marked with its Showing flag.
    elements.push_back(platform::ElementInfo{child->Name, child->Caption(), child->ClassName(), box,
                                             child->Showing(), child->EnabledInForm()});
    ListTree(*child, elements);
  }
}

}  // namespace

TForm::TForm(std::string name, std::string caption, std::string className)
    : TControl(nullptr, std::move(name)), className_(std::move(className)) {
  // A form has no parent, so it starts from the default font.
  Font = FontSpec{};
  // The base setters only record the caption and the hidden state; CreateWindowNow then reads the
  // caption into the window's parameters.
  TControl::SetCaption(caption);
  TControl::SetVisible(false);
  CreateWindowNow();
  Registry().push_back(this);
}

TForm::~TForm() {
  // Set first, so that Destroyed, reached through DestroyWindow below, does not delete the form a
  // second time.
  destroying_ = true;
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  // These point into children that are about to be destroyed.
  captured_ = hovered_ = focused_ = nullptr;
  if (window_) platform::DestroyWindow(window_);
  window_ = 0;
}

void TForm::CreateWindowNow() {
  platform::WindowParams params;
  params.Name = Name;
  params.Caption = Caption();
  params.Class = className_;
  params.Bounds = Rect::Sized(Left(), Top(), Width(), Height());
  params.Handler = this;
  window_ = platform::CreateWindow(params);
}

// ---- Showing ----

void TForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TForm::Hide() { SetVisible(false); }

int TForm::ShowModal() {
  // ShowModal cannot be nested on the same form.
  assert(!inModal_);
  modalResult_ = mrNone;
  TControl::SetVisible(true);
  inModal_ = true;
  // Without a window there is no loop, and the result is kModalAborted.
  int result = window_ ? platform::ShowModal(window_) : platform::kModalAborted;
  inModal_ = false;
  TControl::SetVisible(false);
  return result;
}

void TForm::Close() {
  if (OnClose) OnClose(*this);
  if (Modal()) {
    // For a modal form, closing only sets mrCancel; SetModalResult then ends the loop.
    SetModalResult(mrCancel);
  } else if (ReleaseOnClose) {
    Hide();
    Release();
  } else {
    Hide();
  }
}

void TForm::Release() {
  if (!window_) return;
  platform::WindowId window = window_;
  // Destruction is posted to the queue, so the form outlives the handler that is running now; only
  // the window id is captured, not the form.
  platform::Post([window] { platform::DestroyWindow(window); }, window);
}

void TForm::SetModalResult(int result) {
  modalResult_ = result;
  // mrNone never ends the loop.
  if (inModal_ && result != mrNone) platform::EndModal(window_, result);
}

bool TForm::Modal() const { return inModal_; }

void TForm::BringToFront() {
  if (window_) platform::BringToFront(window_);
}

void TForm::SetWindowState(WindowState state) {
  state_ = state;
  // There is no task bar to minimise to: a minimised form is simply not on the screen.
  if (window_) platform::SetVisible(window_, Visible() && state != WindowState::Minimized);
}

void TForm::SetStayOnTop(bool onTop) {
  stayOnTop_ = onTop;
  if (window_) platform::SetStayOnTop(window_, onTop);
}

void TForm::SetFocusTo(TControl* control) {
  // Refocusing the same control sends nothing; otherwise the old control loses focus before the
  // new one gains it.
  if (focused_ == control) return;
  TControl* old = focused_;
  focused_ = control;
  if (old) old->FocusChanged(false);
  if (control) control->FocusChanged(true);
}

// ---- The window ----

void TForm::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  if (window_) platform::SetBounds(window_, Rect::Sized(Left(), Top(), Width(), Height()));
}

void TForm::SetCaption(std::string_view caption) {
  TControl::SetCaption(caption);
  if (window_) platform::SetCaption(window_, caption);
  InvalidateArea(ClientRect());
}

void TForm::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  if (window_) platform::SetVisible(window_, visible && state_ != WindowState::Minimized);
}

void TForm::SetEnabled(bool enabled) {
  TControl::SetEnabled(enabled);
  if (window_) platform::SetEnabled(window_, enabled);
}

void TForm::InvalidateArea(const Rect& area) const {
  if (window_) platform::Invalidate(window_, area);
}

Bitmap TForm::Snapshot() {
  Bitmap picture(Width(), Height());
  PaintInto(picture, ClientRect());
  return picture;
}

const std::vector<TForm*>& TForm::Forms() { return Registry(); }

void TForm::ReleaseOrphans() {
  // The list is copied because each delete removes a form from the registry during the loop.
  std::vector<TForm*> forms = Registry();
  for (TForm* form : forms) {
    if (form->ReleaseOnClose) delete form;
  }
}

// ---- Events of the window ----

void TForm::PaintInto(Bitmap& picture, const Rect& area) {
  Rect clip = area.Intersect(ClientRect());
  if (clip.Empty()) return;
  Canvas canvas(picture, 0, 0, clip);
  canvas.Font() = Font;
  canvas.FillRect(clip, Color);
  if (OnPaint) OnPaint(*this, canvas);
  PaintTree(*this, picture, clip);
}

void TForm::Paint(Canvas& canvas) {
  if (canvas.Empty() || Width() == 0 || Height() == 0) return;
  // The buffer is resized only when the form's size differs from it.
  if (buffer_.Width() != Width() || buffer_.Height() != Height())
    buffer_.SetSize(Width(), Height());
  // Only the canvas's clip is painted again; the rest of the buffer keeps what it held before.
  PaintInto(buffer_, canvas.ClipRect());
  canvas.Draw(0, 0, buffer_);
}

TControl* TForm::ControlAt(TControl& within, int x, int y) {
  const auto& children = within.Children();
  // Siblings are tested in reverse, so the one painted last, on top, is tested first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    TControl& child = **it;
    if (!child.Visible() || !child.FormRect().Contains(x, y)) continue;
    if (TControl* inner = ControlAt(child, x, y)) return inner;
    Rect box = child.FormRect();
    // A disabled child under the point stops the search rather than passing the point to the
    // siblings beneath it; Pointer then falls back to the form.
    if (child.HitTest(x - box.Left, y - box.Top)) return child.EnabledInForm() ? &child : nullptr;
  }
  return nullptr;
}

void TForm::Pointer(const platform::PointerEvent& event) {
  using platform::PointerAction;
  TControl* target = captured_ ? captured_ : ControlAt(*this, event.X, event.Y);
  // When no control takes the point, the form handles it itself.
  if (!target) target = this;
  Rect box = target->FormRect();
  int x = event.X - box.Left, y = event.Y - box.Top;
  switch (event.Action) {
    case PointerAction::Down:
    case PointerAction::DoubleClick:
      // A double click also captures the pointer and moves the focus, just as a press does.
      captured_ = target;
      platform::SetCapture(window_);
      if (target->CanFocus()) SetFocusTo(target);
      if (event.Action == PointerAction::Down) {
        target->MouseDown(event.Button, x, y);
      } else {
        target->DblClick(x, y);
      }
      break;
    case PointerAction::Move: target->MouseMove(x, y); break;
    case PointerAction::Up:
      // Capture is cleared before MouseUp, but the release still goes to the control that was
      // captured.
      captured_ = nullptr;
      if (platform::CaptureWindow() == window_) platform::ReleaseCapture();
      target->MouseUp(event.Button, x, y);
      break;
    default: break;
  }
}

bool TForm::Key(const platform::KeyEvent& event) {
  if (event.Action == platform::KeyAction::Char) {
    char key = event.Char;
    if (OnKeyPress) OnKeyPress(*this, key);
    // OnKeyPress may consume the key by setting it to 0, or change it before the focused control
    // sees it.
    if (key == 0) return true;
    return focused_ && focused_->EnabledInForm() && focused_->KeyPress(key);
  }
  if (event.Action == platform::KeyAction::Down && focused_ && focused_->EnabledInForm())
    return focused_->KeyDown(event.Key, event.Modifiers);
  return false;
}

void TForm::Activation(bool active) {
  active_ = active;
  if (active && OnActivate) OnActivate(*this);
  if (!active && OnDeactivate) OnDeactivate(*this);
}

void TForm::CaptureLost() {
  if (!captured_) return;
  TControl* control = captured_;
  captured_ = nullptr;
  // After the capture is lost, pressed_ is cleared so that a later release cannot turn into a
  // click.
  control->pressed_ = false;
  control->Invalidate();
}

void TForm::CloseRequested(platform::WindowId) { Close(); }

void TForm::Destroyed(platform::WindowId window) {
  // Ids of other windows are ignored.
  if (window != window_) return;
  window_ = 0;
  TControl::SetVisible(false);
  // A form being destroyed by its own destructor is not deleted again here.
  if (ReleaseOnClose && !destroying_) delete this;
}

void TForm::ListElements(std::vector<platform::ElementInfo>& elements) const {
  ListTree(*this, elements);
}

}  // namespace toolkit
