/*
 * Builds a picture of the whole screen or of one window by painting anything pending first, then
 * copying the top-level windows' backing bitmaps. In RenderScreen, top-level windows are drawn in
 * TopLevels order, so later ones cover earlier ones. A child window is cut from its top-level
 * window's backing.
 */
#include "platform/compositor.h"

#include "platform/canvas.h"
#include "platform/window_state.h"

namespace platform {

void RenderScreen(Bitmap& picture) {
  detail::PaintAllPending();
  ScreenMetrics screen = Screen();
  picture.SetSize(screen.Width, screen.Height);
  Canvas canvas(picture);
  canvas.FillRect(picture.Bounds(), kDesktopColour);
  for (WindowId id : detail::State().TopLevels) {  // back to front
    const detail::WindowRecord* top = detail::Find(id);
    if (!top || !top->Visible) continue;
    canvas.Draw(top->Bounds.Left, top->Bounds.Top, top->Backing);
  }
}

bool RenderWindow(WindowId window, Bitmap& picture) {
  if (!WindowExists(window)) return false;
  detail::PaintAllPending();
  const detail::WindowRecord* top = detail::Find(TopLevelOf(window));
  if (!top) return false;  // painting destroyed it
  Rect screen = ScreenRect(window);
  // Moves the screen rectangle into backing coordinates: a child at screen (130, 90) in a
  // top-level window at (100, 50) starts at (30, 40).
  Rect inTop = screen.Offset(-top->Bounds.Left, -top->Bounds.Top);
  picture.SetSize(inTop.Width(), inTop.Height());
  Canvas canvas(picture);
  canvas.FillRect(picture.Bounds(), kWindowColour);
  canvas.DrawPart(0, 0, top->Backing, inTop);
  return true;
}

}  // namespace platform
