// A brief fuzz of the two picture readers: valid files with random damage must decode or
// raise PictureError, never crash, hang or read outside the bytes (the sanitizer build
// watches the last).
#include "tests/toolkit/picture_samples.h"

#include "platform/picture_error.h"
#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace {

using namespace samples;

// Returns a copy of the file with one randomly chosen kind of damage. When the input is too short
// for the chosen kind (under 8 bytes for the header kind, under 16 for the block kind), the copy
// comes back unchanged.
std::string Damage(const std::string& file, std::mt19937& random) {
  std::string s = file;
  std::uniform_int_distribution<int> kind(0, 3);
  switch (kind(random)) {
    case 0:  // a cut
      // The new length may be anything from empty to the whole file, so an undamaged file can also
      // come through.
      s.resize(std::uniform_int_distribution<std::size_t>(0, s.size())(random));
      break;
    case 1: {  // a few bytes overwritten, mostly in the headers where sizes live
      int count = std::uniform_int_distribution<int>(1, 6)(random);
      for (int i = 0; i < count && !s.empty(); ++i) {
        // Half the time the position is kept to the first 200 bytes. limit is at least 1 because
        // the loop stops on an empty string.
        std::size_t limit = (random() % 2) ? std::min<std::size_t>(s.size(), 200) : s.size();
        s[std::uniform_int_distribution<std::size_t>(0, limit - 1)(random)] =
            static_cast<char>(random());
      }
      break;
    }
    case 2: {  // a header field set to an extreme
      if (s.size() < 8) break;
      // The four overwritten bytes start at most 176 bytes in. Because s has at least 8 bytes, at
      // + 3 always stays inside s.
      std::size_t at = std::uniform_int_distribution<std::size_t>(
          0, std::min<std::size_t>(s.size(), 180) - 4)(random);
      const char extremes[] = {'\0', '\x7F', '\xFF', '\x80'};
      for (int i = 0; i < 4; ++i) s[at + i] = extremes[random() % 4];
      break;
    }
    default: {  // a block repeated or removed
      if (s.size() < 16) break;
      // at stays at least 8 bytes before the end, so a block of up to 8 bytes never runs past it.
      // Insert repeats the block in place; erase shortens the file.
      std::size_t at = random() % (s.size() - 8), length = 1 + random() % 8;
      if (random() % 2) s.insert(at, s.substr(at, length));
      else s.erase(at, length);
      break;
    }
  }
  return s;
}

void Fuzz(const std::vector<std::string>& seeds,
          const std::function<void(const std::string&)>& decode, int rounds) {
  // A fixed seed makes every run damage the seeds the same way, so a failing input can be
  // reproduced.
  std::mt19937 random(20240611);
  int decoded = 0, refused = 0;
  for (int i = 0; i < rounds; ++i) {
    // Seeds are taken in turn: round i uses seed i modulo the seed count.
    std::string input = Damage(seeds[static_cast<std::size_t>(i) % seeds.size()], random);
    try {
      decode(input);
      ++decoded;
    } catch (const platform::PictureError&) {
      ++refused;
    }
  }
  // Any exception other than PictureError leaves the test as a failure, so every round that gets
  // here has ended in one of the two counts.
  EXPECT_EQ(decoded + refused, rounds);
  // At least one damaged input must be refused, which shows the damage reaches the reader's
  // checks.
  EXPECT_GT(refused, 0);
}

// The seeds cover 24-bit direct colour, 32-bit bit fields, 8-bit and top-down 4-bit palettes, and
// the 12-byte core header.
TEST(PictureFuzzTest, DamagedBitmapFilesDecodeOrRaisePictureError) {
  BmpSpec direct;
  direct.colours = {{kRed, kGreen, kBlue}, {kWhite, kBlack, kRed}};
  BmpSpec fields = direct;
  fields.bits = 32, fields.compression = 3, fields.masks[0] = 0xFF0000, fields.masks[1] = 0xFF00,
  fields.masks[2] = 0xFF;
  BmpSpec indexed;
  indexed.bits = 8, indexed.palette = {kRed, kBlue, kGreen},
  indexed.indexes = {{0, 1, 2}, {2, 1, 0}};
  BmpSpec nibbles = indexed;
  nibbles.bits = 4, nibbles.topDown = true;
  BmpSpec core = indexed;
  core.headerSize = 12;
  Fuzz(
      {MakeBmp(direct), MakeBmp(fields), MakeBmp(indexed), MakeBmp(nibbles), MakeBmp(core)},
      [](const std::string& bytes) { toolkit::DecodeBmp(bytes); }, 4000);
}

TEST(PictureFuzzTest, DamagedJpegFilesDecodeOrRaisePictureError) {
  Fuzz(
      {toolkit::EncodeJpeg(Gradient(24, 16), 90), toolkit::EncodeJpeg(Gradient(9, 33), 40)},
      [](const std::string& bytes) { toolkit::DecodeJpeg(bytes); }, 1500);
}

}  // namespace
