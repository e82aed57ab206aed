/*
 * Tests the BMP reader and writer against files that MakeBmp builds byte by byte. Every depth, row
 * order and header size must decode to the same small picture. A written bitmap must read back
 * with its pixels, format and palette. Every broken or truncated file, and a missing one, must
 * raise PictureError. Saving and loading also show that file names match without regard to letter
 * case.
 */
#include "tests/platform/test_folder.h"
#include "tests/toolkit/picture_samples.h"

#include "platform/canvas.h"
#include "platform/picture_error.h"
#include "toolkit/bmp_file.h"

#include "platform/files.h"

#include <gtest/gtest.h>

namespace {

using platform::Bitmap;
using platform::Canvas;
using platform::PixelFormat;
using platform::Rgb;
using namespace samples;

// Every depth and row order gives the same 3 by 2 picture: top row red, green, blue; bottom
// row white, black, red (two colours only at 1 bit).
TEST(BmpFileTest, ReadsEveryDepthAndRowOrder) {
  const std::vector<std::vector<Rgb>> colours = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kRed}};
  const std::vector<Rgb> palette = {kBlack, kRed, kGreen, kBlue, kWhite};
  // Through the palette, index 1 is red, 2 green, 3 blue, 4 white and 0 black, so these indexes
  // give the same picture as colours.
  const std::vector<std::vector<int>> indexes = {{1, 2, 3}, {4, 0, 1}};
  struct Case {
    const char* name;
    BmpSpec spec;
    PixelFormat format;
  };
  // Header sizes 12 and 108 give the cases named old header and version 4 header; 40 is the
  // default.
  auto indexed = [&](int bits, bool topDown, int header = 40) {
    BmpSpec s;
    s.bits = bits, s.topDown = topDown, s.headerSize = header, s.palette = palette,
    s.indexes = indexes;
    return s;
  };
  auto direct = [&](int bits, bool topDown, int header = 40, std::uint32_t compression = 0) {
    BmpSpec s;
    s.bits = bits, s.topDown = topDown, s.headerSize = header, s.compression = compression,
    s.colours = colours;
    s.masks[0] = 0x000000FF, s.masks[1] = 0x0000FF00,
    s.masks[2] = 0x00FF0000;  // red in the low byte
    return s;
  };
  // One bit allows only two palette entries, so this case has its own picture, checked after the
  // loop.
  BmpSpec oneBit;
  oneBit.bits = 1, oneBit.palette = {kBlue, kWhite}, oneBit.indexes = {{0, 1, 1}, {1, 0, 0}};
  // Only the 8-bit files keep Indexed8; every other depth, 4 bits included, decodes to Bgr24.
  const Case cases[] = {
      {"4 bits bottom-up", indexed(4, false), PixelFormat::Bgr24},
      {"4 bits top-down", indexed(4, true), PixelFormat::Bgr24},
      {"8 bits bottom-up", indexed(8, false), PixelFormat::Indexed8},
      {"8 bits top-down", indexed(8, true), PixelFormat::Indexed8},
      {"8 bits, old header", indexed(8, false, 12), PixelFormat::Indexed8},
      {"16 bits", direct(16, false), PixelFormat::Bgr24},
      {"24 bits bottom-up", direct(24, false), PixelFormat::Bgr24},
      {"24 bits top-down", direct(24, true), PixelFormat::Bgr24},
      {"24 bits, old header", direct(24, false, 12), PixelFormat::Bgr24},
      {"24 bits, version 4 header", direct(24, false, 108), PixelFormat::Bgr24},
      {"32 bits", direct(32, false), PixelFormat::Bgr24},
      {"32 bits with bit fields", direct(32, true, 40, 3), PixelFormat::Bgr24},
      {"32 bits with bit fields, version 4 header", direct(32, false, 108, 3), PixelFormat::Bgr24},
  };
  for (const Case& test : cases) {
    Bitmap b = toolkit::DecodeBmp(MakeBmp(test.spec));
    ASSERT_EQ(b.Width(), 3) << test.name;
    ASSERT_EQ(b.Height(), 2) << test.name;
    EXPECT_EQ(b.Format(), test.format) << test.name;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        EXPECT_EQ(Canvas(b).Pixel(x, y), colours[y][x]) << test.name << " " << x << "," << y;
  }
  Bitmap b = toolkit::DecodeBmp(MakeBmp(oneBit));
  const Rgb expected[2][3] = {{kBlue, kWhite, kWhite}, {kWhite, kBlue, kBlue}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(Canvas(b).Pixel(x, y), expected[y][x]) << "1 bit " << x << "," << y;
}

