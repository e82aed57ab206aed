/*
 * Builds the skinned spin edit: TSpinButtonX paints two arrow halves and reports steps through
 * OnStep, once on press and then repeatedly from its timer, and TSpinEditX turns each step into a
 * change of its text value. Steps pass through Value and SetValue, so the value always comes from
 * the current text.
 */
#include "ui/spin_x.h"

#include "ui/skin_store.h"

#include <charconv>

namespace ui {

using platform::Rect;

// ---- TSpinButtonX ----

TSpinButtonX::TSpinButtonX(toolkit::TControl* parent, std::string name)
    : TControl(parent, std::move(name)) {
  // The timer starts at 400 ms on press and switches itself to 100 ms on its first firing;
  // pressedDirection_ is 0 after release, so a late tick does not step.
  repeat_.OnTimer = [this] {
    // The first repeat comes after 400 ms, the others every 100 ms.
    if (repeat_.Interval() != 100) repeat_.SetInterval(100);
    if (pressedDirection_ != 0 && OnStep) OnStep(pressedDirection_);
  };
}

void TSpinButtonX::MouseDown(toolkit::MouseButton button, int x, int y) {
  TControl::MouseDown(button, x, y);
  if (button != toolkit::MouseButton::Left) return;
  // Presses in the top half step up (+1); everything else, including the exact middle row, steps
  // down.
  pressedDirection_ = y < Height() / 2 ? 1 : -1;
  Invalidate();
  if (OnStep) OnStep(pressedDirection_);
  repeat_.SetOwner(0);
  repeat_.SetInterval(400);
  repeat_.SetEnabled(true);
}

void TSpinButtonX::MouseUp(toolkit::MouseButton button, int x, int y) {
  // The timer stops on any button's release, and pressed_ is cleared along with the direction.
  repeat_.SetEnabled(false);
  pressedDirection_ = 0;
  pressed_ = false;
  Invalidate();
  if (OnMouseUp) OnMouseUp(*this, button, x, y);
}

void TSpinButtonX::PaintArrow(platform::Canvas& canvas, const Rect& half, bool up, bool pressed) {
  TFImage* store = SkinStore();
  Rgb arrow = store ? store->Colour(1) : Rgb{0, 0, 0};
  if (store && !store->IBack.Empty()) canvas.Tile(half, store->IBack);
  else canvas.FillRect(half, Rgb{225, 225, 225});
  if (!pressed) {
    Rgb light = store ? store->Colour(kBorder2) : Rgb{255, 255, 255};
    Rgb dark = store ? store->Colour(kBorder1) : Rgb{128, 128, 128};
    canvas.Bevel(half, light, dark);
  }
  int shift = pressed ? 1 : 0;
  int cx = half.Left + half.Width() / 2 + shift;
  // Arrow rows are half the height minus one, held to 1..4. For a half 10 high: rows 4, top at Top
  // + 3, and the up arrow widens from 1 pixel at its tip to 7.
  int rows = std::max(1, std::min(4, half.Height() / 2 - 1));
  int top = half.Top + (half.Height() - rows) / 2 + shift;
  for (int i = 0; i < rows; ++i) {
    int spread = up ? i : rows - 1 - i;
    canvas.FillRect(Rect{cx - spread, top + i, cx + spread + 1, top + i + 1}, arrow);
  }
}

void TSpinButtonX::Paint(platform::Canvas& canvas) {
  int middle = Height() / 2;
  PaintArrow(canvas, Rect{0, 0, Width(), middle}, true, pressedDirection_ == 1);
  PaintArrow(canvas, Rect{0, middle, Width(), Height()}, false, pressedDirection_ == -1);
}

// ---- TSpinEditX ----

TSpinEditX::TSpinEditX(toolkit::TControl* parent, std::string name)
    : TEditX(parent, std::move(name)) {
  // The button's steps go through Value and SetValue, so they respect the same limits as typed
  // keys.
  Button = &Add<TSpinButtonX>("SpinButton");
  Button->OnStep = [this](int direction) { SetValue(Value() + direction * Increment); };
}

void TSpinEditX::SetBounds(int left, int top, int width, int height) {
  TEditX::SetBounds(left, top, width, height);
  // The button takes the rightmost 16 pixels, or the whole width when the edit is narrower.
  Button->SetBounds(std::max(0, width - 16), 0, std::min(16, width), height);
}

int TSpinEditX::Value() const {
  const std::string& text = Text();
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars rejects a leading '+', so it is skipped here. Text with anything left over, such as
  // "12." or "", reads as MinValue.
  if (begin != end && *begin == '+') ++begin;
  int value = 0;
  auto [at, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || at != end) return MinValue;
  return value;
}

void TSpinEditX::SetValue(int value) {
  // With MinValue equal to MaxValue (both 0 by default) no limit applies.
  if (MinValue != MaxValue) value = std::clamp(value, MinValue, MaxValue);
  SetText(std::to_string(value));
}

bool TSpinEditX::KeyDown(int key, std::uint8_t modifiers) {
  if (key == platform::keys::Up || key == platform::keys::Down) {
    SetValue(Value() + (key == platform::keys::Up ? Increment : -Increment));
    return true;
  }
  return TEditX::KeyDown(key, modifiers);
}

// Accepts decides which typed characters are let through; separators are allowed although Value
// reads only whole numbers.
bool TSpinEditX::Accepts(char key) const {
  return (key >= '0' && key <= '9') || key == '+' || key == '-' || key == '.' || key == ',';
}

}  // namespace ui
