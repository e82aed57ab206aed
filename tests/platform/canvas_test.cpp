#include "tests/platform/bitmap_samples.h"

#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::PixelFormat;
using platform::Rect;
using platform::Rgb;
using namespace samples;

struct ClipCase {
  const char* name;
  std::function<void(Canvas&, int, int)> draw;  // draws with everything moved by (dx, dy)
};

// Each drawing lies partly outside a 7 by 5 bitmap (a width whose rows carry padding). The
// same drawing on a larger bitmap, moved so the small one's area lies inside it, must give
// exactly that area: nothing wraps into another row, nothing is lost or added at the edges,
// the row padding stays untouched (and the sanitizer build sees no access outside).
TEST(CanvasTest, ClippingIsExact) {
  static const Bitmap picture = Gradient(6, 4);
  const ClipCase cases[] = {
      {"fill",
       [](Canvas& c, int dx, int dy) {
         c.FillRect(Rect{-3 + dx, 2 + dy, 4 + dx, 9 + dy}, kRed);
       }},
      {"draw", [](Canvas& c, int dx, int dy) { c.Draw(4 + dx, -2 + dy, picture); }},
      {"stretch",
       [](Canvas& c, int dx, int dy) {
         c.StretchDraw(Rect{-5 + dx, 1 + dy, 9 + dx, 12 + dy}, picture);
       }},
      {"copy beyond the source",
       [](Canvas& c, int dx, int dy) {
         c.CopyRect(Rect::Sized(-1 + dx, -1 + dy, 6, 6), picture, Rect::Sized(3, 1, 6, 6));
       }},
      {"line", [](Canvas& c, int dx, int dy) { c.Line(-6 + dx, -3 + dy, 12 + dx, 9 + dy, kBlue); }},
      {"steep line",
       [](Canvas& c, int dx, int dy) { c.Line(5 + dx, 40 + dy, 2 + dx, -30 + dy, kGreen); }},
      {"text", [](Canvas& c, int dx, int dy) { c.TextOut(-4 + dx, -3 + dy, "Wg"); }},
  };
  const int offset = 30;
  for (const ClipCase& test : cases) {
    Bitmap small(7, 5), large(7 + 2 * offset, 5 + 2 * offset);
    Canvas(small).FillRect(Rect{0, 0, 7, 5}, Rgb{9, 9, 9});
    Canvas(large).FillRect(Rect{0, 0, large.Width(), large.Height()}, Rgb{9, 9, 9});
    Canvas smallCanvas(small), largeCanvas(large);
    smallCanvas.Font().Size = 20;
    largeCanvas.Font().Size = 20;
    test.draw(smallCanvas, 0, 0);
    test.draw(largeCanvas, offset, offset);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < 7; ++x) {
        ASSERT_EQ(smallCanvas.Pixel(x, y), largeCanvas.Pixel(x + offset, y + offset))
            << test.name << " " << x << "," << y;
      }
      for (std::size_t pad = 21; pad < small.Stride(); ++pad)
        EXPECT_EQ(small.Row(y)[pad], 0) << test.name;
    }
  }
}

TEST(CanvasTest, StretchingPicksTheNearestPixelOnTheLeftAndAbove) {
  Bitmap source(2, 1);
  Canvas(source).SetPixel(0, 0, kRed);
  Canvas(source).SetPixel(1, 0, kBlue);
  Bitmap wide(4, 1);
  Canvas(wide).StretchDraw(Rect{0, 0, 4, 1}, source);
  const Rgb expectedWide[4] = {kRed, kRed, kBlue, kBlue};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(Canvas(wide).Pixel(x, 0), expectedWide[x]);
  Bitmap back(1, 1);
  Canvas(back).StretchDraw(Rect{0, 0, 1, 1}, wide);
  EXPECT_EQ(Canvas(back).Pixel(0, 0), kRed);
}

TEST(CanvasTest, CopiesWithinOneBitmapReadTheOldPixels) {
  Bitmap b = Gradient(5, 5);
  Bitmap before = b;
  Canvas c(b);
  c.CopyRect(Rect{1, 1, 5, 5}, b, Rect{0, 0, 4, 4});  // overlapping, down and to the right
  for (int y = 1; y < 5; ++y)
    for (int x = 1; x < 5; ++x) EXPECT_EQ(c.Pixel(x, y), Canvas(before).Pixel(x - 1, y - 1));
  EXPECT_EQ(c.Pixel(0, 3), Canvas(before).Pixel(0, 3));
}

