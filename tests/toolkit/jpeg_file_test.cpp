/*
 * Tests the JPEG codec both ways. A smooth picture encoded and decoded again must come back at its
 * size, as 24-bit BGR, with every channel within 12 of the original. Damaged or malformed byte
 * strings, and a path to no file, must each raise PictureError. FrameSizeAt finds where the frame
 * header keeps its height and width, so the bad-size cases can be patched into an otherwise valid
 * file.
 */
#include "tests/toolkit/picture_samples.h"

#include "platform/canvas.h"
#include "platform/picture_error.h"
#include "toolkit/jpeg_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::Bitmap;
using platform::Canvas;
using namespace samples;

// The offset of the frame header's height field in a baseline JPEG file.
std::size_t FrameSizeAt(const std::string& jpeg) {
  // The search starts past the two start-marker bytes. The bound i + 9 < size keeps the four size
  // bytes at i+5 to i+8 inside the string: two marker bytes, two length bytes and one precision
  // byte come first.
  for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
    if (static_cast<unsigned char>(jpeg[i]) == 0xFF &&
        static_cast<unsigned char>(jpeg[i + 1]) == 0xC0)
      return i + 5;
  }
  // npos when no frame header is found; the test asserts against it before patching.
  return std::string::npos;
}

TEST(JpegFileTest, DecodesWhatWasEncoded) {
  Bitmap picture(64, 48);  // smooth, as photographs and board pictures are
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x)
      Canvas(picture).SetPixel(
          x, y,
          platform::Rgb{static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5), 128});
  // Quality 95 keeps the loss small enough for the bound checked below.
  Bitmap back = toolkit::DecodeJpeg(toolkit::EncodeJpeg(picture, 95));
  ASSERT_EQ(back.Width(), 64);
  ASSERT_EQ(back.Height(), 48);
  EXPECT_EQ(back.Format(), platform::PixelFormat::Bgr24);
  int worst = 0;
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      platform::Rgb a = Canvas(picture).Pixel(x, y), b = Canvas(back).Pixel(x, y);
      // worst ends as the largest difference in any one channel at any pixel.
      worst = std::max({worst, std::abs(a.R - b.R), std::abs(a.G - b.G), std::abs(a.B - b.B)});
    }
  }
  EXPECT_LT(worst, 12);  // lossy, but the same picture
}

TEST(JpegFileTest, BrokenFilesRaisePictureError) {
  const std::string valid = toolkit::EncodeJpeg(Gradient(40, 30));
  std::size_t size = FrameSizeAt(valid);
  ASSERT_NE(size, std::string::npos);
  auto withSize = [&](int width, int height) {
    std::string s = valid;
    // Sizes are written big-endian, height before width; for example 65000 becomes the bytes 0xFD,
    // 0xE8.
    s[size] = static_cast<char>(height >> 8), s[size + 1] = static_cast<char>(height & 0xFF);
    s[size + 2] = static_cast<char>(width >> 8), s[size + 3] = static_cast<char>(width & 0xFF);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cuts fall inside the size field (size + 2), after it, at half the file and just before the
  // last two bytes, so reading meets the end of the data at each stage.
  const Case cases[] = {
      {"zero bytes", ""},
      {"start marker only", "\xFF\xD8"},
      {"not a JPEG", std::string(100, 'x')},
      {"cut in the header", valid.substr(0, size + 2)},
      {"cut after the header", valid.substr(0, size + 200)},
      {"cut in the middle", valid.substr(0, valid.size() / 2)},
      {"cut before the end marker", valid.substr(0, valid.size() - 2)},
      {"zero width", withSize(0, 30)},
      {"zero height", withSize(40, 0)},
      {"huge declared size", withSize(65000, 65000)},
  };
  for (const Case& test : cases) {
    EXPECT_THROW(toolkit::DecodeJpeg(test.bytes), platform::PictureError) << test.name;
  }
  // A file that cannot be opened raises the same exception as a broken one.
  EXPECT_THROW(toolkit::LoadJpegFile("/nonexistent/board.jpg"), platform::PictureError);
}

}  // namespace
