/*
 * Implements what every control shares. The constructor copies the parent's font and colour, the
 * setters repaint through the form, and a left press followed by a release inside the control
 * becomes a click. Showing, EnabledInForm and Form each walk the parent chain upward, and FormRect
 * adds up the offsets of every parent. Invalidate depends on Form, which reaches the root and asks
 * it: a TForm root answers itself, while a tree whose root is a plain control answers nullptr and
 * repaints nothing.
 */
#include "toolkit/control.h"

#include "toolkit/form.h"

#include <cassert>

namespace toolkit {

// ---- TControl ----

TControl::TControl(TControl* parent, std::string name) : Name(std::move(name)), parent_(parent) {
  // Font and colour are copied once at creation, so a later change on the parent does not reach
  // this child.
  if (parent) {
    Font = parent->Font;
    Color = parent->Color;
  }
}

TControl::~TControl() = default;

TControl* TControl::FindControl(std::string_view name) {
  if (Name == name) return this;
  for (auto& child : children_) {
    if (TControl* found = child->FindControl(name)) return found;
  }
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // Invalidating before and after the change repaints both the old and the new rectangle; a
  // negative width or height becomes 0.
  Invalidate();
  left_ = left, top_ = top, width_ = std::max(0, width), height_ = std::max(0, height);
  Invalidate();
}

Rect TControl::FormRect() const {
  // The root lies at 0,0. Example: a child at (5,7) in a panel at (10,20) on the form gets a form
  // rectangle starting at (15,27).
  if (!parent_) return ClientRect();
  Rect outer = parent_->FormRect();
  return Rect::Sized(outer.Left + left_, outer.Top + top_, width_, height_);
}

void TControl::SetCaption(std::string_view caption) {
  if (caption_ == caption) return;
  caption_ = caption;
  Invalidate();
}

void TControl::SetVisible(bool visible) {
  if (visible_ == visible) return;
  visible_ = visible;
  // Showing or hiding changes what lies beneath, so the parent's area is repainted rather than
  // this control's own.
  if (parent_) parent_->Invalidate();
}

void TControl::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Invalidate();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

bool TControl::EnabledInForm() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void TControl::Invalidate() const {
  if (TForm* form = Form()) form->InvalidateArea(FormRect());
}

TForm* TControl::Form() const {
  const TControl* root = this;
  while (root->parent_) root = root->parent_;
  // Only the root's Form decides: a TForm root returns itself, and a plain root lands here again
  // with root == this.
  return root == this ? nullptr : root->Form();
}

void TControl::Paint(Canvas&) {}

void TControl::MouseDown(MouseButton button, int x, int y) {
  pressed_ = button == MouseButton::Left;
  if (OnMouseDown) OnMouseDown(*this, button, x, y);
}

void TControl::MouseMove(int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, x, y);
}

void TControl::MouseUp(MouseButton button, int x, int y) {
  // A click needs three things: the press began here with the left button, this release is also
  // left, and it falls inside the client rectangle.
  bool click = pressed_ && button == MouseButton::Left && ClientRect().Contains(x, y);
  pressed_ = false;
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
  if (click) Click();
}

void TControl::DblClick(int, int) {
  if (OnDblClick) OnDblClick(*this);
}

void TControl::Click() {
  if (OnClick) OnClick(*this);
}

std::string TControl::HintText() const {
  std::string text = Hint;
  // The search resumes after the inserted pair. Example: "a@@@b" becomes "a\r\n@b", and the search
  // from index 3 finds no further pair.
  for (std::size_t at = text.find("@@"); at != std::string::npos; at = text.find("@@", at + 2))
    text.replace(at, 2, "\r\n");
  return text;
}

Rgb MixColours(Rgb a, Rgb b) {
  // Each channel is averaged and the half is dropped: 255 and 128 give 191.
  return Rgb{static_cast<std::uint8_t>((a.R + b.R) / 2), static_cast<std::uint8_t>((a.G + b.G) / 2),
             static_cast<std::uint8_t>((a.B + b.B) / 2)};
}

}  // namespace toolkit
