// The C face of the host's side of the window system (abi/gamehost_windows.h): thin calls
// into the window system, the host's controls, the compositor, the loop and the element
// tree, turning handles, codes and pictures into what C can hold.
#include "abi/gamehost_windows.h"

#include "platform/clock.h"
#include "platform/compositor.h"
#include "platform/element_tree.h"
#include "platform/host_controls.h"
#include "platform/input.h"
#include "platform/message_queue.h"
#include "platform/window_state.h"
#include "platform/window_system.h"

#include <cstdint>
#include <string>
#include <vector>

// C linkage and default visibility keep these entry points exported under unmangled names.
#define HOSTWIN_EXPORT extern "C" __attribute__((visibility("default")))

namespace platform {
namespace {

// The C codes are the window system's own numbers.
static_assert(static_cast<int>(PointerAction::Down) == HOSTWIN_POINTER_DOWN &&
              static_cast<int>(PointerAction::Move) == HOSTWIN_POINTER_MOVE &&
              static_cast<int>(PointerAction::Up) == HOSTWIN_POINTER_UP &&
              static_cast<int>(PointerAction::DoubleClick) == HOSTWIN_POINTER_DOUBLE &&
              static_cast<int>(PointerAction::Leave) == HOSTWIN_POINTER_LEAVE);
static_assert(static_cast<int>(MouseButton::Left) == HOSTWIN_BUTTON_LEFT &&
              static_cast<int>(MouseButton::Right) == HOSTWIN_BUTTON_RIGHT &&
              static_cast<int>(MouseButton::Middle) == HOSTWIN_BUTTON_MIDDLE);
static_assert(static_cast<int>(KeyAction::Down) == HOSTWIN_KEY_DOWN &&
              static_cast<int>(KeyAction::Char) == HOSTWIN_KEY_CHAR &&
              static_cast<int>(KeyAction::Up) == HOSTWIN_KEY_UP);

// ---- The host's form ----

// The form's handler: fills what its controls leave with the host's colour. The window
// system owns it, so a form left open at the end of the process is freed with it.
class HostForm final : public WindowHandler {
 public:
  explicit HostForm(Rgb colour) : colour_(colour) {}
  // Only the clip rectangle, the part being repainted, is filled.
  void Paint(Canvas& canvas) override { canvas.FillRect(canvas.ClipRect(), colour_); }
  // The handler deletes itself when its window goes, so it must live on the heap, as
  // HostWinCreateForm allocates it.
  void Destroyed(WindowId) override { delete this; }

