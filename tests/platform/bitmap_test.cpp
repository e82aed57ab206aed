/*
 * Tests how Bitmap keeps or drops pixels when its size or format changes, how it pads rows, how
 * copies own their pixels, and how it refuses sizes that are too large. Pixels are read back
 * through Canvas or Bitmap::Pixel. The Gradient sample gives every pixel a different colour, so a
 * pixel that moves or goes missing shows up as a mismatch.
 */
#include "tests/platform/bitmap_samples.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/picture_error.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::PixelFormat;
using platform::Rgb;
using namespace samples;

TEST(BitmapTest, SizeChangesKeepTheSharedPartAndMakeNewPixelsBlack) {
  Bitmap b = Gradient(3, 2);
  // A copy made before the resize serves as the reference for the old pixels.
  Bitmap original = b;
  b.SetSize(5, 3);
  Canvas c(b);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 5; ++x) {
      Rgb expected = (x < 3 && y < 2) ? Canvas(original).Pixel(x, y) : kBlack;
      EXPECT_EQ(c.Pixel(x, y), expected) << x << "," << y;
    }
  }
  // Setting the width to 1 drops the picture: growing again brings back nothing.
  b.SetWidth(1);
  // Column 0 survives both changes, so only the cut-off columns are lost. The canvas made before
  // these changes still reads the resized bitmap.
  b.SetWidth(3);
  EXPECT_EQ(c.Pixel(0, 1), Canvas(original).Pixel(0, 1));
  EXPECT_EQ(c.Pixel(1, 0), kBlack);
  EXPECT_EQ(c.Pixel(2, 1), kBlack);
  // A negative width empties the bitmap instead of throwing.
  b.SetSize(-4, 7);
  EXPECT_TRUE(b.Empty());
}

TEST(BitmapTest, RowsArePaddedToFourBytes) {
  // 5 pixels × 3 bytes is 15 bytes, padded to 16. 4 × 3 is 12, already a multiple of four. At one
  // byte a pixel, 5 bytes pad to 8.
  EXPECT_EQ(Bitmap(5, 1).Stride(), 16u);
  EXPECT_EQ(Bitmap(4, 1).Stride(), 12u);
  EXPECT_EQ(Bitmap(5, 1, PixelFormat::Indexed8).Stride(), 8u);
}

TEST(BitmapTest, FormatChangesGoThroughThePalette) {
  Bitmap indexed(3, 1, PixelFormat::Indexed8);
  indexed.SetPalette({kRed, kGreen});
  indexed.Row(0)[0] = 1, indexed.Row(0)[1] = 0, indexed.Row(0)[2] = 7;  // 7 lies beyond the palette
  indexed.SetFormat(PixelFormat::Bgr24);
  EXPECT_EQ(Canvas(indexed).Pixel(0, 0), kGreen);
  EXPECT_EQ(Canvas(indexed).Pixel(1, 0), kRed);
  EXPECT_EQ(Canvas(indexed).Pixel(2, 0), kBlack);

  Bitmap colour(2, 1);
  Canvas(colour).SetPixel(0, 0, Rgb{100, 100, 100});
  Canvas(colour).SetPixel(1, 0, Rgb{200, 190, 210});
  // (100,100,100) lies nearer to black and (200,190,210) nearer to white, so the indices are
  // expected to be 0 and 1.
  colour.SetPalette({kBlack, kWhite});
  colour.SetFormat(PixelFormat::Indexed8);
  EXPECT_EQ(colour.Row(0)[0], 0);
  EXPECT_EQ(colour.Row(0)[1], 1);

  // The colour is expected to survive the round trip exactly, so it must be an entry of the
  // default palette.
  Bitmap plain(1, 1);  // no palette: the default one, which holds the colour cube
  Canvas(plain).SetPixel(0, 0, Rgb{51, 102, 153});
  plain.SetFormat(PixelFormat::Indexed8);
  EXPECT_EQ(Canvas(plain).Pixel(0, 0), (Rgb{51, 102, 153}));
}

TEST(BitmapTest, CopiesOwnTheirPixelsAndUnfilledPicturesClearOnlyThePadding) {
  Bitmap b = Gradient(3, 2);
  b.SetPalette({kRed});
  Bitmap copy = b;
  Bitmap assigned(1, 1);
  assigned = b;
  // The copies still hold the gradient pixel afterwards, so changing b did not reach them.
  Canvas(b).SetPixel(0, 0, kBlue);
  for (const Bitmap* other : {&copy, &assigned}) {
    EXPECT_EQ(other->Pixel(0, 0), Gradient(3, 2).Pixel(0, 0));
    EXPECT_EQ(other->Pixel(2, 1), b.Pixel(2, 1));
    EXPECT_EQ(other->Palette(), b.Palette());
    EXPECT_EQ(other->Stride(), b.Stride());
  }
  Bitmap empty, emptyCopy = empty;
  EXPECT_TRUE(emptyCopy.Empty());

  // Only the padding byte, index 15, is checked; the pixel bytes may hold anything.
  Bitmap unfilled = Bitmap::Unfilled(5, 3);  // 15 bytes a row, padded to 16
  EXPECT_EQ(unfilled.Width(), 5);
  EXPECT_EQ(unfilled.Height(), 3);
  ASSERT_EQ(unfilled.Stride(), 16u);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(unfilled.Row(y)[15], 0);
  EXPECT_THROW(Bitmap::Unfilled(1 << 14, 1 << 13), platform::PictureError);
}

TEST(BitmapTest, PicturesBeyondTheLimitRaisePictureError) {
  // 16384 × 8192 pixels are refused by the constructor as well as by Unfilled.
  EXPECT_THROW(Bitmap(1 << 14, 1 << 13), platform::PictureError);
  Bitmap b(10, 10);
  EXPECT_THROW(b.SetSize(70000, 70000), platform::PictureError);
  EXPECT_EQ(b.Width(), 10);  // unchanged after the refusal
}

TEST(BitmapTest, ResizingKeepsTheSharedPartAndRefusesRunawaySizes) {
  Bitmap b(4, 4);
  Canvas(b).FillRect(b.Bounds(), kBlue);
  Canvas(b).SetPixel(1, 1, kRed);
  b.SetSize(6, 2);
  EXPECT_EQ(b.Pixel(1, 1), kRed);
  EXPECT_EQ(b.Pixel(5, 0), kBlack);  // new pixels are black
  // (1<<20) × (1<<20) is 2^40 pixels; the refusal leaves the width at 6.
  EXPECT_THROW(b.SetSize(1 << 20, 1 << 20), platform::PictureError);
  EXPECT_EQ(b.Width(), 6);
  b.SetSize(-3, 5);
  EXPECT_TRUE(b.Empty());
  // Reading from an empty bitmap gives black.
  EXPECT_EQ(b.Pixel(0, 0), kBlack);
}

}  // namespace
