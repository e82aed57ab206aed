/*
 * Builds short sound effects by name as complete WAV files held in a string. SoundFile sets a
 * zeroed buffer of doubles at 22050 samples per second and adds Knock bursts or Tone notes into
 * it. Because both add rather than overwrite, overlapping events mix, and samples that would fall
 * past the buffer's end are dropped. Wave then scales the mix so its loudest sample reaches 0.8 of
 * full scale, converts it to 16-bit mono and puts the RIFF header in front. A name it does not
 * know throws std::invalid_argument.
 */
#include "tools/sound_art.h"

#include "tools/art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace art {
namespace {

constexpr int kRate = 22050;

using Samples = std::vector<double>;

// A knock: a very short noise burst exciting a few decaying resonances.
void Knock(Samples& out, double at, double loudness, const std::vector<double>& modes, double decay,
           std::uint32_t seed) {
  int start = static_cast<int>(at * kRate);
  for (std::size_t m = 0; m < modes.size(); ++m) {
    // Later resonances are quieter: the first has weight 1, the second 1/2, the third 1/3.
    double frequency = modes[m], weight = 1.0 / (1 + m);
    // Each resonance rings for at most half a second (kRate / 2 samples) and stops at the buffer's
    // end.
    for (int i = 0; start + i < static_cast<int>(out.size()) && i < kRate / 2; ++i) {
      double t = i / static_cast<double>(kRate);
      out[start + i] +=
          loudness * weight * std::sin(2 * M_PI * frequency * t) * std::exp(-t / decay);
    }
  }
  // The noise burst lasts kRate / 250 = 88 samples, about 4 ms, and fades linearly to zero.
  // Hashing with the seed makes it the same on every run.
  for (int i = 0; i < kRate / 250 && start + i < static_cast<int>(out.size()); ++i) {
    double t = i / static_cast<double>(kRate / 250);
    out[start + i] += loudness * 0.8 * (Hash(i, 0, seed) * 2 - 1) * (1 - t);
  }
}

// A bell-like tone with a few harmonics and a soft attack.
void Tone(Samples& out, double at, double length, double frequency, double loudness) {
  int start = static_cast<int>(at * kRate);
  int count = static_cast<int>(length * kRate);
  for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
    double t = i / static_cast<double>(kRate);
    // The envelope rises linearly over 8 ms, then decays with a time constant of 0.45 of the
    // length. For length 0.22 that is 0.099 s.
    double envelope = std::min(1.0, t / 0.008) * std::exp(-t / (length * 0.45));
    double v = std::sin(2 * M_PI * frequency * t) + 0.35 * std::sin(2 * M_PI * 2 * frequency * t) +
               0.12 * std::sin(2 * M_PI * 3 * frequency * t);
    out[start + i] += loudness * envelope * v;
  }
}

std::string Wave(const Samples& samples) {
  // Starting above zero keeps the gain finite for an all-silent buffer.
  double peak = 1e-9;
  for (double v : samples) peak = std::max(peak, std::abs(v));
  double gain = 0.8 / peak;
  std::string data;
  for (double v : samples) {
    // Samples are clamped to [-1, 1], scaled to 32767 and written little-endian, low byte first.
    auto s = static_cast<std::int16_t>(std::lround(std::clamp(v * gain, -1.0, 1.0) * 32767));
    data += static_cast<char>(s & 0xFF);
    data += static_cast<char>((s >> 8) & 0xFF);
  }
  auto u32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
  };
  auto u16 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
  };
  // The RIFF size counts everything after its own field: "WAVE" (4 bytes), the fmt chunk (24) and
  // the data header (8) give 36, plus the sample bytes.
  std::string file = "RIFF" + u32(36 + static_cast<std::uint32_t>(data.size())) + "WAVE";
  // PCM (format 1), one channel, byte rate kRate * 2, block align 2, 16 bits per sample.
  file += "fmt " + u32(16) + u16(1) + u16(1) + u32(kRate) + u32(kRate * 2) + u16(2) + u16(16);
  file += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
  return file;
}

}  // namespace

std::string SoundFile(const std::string& name) {
  Samples out;
  if (name == "piece") {
    out.assign(kRate * 15 / 100, 0);
    Knock(out, 0.002, 1.0, {1150, 2350, 3900}, 0.018, 1);
  } else if (name == "dice") {
    out.assign(kRate * 55 / 100, 0);
    double at = 0.0;
    for (int i = 0; i < 11; ++i) {
      double loudness = 1.0 - i * 0.07;
      Knock(out, at, loudness, {2600 + 400 * Hash(i, 1, 3), 4300 + 700 * Hash(i, 2, 3)}, 0.008,
            10 + i);
      // Knocks fall 18 to 63 ms apart. Each is 0.07 softer than the one before, so the eleventh
      // has loudness 0.3.
      at += 0.018 + 0.045 * Hash(i, 3, 3);
    }
  } else if (name == "check") {
    out.assign(kRate * 45 / 100, 0);
    Tone(out, 0.0, 0.22, 880, 0.8);
    Tone(out, 0.13, 0.32, 1174.7, 0.8);
  } else if (name == "Mate") {
    out.assign(kRate * 110 / 100, 0);
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    for (int i = 0; i < 4; ++i) Tone(out, 0.12 * i, i == 3 ? 0.75 : 0.25, notes[i], 0.7);
    Tone(out, 0.36, 0.75, 659.25, 0.35);
    Tone(out, 0.36, 0.75, 783.99, 0.35);
  } else if (name == "beep") {
    out.assign(kRate * 15 / 100, 0);
    for (std::size_t i = 0; i < out.size(); ++i) {
      double t = i / static_cast<double>(kRate);
      // The sine fades in over the first 5 ms and out over the last 5 ms, whichever limit is
      // smallest.
      double fade = std::min({1.0, t / 0.005, (out.size() - i) / (0.005 * kRate)});
      out[i] = fade * std::sin(2 * M_PI * 1000 * t);
    }
  } else {
    throw std::invalid_argument("no sound " + name);
  }
  return Wave(out);
}

}  // namespace art