 private:
  Rgb colour_;
};

// A null C string becomes an empty name or caption.
std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

// Rect::Sized saturates, so a left of INT_MAX - 10 with a width of 100 gives a right of INT_MAX
// instead of wrapping.
Rect Sized(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  return Rect::Sized(left, top, width, height);
}

// ---- Pictures ----

// Hands a rendered picture to the caller as unpadded red, green, blue rows.
std::int32_t CopyOut(const Bitmap& picture, std::uint8_t* pixels, std::int32_t capacity,
                     std::int32_t* width, std::int32_t* height) {
  // The size is reported even when no pixels are copied, so a caller can pass null first to learn
  // the size, then allocate.
  if (width) *width = picture.Width();
  if (height) *height = picture.Height();
  const std::int64_t rowBytes = std::int64_t{picture.Width()} * 3;
  const std::int64_t needed = rowBytes * picture.Height();
  // The byte count is computed in 64 bits, and a buffer smaller than it gets nothing; a 100 by 50
  // picture needs 15000 bytes.
  if (!pixels || capacity < needed) return static_cast<std::int32_t>(needed);
  for (int y = 0; y < picture.Height(); ++y) {
    const std::uint8_t* from = picture.Row(y);  // blue, green, red
    // Output rows are packed without padding, so row y starts at y times width times 3.
    std::uint8_t* to = pixels + y * rowBytes;
    for (int x = 0; x < picture.Width(); ++x, from += 3, to += 3) {
      // Bitmap pixels hold blue, green, red, so the first and third bytes swap.
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return static_cast<std::int32_t>(needed);
}

// ---- The element tree ----

// The picture HostWinElementCount took; the texts handed out point into it.
constinit std::vector<Element> elements;

}  // namespace
}  // namespace platform

using namespace platform;

// ---- The host's windows ----

HOSTWIN_EXPORT GpObject HostWinCreateForm(const char* name, const char* caption, int32_t left,
                                          int32_t top, int32_t width, int32_t height,
                                          int32_t colour) {
  // The colour arrives as 0xRRGGBB: 0x3A6EA5 gives red 0x3A, green 0x6E and blue 0xA5, and the
  // byte casts drop the top 8 bits.
  auto rgb = static_cast<std::uint32_t>(colour);
  auto* handler =
      new HostForm(Rgb{static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                       static_cast<std::uint8_t>(rgb)});
  WindowParams params;
  params.Name = Text(name);
  params.Caption = Text(caption);
  params.Class = "TForm";
  params.Bounds = Sized(left, top, width, height);
  params.Visible = true;
  params.Handler = handler;
  WindowId form = CreateWindow(params);
  if (form == 0) {
    // Creation failed, so the window system never took the handler, and it is freed here.
    delete handler;
    return nullptr;
  }
  detail::Find(form)->HandlerOwned = true;
  return HandleOf(form);
}

HOSTWIN_EXPORT GpObject HostWinCreateImage(GpObject form, const char* name, int32_t left,
                                           int32_t top, int32_t width, int32_t height) {
  // An unknown handle maps to 0 and returns null without creating anything.
  WindowId parent = WindowOfHandle(form);
  if (!parent) return nullptr;
  return HandleOf(CreateImageControl({Text(name), parent, Sized(left, top, width, height), true}));
}

HOSTWIN_EXPORT GpObject HostWinCreatePaintBox(GpObject form, const char* name, int32_t left,
                                              int32_t top, int32_t width, int32_t height,
                                              HostWinPointerHook pointer,
                                              HostWinPaintedHook painted, void* context) {
  WindowId parent = WindowOfHandle(form);
  if (!parent) return nullptr;
  PaintBoxHooks hooks;
  if (pointer) {
    // The hook captures the C function and context by value and hands the context back first;
    // action and button go out as C codes, which the static_asserts keep equal to the C++ values.
    hooks.Pointer = [pointer, context](const PointerEvent& event) {
      pointer(context, static_cast<int32_t>(event.Action), static_cast<int32_t>(event.Button),
              event.X, event.Y);
    };
  }
  // The canvas is not passed on; the C side is only told that painting happened.
  if (painted) hooks.Painted = [painted, context](Canvas&) { painted(context); };
  return HandleOf(CreatePaintBox({Text(name), parent, Sized(left, top, width, height), true},
                                 std::move(hooks)));
}

HOSTWIN_EXPORT void HostWinDestroy(GpObject window) { DestroyWindow(WindowOfHandle(window)); }

// ---- Pictures ----

HOSTWIN_EXPORT int32_t HostWinRenderScreen(uint8_t* pixels, int32_t capacity, int32_t* width,
                                           int32_t* height) {
  Bitmap picture;
  RenderScreen(picture);
  return CopyOut(picture, pixels, capacity, width, height);
}

HOSTWIN_EXPORT int32_t HostWinRenderWindow(GpObject window, uint8_t* pixels, int32_t capacity,
                                           int32_t* width, int32_t* height) {
  Bitmap picture;
  // 0 means the window is unknown or was destroyed while painting, and then no size is written.
  if (!RenderWindow(WindowOfHandle(window), picture)) return 0;
  return CopyOut(picture, pixels, capacity, width, height);
}

// ---- The message loop and the clock ----

HOSTWIN_EXPORT int32_t HostWinProcessMessages(void) { return ProcessPendingMessages() ? 1 : 0; }

HOSTWIN_EXPORT void HostWinRunFor(int32_t milliseconds) {
  // Zero and negative durations do nothing, so the unsigned conversion never turns them into huge
  // waits.
  if (milliseconds > 0) RunFor(static_cast<std::uint32_t>(milliseconds));
}

HOSTWIN_EXPORT void HostWinUseVirtualClock(int32_t on, int32_t start) {
  // Any nonzero value turns the virtual clock on; start is reinterpreted as unsigned.
  UseVirtualClock(on != 0, static_cast<std::uint32_t>(start));
}

HOSTWIN_EXPORT void HostWinAdvanceClock(int32_t milliseconds) {
  if (milliseconds > 0) AdvanceVirtualClock(static_cast<std::uint32_t>(milliseconds));
}

// ---- Input ----

HOSTWIN_EXPORT void HostWinPointer(int32_t action, int32_t x, int32_t y, int32_t button) {
  // Actions outside DOWN..DOUBLE and buttons outside LEFT..MIDDLE are dropped without effect.
  if (action < HOSTWIN_POINTER_DOWN || action > HOSTWIN_POINTER_DOUBLE) return;
  if (button < HOSTWIN_BUTTON_LEFT || button > HOSTWIN_BUTTON_MIDDLE) return;
  InjectPointer(static_cast<PointerAction>(action), x, y, static_cast<MouseButton>(button));
}

HOSTWIN_EXPORT void HostWinKey(int32_t action, int32_t key, int32_t character, int32_t modifiers) {
  if (action < HOSTWIN_KEY_DOWN || action > HOSTWIN_KEY_UP) return;
  KeyEvent event;
  event.Action = static_cast<KeyAction>(action);
  event.Key = key;
  // Only the low byte of the character is kept, matching the one-byte ANSI text used throughout;
  // the modifiers also keep only their low 8 bits.
  event.Char = static_cast<char>(character);
  event.Modifiers = static_cast<std::uint8_t>(modifiers);
  InjectKey(event);
}

// ---- The element tree ----

HOSTWIN_EXPORT int32_t HostWinElementCount(void) {
  // Each call takes a fresh snapshot that replaces the last one, and the strings HostWinElementAt
  // handed out earlier point into the old one, so they are invalid once this runs.
  platform::elements = ElementTree();
  return static_cast<int32_t>(platform::elements.size());
}

HOSTWIN_EXPORT int32_t HostWinElementAt(int32_t index, HostWinElement* element) {
  const auto& all = platform::elements;
  // Indices refer to the last snapshot taken by HostWinElementCount; a null element or an
  // out-of-range index returns 0.
  if (!element || index < 0 || static_cast<std::size_t>(index) >= all.size()) return 0;
  const Element& e = all[static_cast<std::size_t>(index)];
  // These pointers stay valid only until the next HostWinElementCount.
  element->name = e.Name.c_str();
  element->caption = e.Caption.c_str();
  element->className = e.Class.c_str();
  element->form = e.Form.c_str();
  element->left = e.ScreenRect.Left;
  element->top = e.ScreenRect.Top;
  element->right = e.ScreenRect.Right;
  element->bottom = e.ScreenRect.Bottom;
  element->visible = e.Visible;
  element->showing = e.Showing;
  element->enabled = e.Enabled;
  element->windowed = e.Windowed;
  // Parent is an index into the same snapshot, -1 for a top-level window.
  element->parent = e.Parent;
  element->window = HandleOf(e.Window);
  return 1;
}

HOSTWIN_EXPORT int32_t HostWinClickElement(const char* name, const char* form, int32_t button) {
  // A null form means any form; a null name or an unknown button returns 0 without clicking.
  if (!name || button < HOSTWIN_BUTTON_LEFT || button > HOSTWIN_BUTTON_MIDDLE) return 0;
  return ClickElement(name, form ? form : "", static_cast<MouseButton>(button)) ? 1 : 0;
}