TEST(BmpFileTest, WritesWhatItReads) {
  Bitmap colour = Gradient(5, 3);
  Bitmap back = toolkit::DecodeBmp(toolkit::EncodeBmp(colour));
  ASSERT_EQ(back.Width(), 5);
  ASSERT_EQ(back.Height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(Canvas(back).Pixel(x, y), Canvas(colour).Pixel(x, y));

  // Row 0 holds indexes 0, 1, 2 and row 1 holds 2 everywhere, so index 1 at (1,0), index 2 at
  // (0,1) and a blue palette entry 2 show that indexes and palette survive.
  Bitmap indexed(3, 2, PixelFormat::Indexed8);
  indexed.SetPalette({kRed, kGreen, kBlue});
  for (int x = 0; x < 3; ++x)
    indexed.Row(0)[x] = static_cast<std::uint8_t>(x), indexed.Row(1)[x] = 2;
  Bitmap again = toolkit::DecodeBmp(toolkit::EncodeBmp(indexed));
  EXPECT_EQ(again.Format(), PixelFormat::Indexed8);
  EXPECT_EQ(again.Row(0)[1], 1);
  EXPECT_EQ(again.Row(1)[0], 2);
  EXPECT_EQ(again.PaletteColour(2), kBlue);

  TestFolder folder;
  ASSERT_TRUE(toolkit::SaveBmpFile(folder.Path() + "Pictures\\Saved.bmp", colour));
  // The file is saved as Pictures\Saved.bmp and loaded as pictures\saved.BMP, so the lookup
  // ignores letter case.
  EXPECT_EQ(toolkit::LoadBmpFile(folder.Path() + "pictures\\saved.BMP").Width(), 5);
}

TEST(BmpFileTest, BrokenFilesRaisePictureError) {
  BmpSpec spec;
  spec.colours = {{kRed, kGreen}, {kBlue, kWhite}};
  const std::string valid = MakeBmp(spec);
  // Writes a 32-bit value little-endian at the offset: 60000 (0xEA60) at 22 becomes the bytes
  // 0x60, 0xEA, 0, 0.
  auto patched = [&](std::size_t at, std::uint32_t value) {
    std::string s = valid;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return s;
  };
  auto patched16 = [&](std::size_t at, std::uint32_t value) {
    std::string s = valid;
    s[at] = static_cast<char>(value & 0xFF), s[at + 1] = static_cast<char>(value >> 8);
    return s;
  };
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Offsets follow the standard BMP layout: 10 is the pixel data offset, 14 the info header size,
  // 18 the width, 22 the height, 28 the 16-bit bits per pixel (hence patched16) and 30 the
  // compression. 0xFFFFFFFE read as signed is -2.
  const Case cases[] = {
      {"zero bytes", ""},
      {"signature only", "BM"},
      {"not a bitmap", "GIF89a" + std::string(60, '\0')},
      {"truncated header", valid.substr(0, 30)},
      {"truncated pixels", valid.substr(0, valid.size() - 7)},
      {"zero width", patched(18, 0)},
      {"zero height", patched(22, 0)},
      {"huge declared size", patched(22, 60000)},
      {"width beyond any sense", patched(18, 0x7FFFFFFF)},
      {"negative width", patched(18, 0xFFFFFFFE)},
      {"unknown depth", patched16(28, 7)},
      {"run-length compressed", patched(30, 1)},
      {"pixels beyond the end", patched(10, 0xFFFFFF00)},
      {"header beyond the end", patched(14, 0xFFFFFFF0)},
      {"bit fields on 24 bits", patched(30, 3)},
  };
  for (const Case& test : cases) {
    EXPECT_THROW(toolkit::DecodeBmp(test.bytes), platform::PictureError) << test.name;
  }
  BmpSpec palette;
  // An 8-bit file of one row of two pixels with two palette entries, whose colour count the next
  // lines raise.
  palette.bits = 8, palette.palette = {kRed, kBlue}, palette.indexes = {{0, 1}};
  std::string shortPalette = MakeBmp(palette);
  shortPalette[46] = static_cast<char>(200);  // claims 200 colours the file does not hold
  EXPECT_THROW(toolkit::DecodeBmp(shortPalette), platform::PictureError);

  TestFolder folder;
  // A file that cannot be opened raises the same PictureError as a broken one.
  EXPECT_THROW(toolkit::LoadBmpFile(folder.Path() + "missing.bmp"), platform::PictureError);
}

}  // namespace
