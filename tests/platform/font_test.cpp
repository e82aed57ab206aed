/*
 * Tests text on a Canvas. Width grows with font size, and drawn text lands inside its measured box
 * in the font colour. A single code-page byte still measures and draws when the named family is
 * not available.
 */
#include "platform/font.h"
#include "platform/canvas.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::Rect;
using platform::Rgb;

TEST(FontTest, TextIsMeasuredAndDrawnInTheCanvasFont) {
  Bitmap b(200, 60);
  Canvas c(b);
  c.FillRect(Rect{0, 0, 200, 60}, Rgb{255, 255, 255});
  c.Font().Size = 10;
  // Measured at size 10 and reused below to bound where drawing may leave ink.
  int width = c.TextWidth("Backgammon");
  int height = c.TextHeight("Backgammon");
  EXPECT_GT(width, 40);
  EXPECT_GT(height, 10);
  c.Font().Size = 16;
  EXPECT_GT(c.TextWidth("Backgammon"), width);
  c.Font().Size = 10;
  c.Font().Colour = Rgb{200, 0, 0};
  c.TextOut(20, 10, "Backgammon");
  int inked = 0, reddest = 0;
  for (int y = 0; y < 60; ++y) {
    for (int x = 0; x < 200; ++x) {
      Rgb p = c.Pixel(x, y);
      if (p == Rgb{255, 255, 255}) continue;
      ++inked;
      // Ink must fall inside the measured box placed at (20, 10), with x allowed to start one
      // column left, at 19.
      EXPECT_TRUE(x >= 19 && x <= 20 + width && y >= 10 && y < 10 + height) << x << "," << y;
      // Red text on white blends into pixels whose red never falls below their green.
      EXPECT_EQ(p.R >= p.G, true);
      reddest = std::max(reddest, 255 - p.G);
    }
  }
  EXPECT_GT(inked, 50);
  EXPECT_GT(reddest, 200);  // some pixels fully covered, in the text colour
}

TEST(FontTest, AnsiBytesAndUnknownFamiliesStillDraw) {
  Bitmap b(40, 30);
  Canvas c(b);
  c.Font().Name = "MS Sans Serif";  // not on this machine: fontconfig picks a stand-in
  c.Font().Colour = Rgb{255, 255, 255};
  EXPECT_GT(c.TextWidth("\xBD"), 0);
  c.TextOut(2, 2, "\xBD");  // the one-half sign of the Western code page
  int inked = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) inked += c.Pixel(x, y) != Rgb{};
  EXPECT_GT(inked, 5);
  EXPECT_EQ(platform::AnsiToUnicode(0x80), U'\u20AC');
  EXPECT_EQ(platform::AnsiToUnicode(0xBD), U'\u00BD');
}

}  // namespace
