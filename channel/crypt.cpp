#include "channel/crypt.h"

#include "channel/random.h"

#include "channel/channel_key.h"

#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace channel {
namespace {

constexpr int kKeyLength = static_cast<int>(ChannelKey.size());
constexpr char kPipe = '|';
constexpr char kEscape = 1;

// Key bytes are numbered 1 to 59. A header from a garbled text can name any index, so the
// first lookup folds it into range instead of reading past the key; from there the index
// runs on to 59 and starts again at 1 (an index beyond 59 starts again at once).
int FoldedIndex(int index) { return ((index - 1) % kKeyLength + kKeyLength) % kKeyLength; }

// The key stream of one text: every key byte already combined with the start value, so
// each scrambled byte costs one lookup, and the position in it (0-based). The first bytes
// follow again after the last, so sixteen bytes can be read from any position at once.
struct KeyStream {
  explicit KeyStream(int startValue)
      : at(FoldedIndex(startValue)), restartsAfterFirst(startValue > kKeyLength) {
    const auto mask = static_cast<std::uint8_t>(startValue);
    for (std::size_t i = 0; i < sizeof bytes; ++i)
      bytes[i] = ChannelKey[i % static_cast<std::size_t>(kKeyLength)] ^ mask;
  }
  std::uint8_t Current() const { return bytes[static_cast<std::size_t>(at)]; }
  const std::uint8_t* Run() const { return bytes + at; }
  void Advance() {
    if (restartsAfterFirst || ++at == kKeyLength) at = 0;
    restartsAfterFirst = false;
  }
  // Moves on by up to sixteen bytes; only once the first byte has moved it.
  void AdvanceBy(int count) {
    at += count;
    if (at >= kKeyLength) at -= kKeyLength;
  }

  std::uint8_t bytes[kKeyLength + 16];
  int at;
  bool restartsAfterFirst;
};

// Both directions take sixteen bytes at a time up to the first byte that needs a decision
// of its own (a pipe, an escape, an end), which is done byte by byte; the plain runs of a
// text are far longer than that. Processors without SSE2 go byte by byte throughout.

}  // namespace

std::string CryptEncodeWith(std::string_view plain, int startValue) {
  assert(startValue >= 2 && startValue <= 55 && startValue != 31);
  if (plain.empty()) return {};
  // One pass into a buffer sized once: an escape doubles a byte at most, and sixteen bytes
  // written at once never reach past it (the input left is at least as long).
  std::string out(plain.size() * 2 + 1, '\0');
  char* to = out.data();
  *to++ = static_cast<char>(startValue + 1);
  KeyStream key(startValue);
  const char* from = plain.data();
  const char* const end = from + plain.size();
  auto step = [&] {
    const char c = *from++;
    if (c == kPipe) {
      *to++ = c;
      return;
    }
    const auto x = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ key.Current());
    if (x <= 1 || x == static_cast<std::uint8_t>(kPipe)) {
      *to++ = kEscape;
      *to++ = c;
    } else {
      *to++ = static_cast<char>(x);
    }
    key.Advance();
  };
#if defined(__SSE2__)
  {
    const __m128i pipe = _mm_set1_epi8(kPipe), low = _mm_set1_epi8(static_cast<char>(0xfe));
    const __m128i zero = _mm_setzero_si128();
    while (end - from >= 16) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i x =
          _mm_xor_si128(c, _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.Run())));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), x);
      const int special = _mm_movemask_epi8(_mm_or_si128(
          _mm_or_si128(_mm_cmpeq_epi8(c, pipe), _mm_cmpeq_epi8(x, pipe)),
          _mm_cmpeq_epi8(_mm_and_si128(x, low), zero)));  // a pipe, or x of 0, 1 or pipe
      const int run = special == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(special));
      from += run;
      to += run;
      key.AdvanceBy(run);
      if (run < 16) step();
    }
  }
#endif
  while (from < end) step();
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

std::string CryptEncode(std::string_view plain) {
  if (plain.empty()) return {};
  int s = DrawStartValue([](std::uint32_t range) { return channel::ProcessRandom().Next(range); });
  return CryptEncodeWith(plain, s);
}

std::string CryptDecode(std::string_view scrambled) {
  if (scrambled.size() < 2) return {};
  KeyStream key(static_cast<std::uint8_t>(scrambled[0]) - 1);
  // Never longer than the scrambled body; sixteen bytes written at once stay within it.
  std::string out(scrambled.size() - 1, '\0');
  char* to = out.data();
  const char* from = scrambled.data() + 1;
  const char* const end = scrambled.data() + scrambled.size();
  // One byte (two for an escape); false at the text's end, a zero produced.
  auto step = [&] {
    const char b = *from++;
    if (b == kPipe) {
      *to++ = b;
      return true;
    }
    char plain;
    if (b == kEscape) {
      // The byte after a trailing escape is the text's terminating zero.
      plain = from < end ? *from++ : '\0';
    } else {
      plain = static_cast<char>(static_cast<std::uint8_t>(b) ^ key.Current());
    }
    if (plain == '\0') return false;
    *to++ = plain;
    key.Advance();
    return true;
  };
  bool going = true;
#if defined(__SSE2__)
  // A garbled header's index beyond the key restarts after the first byte: that byte goes
  // on its own.
  while (going && key.restartsAfterFirst && from < end) going = step();
  {
    const __m128i pipe = _mm_set1_epi8(kPipe), escape = _mm_set1_epi8(kEscape);
    const __m128i zero = _mm_setzero_si128();
    while (going && end - from >= 16) {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
      const __m128i x =
          _mm_xor_si128(b, _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.Run())));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(to), x);
      const int special = _mm_movemask_epi8(
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(b, pipe), _mm_cmpeq_epi8(b, escape)),
                       _mm_cmpeq_epi8(x, zero)));  // a pipe, an escape, or a zero produced
      const int run = special == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(special));
      from += run;
      to += run;
      key.AdvanceBy(run);
      if (run < 16) going = step();
    }
  }
#endif
  while (going && from < end) going = step();
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

}  // namespace channel
