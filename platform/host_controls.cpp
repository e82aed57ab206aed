/*
 * Creates the host's two drawing controls as child windows, each driven by a heap-allocated
 * handler that CreateControl passes to CreateWindow. Once the window exists, CreateControl sets
 * the record's HandlerOwned flag, and each handler deletes itself when its window reports
 * Destroyed. ImageOf goes from window id to record to handler, so the plug-in side can reach an
 * image control's picture.
 */
#include "platform/host_controls.h"

#include "platform/window_state.h"

#include <cstdint>

namespace platform {
namespace {

// The image control's handler: owns the picture and shows it at the top-left corner.
class ImageControl final : public WindowHandler {
 public:
  void Paint(Canvas& canvas) override { canvas.Draw(0, 0, picture_); }
  // The handler frees itself here, so nothing may use this object after the window is destroyed.
  void Destroyed(WindowId) override { delete this; }

  Bitmap& Picture() { return picture_; }

 private:
  Bitmap picture_;
};

// The paint box's handler: draws nothing (so it is transparent) and passes what happens
// to it on to the host's hooks.
class PaintBox final : public WindowHandler {
 public:
  explicit PaintBox(PaintBoxHooks hooks) : hooks_(std::move(hooks)) {}

  void Paint(Canvas& canvas) override {
    if (hooks_.Painted) hooks_.Painted(canvas);
  }
  void Pointer(const PointerEvent& event) override {
    if (hooks_.Pointer) hooks_.Pointer(event);
  }
  void Destroyed(WindowId) override { delete this; }

 private:
  PaintBoxHooks hooks_;
};

WindowId CreateControl(const HostControlParams& params, const char* className,
                       WindowHandler* handler) {
  WindowParams window;
  window.Name = params.Name;
  window.Class = className;
  window.Bounds = params.Bounds;
  window.Parent = params.Parent;
  window.Visible = params.Visible;
  window.Handler = handler;
  WindowId id = CreateWindow(window);
  // On failure the handler is deleted here and 0 is returned, so the `new` at each call site
  // cannot leak.
  if (id == 0) {
    delete handler;
    return 0;
  }
  detail::Find(id)->HandlerOwned = true;
  return id;
}

ImageControl* ImageOf(WindowId image) {
  detail::WindowRecord* record = detail::Find(image);
  // The dynamic_cast gives nullptr for a paint box or any other handler, so ImagePicture and
  // RefreshImage refuse those windows.
  return record ? dynamic_cast<ImageControl*>(record->Handler) : nullptr;
}

}  // namespace

// ---- Handles ----

GpObject HandleOf(WindowId window) {
  // Window id 0 becomes a null handle.
  return reinterpret_cast<GpObject>(static_cast<std::uintptr_t>(window));
}

WindowId WindowOfHandle(GpObject handle) {
  auto value = reinterpret_cast<std::uintptr_t>(handle);
  // A pointer value above UINT32_MAX is rejected before the narrowing cast, so it cannot wrap onto
  // a real id.
  if (value > UINT32_MAX) return 0;
  auto window = static_cast<WindowId>(value);
  // A handle whose window was destroyed yields 0.
  return WindowExists(window) ? window : 0;
}

// ---- The host's side ----

WindowId CreateImageControl(const HostControlParams& params) {
  return CreateControl(params, "TImage", new ImageControl());
}

WindowId CreatePaintBox(const HostControlParams& params, PaintBoxHooks hooks) {
  return CreateControl(params, "TPaintBox", new PaintBox(std::move(hooks)));
}

// ---- The plug-in's side ----

Bitmap* ImagePicture(WindowId image) {
  ImageControl* control = ImageOf(image);
  return control ? &control->Picture() : nullptr;
}

bool RefreshImage(WindowId image) {
  if (!ImageOf(image)) return false;
  RefreshWindow(image);
  return true;
}

}  // namespace platform
