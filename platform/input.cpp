/*
 * Turns synthetic pointer and key actions into queued items through detail::Enqueue. The composite
 * helpers enqueue several items in order, so the loop delivers them back to back as one gesture.
 * PointerPosition reads the coordinates kept in the shared window state.
 */
#include "platform/input.h"

#include "platform/window_state.h"

namespace platform {

// ---- Pointer ----

void InjectPointer(PointerAction action, int x, int y, MouseButton button) {
  detail::QueuedItem item;
  item.What = detail::QueuedItem::Kind::Pointer;
  item.Action = action;
  // A move carries MouseButton::Left whatever button the caller passed.
  item.Button = action == PointerAction::Move ? MouseButton::Left : button;
  item.X = x;
  item.Y = y;
  detail::Enqueue(std::move(item));
}

void InjectMove(int x, int y) { InjectPointer(PointerAction::Move, x, y); }

void InjectPress(int x, int y, MouseButton button) {
  InjectPointer(PointerAction::Down, x, y, button);
}

void InjectRelease(int x, int y, MouseButton button) {
  InjectPointer(PointerAction::Up, x, y, button);
}

void InjectClick(int x, int y, MouseButton button) {
  InjectMove(x, y);
  InjectPress(x, y, button);
  InjectRelease(x, y, button);
}

void InjectDoubleClick(int x, int y, MouseButton button) {
  InjectClick(x, y, button);
  // A double click is a complete click followed by a DoubleClick event and a second release.
  InjectPointer(PointerAction::DoubleClick, x, y, button);
  InjectRelease(x, y, button);
}

void PointerPosition(int& x, int& y) {
  x = detail::State().PointerX;
  y = detail::State().PointerY;
}

// ---- Keys ----

void InjectKey(const KeyEvent& event) {
  detail::QueuedItem item;
  item.What = detail::QueuedItem::Kind::Key;
  item.Key = event;
  detail::Enqueue(std::move(item));
}

void InjectKeyStroke(int key, std::uint8_t modifiers, char character) {
  // A character of 0 means "none given". For Back, Tab, Return, Escape and Space, the key code
  // itself is used as the typed character.
  if (character == 0) {
    switch (key) {
      case keys::Back:
      case keys::Tab:
      case keys::Return:
      case keys::Escape:
      case keys::Space: character = static_cast<char>(key); break;
      default: break;
    }
  }
  InjectKey(KeyEvent{KeyAction::Down, key, 0, modifiers});
  // Other keys with no character get only their down and up events.
  if (character != 0) InjectKey(KeyEvent{KeyAction::Char, key, character, modifiers});
  InjectKey(KeyEvent{KeyAction::Up, key, 0, modifiers});
}

void InjectText(std::string_view text) {
  // Each byte becomes a bare Char event with key 0 and no modifiers, with no down or up events.
  for (char c : text) InjectKey(KeyEvent{KeyAction::Char, 0, c, 0});
}

}  // namespace platform