TEST(CanvasTest, LinesLeaveOutTheirEndPoint) {
  struct Case {
    int x0, y0, x1, y1;
    std::vector<std::pair<int, int>> pixels;
  };
  const Case cases[] = {
      {0, 0, 3, 0, {{0, 0}, {1, 0}, {2, 0}}},
      {3, 2, 0, 2, {{3, 2}, {2, 2}, {1, 2}}},
      {0, 0, 2, 2, {{0, 0}, {1, 1}}},
      {1, 1, 1, 1, {}},
  };
  for (const Case& test : cases) {
    Bitmap b(4, 3);
    Canvas c(b);
    c.Line(test.x0, test.y0, test.x1, test.y1, kWhite);
    int lit = 0;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 4; ++x) lit += c.Pixel(x, y) == kWhite;
    EXPECT_EQ(lit, static_cast<int>(test.pixels.size()));
    for (auto [x, y] : test.pixels) EXPECT_EQ(c.Pixel(x, y), kWhite) << x << "," << y;
  }
  // A line reaching far outside costs no more than one across the bitmap.
  Bitmap b(10, 5);
  Canvas c(b);
  c.Line(-1000000000, 2, 1000000000, 2, kWhite);
  for (int x = 0; x < 10; ++x) EXPECT_EQ(c.Pixel(x, 2), kWhite);
}

TEST(CanvasTest, EightBitBitmapsTakeTheNearestPaletteEntry) {
  Bitmap b(3, 1, PixelFormat::Indexed8);
  b.SetPalette({kBlack, kWhite, kRed});
  Canvas c(b);
  c.FillRect(Rect{0, 0, 3, 1}, Rgb{220, 30, 20});
  EXPECT_EQ(b.Row(0)[1], 2);
  Bitmap source(1, 1);
  Canvas(source).SetPixel(0, 0, Rgb{240, 240, 250});
  c.Draw(2, 0, source);
  EXPECT_EQ(c.Pixel(2, 0), kWhite);
  EXPECT_EQ(c.Pixel(-1, 0), kBlack);  // outside: black, nothing read
}

TEST(CanvasTest, ACanvasOnAWholeBitmapFollowsItsSize) {
  Bitmap b(2, 2);
  Canvas c(b);
  b.SetSize(4, 3);
  c.FillRect(Rect{0, 0, 10, 10}, kRed);
  EXPECT_EQ(b.Pixel(3, 2), kRed);
  b.SetSize(1, 1);  // shrunk under the canvas: it draws only what is left
  c.FillRect(Rect{0, 0, 10, 10}, kBlue);
  EXPECT_EQ(c.ClipRect(), (Rect{0, 0, 1, 1}));
  EXPECT_EQ(b.Pixel(0, 0), kBlue);
}

// ---- Clipping to an origin and a clip ----

constexpr Rgb kMarker{1, 2, 3};

// The bounding rectangle of the pixels that are no longer the marker, and whether every
// pixel inside it changed (so the change is exactly that rectangle).
struct Change {
  Rect Area;
  bool Solid = true;
};

Change ChangedArea(const Bitmap& b) {
  Change change;
  int count = 0;
  for (int y = 0; y < b.Height(); ++y) {
    for (int x = 0; x < b.Width(); ++x) {
      if (b.Pixel(x, y) == kMarker) continue;
      change.Area = change.Area.Union(Rect{x, y, x + 1, y + 1});
      ++count;
    }
  }
  change.Solid = count == change.Area.Width() * change.Area.Height() || change.Area.Empty();
  return change;
}

Bitmap Marked(int width, int height) {
  Bitmap b(width, height);
  Canvas(b).FillRect(b.Bounds(), kMarker);
  return b;
}

struct FillCase {
  const char* Name;
  Rect Area;
  Rect Expected;
};

TEST(CanvasClipping, FillTouchesOnlyPixelsInsideTheBitmap) {
  const FillCase cases[] = {
      {"inside", {2, 3, 5, 6}, {2, 3, 5, 6}},
      {"over the top-left corner", {-5, -5, 3, 2}, {0, 0, 3, 2}},
      {"over the bottom-right corner", {18, 8, 30, 30}, {18, 8, 20, 10}},
      {"wholly outside", {25, 0, 30, 5}, {}},
      {"everything there is", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 20, 10}},
      {"inverted", {5, 5, 2, 2}, {}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bitmap b = Marked(20, 10);
    Canvas(b).FillRect(c.Area, kRed);
    Change change = ChangedArea(b);
    EXPECT_EQ(change.Area, c.Expected);
    EXPECT_TRUE(change.Solid);
  }
  // Rows are filled in blocks of several pixels: every width around them, from any column.
  for (int left : {0, 1, 2, 5})
    for (int width = 1; width <= 40; ++width) {
      Bitmap b = Marked(50, 3);
      const Rect area = Rect::Sized(left, 1, width, 1);
      Canvas(b).FillRect(area, kRed);
      Change change = ChangedArea(b);
      ASSERT_EQ(change.Area, area) << left << " " << width;
      ASSERT_TRUE(change.Solid) << left << " " << width;
    }
}

