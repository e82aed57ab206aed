/*
 * Tests how the screen is composed from windows. Overlapping top-level windows are stacked by
 * activation and children are clipped to their parent. It also covers repainting after moves and
 * hiding, rendering one window alone even when it is covered, and painting that waits for the loop
 * or an update. Each test makes coloured windows through the WindowTest fixture's Make, takes a
 * Screenshot or a RenderWindow bitmap, and checks chosen pixels with ExpectPixels.
 */
#include "tests/platform/test_window.h"

namespace {

using namespace wintest;

using Compositing = WindowTest;

// One pixel to check: its coordinates in the bitmap and the colour expected there.
struct Probe {
  int X, Y;
  Rgb Expected;
};

// On a mismatch, reports the position and the actual channels cast to int, so they print as
// numbers.
void ExpectPixels(const Bitmap& shot, std::initializer_list<Probe> probes) {
  for (const Probe& p : probes) {
    Rgb c = shot.Pixel(p.X, p.Y);
    EXPECT_EQ(c, p.Expected) << "at " << p.X << "," << p.Y << ": " << int(c.R) << " " << int(c.G)
                             << " " << int(c.B);
  }
}

TEST_F(Compositing, OverlappingWindowsShowFromTheFrontAndChildrenStayInsideTheirParent) {
  // A spans (10, 10) to (110, 90); its child would reach to x = 140 but is cut at A's edge;
  // B spans (60, 50) to (160, 130) in front of A.
  TestWindow& a = Make("A", Rect::Sized(10, 10, 100, 80), kRed);
  // The child's rect is relative to A, so it lands at screen (80, 15). Point (90, 20) is green,
  // while x = 120 lies past A's right edge at 110 and shows the desktop.
  Make("Child", Rect::Sized(70, 5, 60, 20), kGreen, a.Id);
  // Made last, B starts in front, so (70, 60), which lies inside both A and B, shows blue.
  TestWindow& b = Make("B", Rect::Sized(60, 50, 100, 80), kBlue);
  Bitmap shot = Screenshot();
  EXPECT_EQ(shot.Width(), 640);
  ExpectPixels(shot, {{5, 5, kDesktopColour},
                      {20, 20, kRed},
                      {90, 20, kGreen},
                      {120, 20, kDesktopColour},
                      {70, 60, kBlue},
                      {150, 120, kBlue},
                      {30, 100, kDesktopColour}});
  // Activating A brings it to the front, so the shared point turns red while (150, 120), which is
  // inside B only, stays blue.
  ActivateWindow(a.Id);
  ExpectPixels(Screenshot(), {{70, 60, kRed}, {150, 120, kBlue}});
  SetVisible(b.Id, false);
  // With B hidden and A moved, both old places show the desktop and the child moves with A. Point
  // (390, 320) falls in the child at screen (370, 305) to (430, 325), which is cut at A's right
  // edge, 400.
  SetBounds(a.Id, Rect::Sized(300, 300, 100, 80));
  ExpectPixels(
      Screenshot(),
      {{150, 120, kDesktopColour}, {20, 20, kDesktopColour}, {305, 305, kRed}, {390, 320, kGreen}});
}

TEST_F(Compositing, MovingAChildRepaintsWhatItUncovers) {
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 200, 200), kRed);
  TestWindow& panel = Make("Panel", Rect::Sized(10, 10, 50, 50), kGreen, form.Id);
  ExpectPixels(Screenshot(), {{20, 20, kGreen}});
  // Moving the panel away must repaint the form where the panel was, so (20, 20) is red again.
  SetBounds(panel.Id, Rect::Sized(100, 100, 50, 50));
  ExpectPixels(Screenshot(), {{20, 20, kRed}, {120, 120, kGreen}});
  SendToBack(panel.Id);  // a child always lies over its parent's own painting
  ExpectPixels(Screenshot(), {{120, 120, kGreen}});
}

TEST_F(Compositing, OneWindowRendersAsItLooksInsideItsForm) {
  TestWindow& a = Make("A", Rect::Sized(10, 10, 100, 80), kRed);
  TestWindow& child = Make("Child", Rect::Sized(70, 5, 60, 20), kGreen, a.Id);
  // Cover hides A and its child entirely on screen, so what RenderWindow returns below cannot be
  // read off the visible screen.
  Make("Cover", Rect::Sized(0, 0, 640, 480), kBlue);  // covers everything on the screen
  Bitmap picture;
  ASSERT_TRUE(RenderWindow(a.Id, picture));
  EXPECT_EQ(picture.Width(), 100);
  // The picture is in A's own coordinates: the child at (70, 5) covers (70, 10).
  ExpectPixels(picture, {{5, 5, kRed}, {70, 10, kGreen}});
  ASSERT_TRUE(RenderWindow(child.Id, picture));
  EXPECT_EQ(picture.Width(), 60);
  // The child alone renders at its full 60 by 20, but only its first 30 columns showed inside A.
  // From x = 30 on, the picture has kWindowColour instead of green.
  ExpectPixels(picture, {{0, 0, kGreen}, {29, 19, kGreen}, {30, 0, kWindowColour}});
  // Id 0 names no window, so rendering fails.
  EXPECT_FALSE(RenderWindow(0, picture));
}

TEST_F(Compositing, PaintingWaitsForTheLoopOrAnUpdate) {
  TestWindow& form = Make("Form", Rect::Sized(0, 0, 100, 100), kRed);
  // Flushes the paint caused by creation so the count starts from a settled state.
  ProcessPendingMessages();
  int before = form.Paints;
  Invalidate(form.Id, Rect::Sized(0, 0, 10, 10));
  Invalidate(form.Id, Rect::Sized(50, 50, 10, 10));
  // Invalidating only marks areas; no paint happens until the loop runs or an update is forced.
  EXPECT_EQ(form.Paints, before);
  UpdateWindow(form.Id);
  EXPECT_EQ(form.Paints, before + 1);  // the two areas in one paint
  // Nothing is left invalid, so a second update paints nothing.
  UpdateWindow(form.Id);
  EXPECT_EQ(form.Paints, before + 1);
  SetVisible(form.Id, false);
  Invalidate(form.Id);
  ProcessPendingMessages();
  EXPECT_EQ(form.Paints, before + 1);  // hidden windows do not paint
}

}  // namespace
