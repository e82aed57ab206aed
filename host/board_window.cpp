/*
 * Creates a form, an image control and a paint box, all the same size at the origin. The paint
 * box's pointer and paint callbacks go through two static trampolines, which cast the context back
 * to the object and call its hooks; a hook left empty is never registered.
 */
#include "host/board_window.h"

#include "abi/gamehost_windows.h"

namespace host {

namespace {

// The form's colour where the board does not reach.
constexpr int32_t kFormColour = 0x203028;

}  // namespace

BoardWindow::BoardWindow(const std::string& title, int width, int height, Hooks hooks)
    : hooks_(std::move(hooks)) {
  form_ = HostWinCreateForm("MainForm", title.c_str(), 0, 0, width, height, kFormColour);
  image_ = HostWinCreateImage(form_, "BoardImage", 0, 0, width, height);
  // `this` is the context both trampolines cast back, so the object must outlive the paint box's
  // callbacks.
  paintBox_ = HostWinCreatePaintBox(form_, "BoardPaintBox", 0, 0, width, height,
                                    hooks_.pointer ? &PointerHook : nullptr,
                                    hooks_.painted ? &PaintedHook : nullptr, this);
}

BoardWindow::~BoardWindow() { HostWinDestroy(form_); }

void BoardWindow::PointerHook(void* context, int32_t action, int32_t button, int32_t x, int32_t y) {
  auto* self = static_cast<BoardWindow*>(context);
  platform::PointerEvent event;
  event.Action = static_cast<platform::PointerAction>(action);
  event.Button = static_cast<platform::MouseButton>(button);
  // The callback's coordinates are relative to the paint box. Both pairs start from them and only
  // the screen pair is converted, so a pointer hook gets both.
  event.X = event.ScreenX = x;
  event.Y = event.ScreenY = y;
  platform::ClientToScreen(self->PaintBox(), event.ScreenX, event.ScreenY);
  self->hooks_.pointer(event);
}

void BoardWindow::PaintedHook(void* context) {
  static_cast<BoardWindow*>(context)->hooks_.painted();
}

}  // namespace host
