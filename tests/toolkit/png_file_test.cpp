/*
 * Checks that EncodePng writes pictures libpng reads back unchanged. A 7 by 3 gradient and a 2 by
 * 2 two-colour palette picture must each return at their own size, with every pixel's RGB equal to
 * the source.
 */
#include "tests/toolkit/picture_samples.h"

#include "platform/bitmap.h"
#include "toolkit/png_file.h"

#include <gtest/gtest.h>

#include <png.h>

#include <vector>

namespace {

using platform::Bitmap;
using namespace samples;

// Reads a PNG back with libpng's own reader, as RGB.
std::vector<png_byte> ReadBack(const std::string& png, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // EXPECT is used here because ASSERT cannot be used in a function that returns a value.
  EXPECT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
  image.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE follows the RGB format just set, three bytes per pixel. The row stride of 0 in
  // the finish call means rows are packed with no gaps.
  std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
  EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
  width = static_cast<int>(image.width), height = static_cast<int>(image.height);
  return pixels;
}

TEST(PngFileTest, WritesColourAndPalettePictures) {
  Bitmap colour = Gradient(7, 3);
  Bitmap indexed(2, 2, platform::PixelFormat::Indexed8);
  indexed.SetPalette({kRed, kBlue});
  indexed.Row(0)[1] = 1, indexed.Row(1)[0] = 1;
  for (const Bitmap* picture : {&colour, &indexed}) {
    int width = 0, height = 0;
    std::vector<png_byte> pixels = ReadBack(toolkit::EncodePng(*picture), width, height);
    ASSERT_EQ(width, picture->Width());
    ASSERT_EQ(height, picture->Height());
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        platform::Rgb p = picture->Pixel(x, y);
        // Pixels are packed three bytes each, row after row; for example pixel 1,2 of the 7-wide
        // picture starts at byte 45.
        const png_byte* q = &pixels[3 * (y * width + x)];
        EXPECT_EQ((platform::Rgb{q[0], q[1], q[2]}), p) << x << "," << y;
      }
    }
  }
}

}  // namespace
