/*
 * Builds small RIFF/WAVE files in memory and checks that ParseWave accepts 16-bit PCM, refuses
 * float samples, a bare "RIFF" and empty input, and keeps only whole frames of a file cut inside
 * its data. Le32 and Le16 write integers low byte first, and Wave joins them into a 44-byte header
 * followed by the samples.
 */
#include "platform/wave_file.h"

#include <gtest/gtest.h>

namespace {

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}
std::string Le16(std::uint16_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// The byte rate is rate × channels × bits / 8, so 8000 Hz mono 16-bit gives 16000 and a block of 2
// bytes. The RIFF size counts every byte after its own size field.
std::string Wave(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                 std::uint16_t bits, const std::string& samples) {
  std::string fmt = Le16(format) + Le16(channels) + Le32(rate) + Le32(rate * channels * bits / 8) +
                    Le16(static_cast<std::uint16_t>(channels * bits / 8)) + Le16(bits);
  std::string body = "WAVE" + std::string("fmt ") + Le32(16) + fmt + "data" +
                     Le32(static_cast<std::uint32_t>(samples.size())) + samples;
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(WaveFileTest, ReadsPcmAndRefusesTheRest) {
  auto wave = platform::ParseWave(Wave(1, 1, 8000, 16, std::string(1600, '\0')));
  ASSERT_TRUE(wave);
  EXPECT_EQ(wave->channels, 1);
  // 1600 bytes at 16000 bytes a second last 100 ms.
  EXPECT_EQ(wave->DurationMs(), 100);
  EXPECT_FALSE(platform::ParseWave(Wave(3, 1, 8000, 32, std::string(16, '\0'))));  // float samples
  EXPECT_FALSE(platform::ParseWave("RIFF"));
  EXPECT_FALSE(platform::ParseWave(""));
  // A file cut inside its data plays what is there, in whole frames.
  std::string cut = Wave(1, 2, 8000, 16, std::string(400, '\x10')).substr(0, 44 + 101);
  auto partial = platform::ParseWave(cut);
  ASSERT_TRUE(partial);
  // The 101 data bytes after the 44-byte header make 25 stereo 16-bit frames of 4 bytes each, so
  // 100 bytes are kept and the odd byte is dropped.
  EXPECT_EQ(partial->samples.size(), 100u);
}

}  // namespace