TEST(CanvasClipping, ACanvasWithAnOriginKeepsInsideItsClipAndTheBitmap) {
  // The window's origin lies at (15, 5) of a 20 by 10 bitmap and it may paint (10, 2) to
  // (18, 9); the last case's clip reaches beyond the bitmap, as a clip handed out before the
  // bitmap shrank would.
  struct ContextCase {
    const char* Name;
    Rect Clip;
    Rect Area;  // in the window's coordinates
    Rect Expected;
  };
  const ContextCase cases[] = {
      {"far beyond the clip", {10, 2, 18, 9}, {0, 0, 100, 100}, {15, 5, 18, 9}},
      {"above and left of the origin", {10, 2, 18, 9}, {-20, -20, 0, 0}, {10, 2, 15, 5}},
      {"near the largest coordinates",
       {10, 2, 18, 9},
       Rect::Sized(INT_MAX - 1, INT_MAX - 1, 10, 10),
       {}},
      {"from the smallest coordinates", {10, 2, 18, 9}, {INT_MIN, INT_MIN, 1, 1}, {10, 2, 16, 6}},
      {"clip larger than the bitmap",
       {-50, -50, 500, 500},
       {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
       {0, 0, 20, 10}},
  };
  for (const ContextCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bitmap b = Marked(20, 10);
    Canvas canvas(b, 15, 5, c.Clip);
    canvas.FillRect(c.Area, kRed);
    Change change = ChangedArea(b);
    EXPECT_EQ(change.Area, c.Expected);
    EXPECT_TRUE(change.Solid);
  }
}

TEST(CanvasClipping, CopiesLandClippedAndKeepTheirPixels) {
  Bitmap source(6, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 6; ++x)
      Canvas(source).SetPixel(
          x, y, Rgb{static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 99});
  }
  struct CopyCase {
    const char* Name;
    int X, Y;
    Rect From;
    Rect Expected;
  };
  const CopyCase cases[] = {
      {"inside", 2, 2, {0, 0, 6, 4}, {2, 2, 8, 6}},
      {"over the left edge", -3, 1, {0, 0, 6, 4}, {0, 1, 3, 5}},
      {"source area beyond the source", 0, 0, {-2, -1, 10, 10}, {2, 1, 8, 5}},
      {"far away", INT_MAX - 2, 0, {0, 0, 6, 4}, {}},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Bitmap b = Marked(10, 8);
    Canvas(b).DrawPart(c.X, c.Y, source, c.From);
    Change change = ChangedArea(b);
    EXPECT_EQ(change.Area, c.Expected);
    for (int y = c.Expected.Top; y < c.Expected.Bottom; ++y) {
      for (int x = c.Expected.Left; x < c.Expected.Right; ++x) {
        ASSERT_EQ(b.Pixel(x, y), source.Pixel(x - c.X + c.From.Left, y - c.Y + c.From.Top));
      }
    }
  }
}

TEST(CanvasClipping, APictureDrawnThroughAnOriginLandsClippedToTheCanvas) {
  // Three pixels a row, so each row carries padding.
  Bitmap picture(3, 2);
  Canvas(picture).FillRect(picture.Bounds(), Rgb{200, 200, 200});
  Bitmap b = Marked(8, 8);
  Canvas canvas(b, 2, 2, Rect{3, 3, 8, 8});
  canvas.Draw(0, 0, picture);
  EXPECT_EQ(ChangedArea(b).Area, (Rect{3, 3, 5, 4}));
  EXPECT_EQ(b.Pixel(3, 3), (Rgb{200, 200, 200}));
}

TEST(CanvasClipping, OverlappingCopyWithinOneBitmapReadsTheOldPixels) {
  Bitmap b(8, 1);
  for (int x = 0; x < 8; ++x) Canvas(b).SetPixel(x, 0, Rgb{static_cast<std::uint8_t>(x), 0, 0});
  Canvas(b).DrawPart(2, 0, b, Rect{0, 0, 6, 1});
  for (int x = 2; x < 8; ++x) EXPECT_EQ(b.Pixel(x, 0).R, x - 2) << x;
}

}  // namespace
