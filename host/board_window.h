// BoardWindow: the host's game window, with the board image and the paint box over it.
#pragma once

#include "abi/gameplugin.h"
#include "platform/host_controls.h"
#include "platform/window_system.h"

#include <functional>
#include <string>

namespace host {

// ---- The game window ----

// BoardWindow is the host's form ("MainForm") holding the two controls it hands to a
// plug-in's Init3D: an image control ("BoardImage") showing the picture the plug-in paints,
// and a transparent paint box ("BoardPaintBox") of the same size laid over it. Pointer
// events over the paint box and its repaints are passed to the hooks, so the host can call
// the plug-in's pointer exports and Repaint. The windows are made through the C face of the
// window system (abi/gamehost_windows.h), as any host makes them. Destroying the object
// destroys the windows.
class BoardWindow {
 public:
  struct Hooks {
    std::function<void(const platform::PointerEvent&)> pointer;
    std::function<void()> painted;
  };

  BoardWindow(const std::string& title, int width, int height, Hooks hooks);
  ~BoardWindow();
  BoardWindow(const BoardWindow&) = delete;
  BoardWindow& operator=(const BoardWindow&) = delete;

  platform::WindowId Form() const { return platform::WindowOfHandle(form_); }
  platform::WindowId Image() const { return platform::WindowOfHandle(image_); }
  platform::WindowId PaintBox() const { return platform::WindowOfHandle(paintBox_); }
  GpObject ImageHandle() const { return image_; }
  GpObject PaintBoxHandle() const { return paintBox_; }

 private:
  static void PointerHook(void* context, int32_t action, int32_t button, int32_t x, int32_t y);
  static void PaintedHook(void* context);

  Hooks hooks_;
  GpObject form_ = nullptr;
  GpObject image_ = nullptr;
  GpObject paintBox_ = nullptr;
};

}  // namespace host
