#include "ui/image_x.h"

#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ui {
namespace {

using platform::Bitmap;
using platform::PixelFormat;

bool NamesJpeg(std::string_view fileName) {
  std::string upper(fileName);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper.find(".JPG") != std::string::npos;
}

// Blending a row. Every channel byte becomes (e c + (256 - e) o) >> 8 with its pixel's weight
// e of 0..256: 256 gives the colour, 0 the background, 1 the background one step down where
// the colour is darker. Written as o * 256 + e (c - o), or with g = 256 - e as
// c * 256 + g (o - c), the true sum lies within 0..65280, so 16-bit lanes that wrap give it
// exactly with one multiplication; a weight byte then suffices: g is the mask byte itself at
// full opacity, and e fits a byte at any opacity whose weights stay below 256.
//
// The weights come one per pixel, in the first byte of each three (the layout of the mask
// half of a picture). Sixteen pixels are 48 channel bytes: three loads of the weight bytes,
// at offsets 0, 15 and 30, and a fixed shuffle each give every channel byte its pixel's
// weight. A row of sixteen pixels or more is blended sixteen at a time; the last group is
// the row's last sixteen pixels, computed before the others change and stored after them,
// so where it overlaps the group before it writes the same values again. A shorter row
// goes through a group-sized buffer. Processors with AVX2 take a version written for it
// (widening and narrowing in one instruction each), chosen once; others a portable version
// in the compiler's vectors.
enum class WeightIs { Opacity, Transparency };  // the byte is e, or g = 256 - e

// One byte by the same formula, with a weight of any size.
template <WeightIs kind>
inline int MixByte(int o, int c, int weight) {
  return kind == WeightIs::Opacity ? (o * 256 + weight * (c - o)) >> 8
                                   : (c * 256 + weight * (o - c)) >> 8;
}

constexpr int kGroup = 16;           // pixels blended at once
constexpr int kGroupBytes = 3 * 16;  // their channel bytes

// Where each channel byte of a third of a group finds its weight, loaded from offset 0, 15
// and 30 of the group's weight bytes.
alignas(16) constexpr std::uint8_t kSpread[3][16] = {
    {0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15},
    {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15},
    {0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15}};

// The rows a blend covers: where each starts in the target, in the colours and in the
// weights, and the distance to the next row of each.
struct BlendArea {
  std::uint8_t* out;
  const std::uint8_t* colour;
  const std::uint8_t* weight;
  std::size_t outStride;
  std::size_t colourStride;
  std::size_t weightStride;
  int pixels;
  int rows;
};

// A row of fewer than sixteen pixels, blended in a group-sized copy by `group`.
template <typename Group>
inline void BlendShortRow(std::uint8_t* out, const std::uint8_t* colour, const std::uint8_t* weight,
                          int pixels, Group group) {
  std::uint8_t o[kGroupBytes] = {}, c[kGroupBytes] = {}, w[kGroupBytes] = {};
  const auto bytes = static_cast<std::size_t>(3 * pixels);
  std::memcpy(o, out, bytes);
  std::memcpy(c, colour, bytes);
  std::memcpy(w, weight, bytes);
  group(o, c, w, o);
  std::memcpy(out, o, bytes);
}

#if defined(__x86_64__)
template <WeightIs kind>
__attribute__((target("avx2"), always_inline)) inline void GroupAvx2(const std::uint8_t* out,
                                                                     const std::uint8_t* colour,
                                                                     const std::uint8_t* weight,
                                                                     std::uint8_t* result) {
  auto load = [](const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  __m128i w8[3];
#pragma GCC unroll 3
  for (int part = 0; part < 3; ++part)
    w8[part] = _mm_shuffle_epi8(load(weight + 15 * part),
                                _mm_load_si128(reinterpret_cast<const __m128i*>(kSpread[part])));
  const __m128i any = _mm_or_si128(_mm_or_si128(w8[0], w8[1]), w8[2]);
  if (_mm_testz_si128(any, any)) {
    // Every weight byte 0: the colour (g = 0) or the background (e = 0) as it is.
    const std::uint8_t* from = kind == WeightIs::Transparency ? colour : out;
    if (from != result) std::memcpy(result, from, kGroupBytes);
    return;
  }
  if (kind == WeightIs::Transparency &&
      _mm_test_all_ones(_mm_and_si128(_mm_and_si128(w8[0], w8[1]), w8[2]))) {
    // Every mask byte 255, weight 1: the background one step down where the colour is
    // darker, o - (c < o), byte by byte.
#pragma GCC unroll 3
    for (int part = 0; part < 3; ++part) {
      const __m128i o = load(out + 16 * part), c = load(colour + 16 * part);
      const __m128i notDarker = _mm_cmpeq_epi8(_mm_max_epu8(c, o), c);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(result + 16 * part),
                       _mm_add_epi8(o, _mm_andnot_si128(notDarker, _mm_set1_epi8(-1))));
    }
    return;
  }
#pragma GCC unroll 3
  for (int part = 0; part < 3; ++part) {
    const __m256i o = _mm256_cvtepu8_epi16(load(out + 16 * part));
    const __m256i c = _mm256_cvtepu8_epi16(load(colour + 16 * part));
    const __m256i w = _mm256_cvtepu8_epi16(w8[part]);
    const __m256i sum = kind == WeightIs::Opacity
                            ? _mm256_add_epi16(_mm256_slli_epi16(o, 8),
                                               _mm256_mullo_epi16(w, _mm256_sub_epi16(c, o)))
                            : _mm256_add_epi16(_mm256_slli_epi16(c, 8),
                                               _mm256_mullo_epi16(w, _mm256_sub_epi16(o, c)));
    const __m256i narrowed = _mm256_srli_epi16(sum, 8);
    _mm_storeu_si128(
        reinterpret_cast<__m128i*>(result + 16 * part),
        _mm_packus_epi16(_mm256_castsi256_si128(narrowed), _mm256_extracti128_si256(narrowed, 1)));
  }
}

template <WeightIs kind>
__attribute__((target("avx2"))) void BlendAvx2(const BlendArea& area) {
  const int pixels = area.pixels;
  const int last = 3 * (pixels - kGroup);
  for (int row = 0; row < area.rows; ++row) {
    std::uint8_t* out = area.out + row * area.outStride;
    const std::uint8_t* colour = area.colour + row * area.colourStride;
    const std::uint8_t* weight = area.weight + row * area.weightStride;
    if (pixels < kGroup) {
      BlendShortRow(out, colour, weight, pixels, GroupAvx2<kind>);
      continue;
    }
    alignas(16) std::uint8_t lastGroup[kGroupBytes];
    GroupAvx2<kind>(out + last, colour + last, weight + last, lastGroup);
    for (int k = 0; k + kGroupBytes <= 3 * pixels; k += kGroupBytes)
      GroupAvx2<kind>(out + k, colour + k, weight + k, out + k);
    std::memcpy(out + last, lastGroup, kGroupBytes);
  }
}
#endif

using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Words = std::uint16_t __attribute__((vector_size(32)));

template <WeightIs kind>
inline void GroupPortable(const std::uint8_t* out, const std::uint8_t* colour,
                          const std::uint8_t* weight, std::uint8_t* result) {
#pragma GCC unroll 3
  for (int part = 0; part < 3; ++part) {
    Bytes o8, c8, w8, spread;
    std::memcpy(&o8, out + 16 * part, sizeof o8);
    std::memcpy(&c8, colour + 16 * part, sizeof c8);
    std::memcpy(&w8, weight + 15 * part, sizeof w8);
    // Element by element: a shuffle by a mask held in a vector is a builtin of one compiler
    // only, and this fallback must build with both.
    for (int i = 0; i < 16; ++i) spread[i] = w8[kSpread[part][i]];
    const Words o = __builtin_convertvector(o8, Words);
    const Words c = __builtin_convertvector(c8, Words);
    const Words w = __builtin_convertvector(spread, Words);
    const Words sum = kind == WeightIs::Opacity ? (o << 8) + w * (c - o) : (c << 8) + w * (o - c);
    const Bytes narrowed = __builtin_convertvector(sum >> 8, Bytes);
    std::memcpy(result + 16 * part, &narrowed, sizeof narrowed);
  }
}

template <WeightIs kind>
void BlendPortable(const BlendArea& area) {
  const int pixels = area.pixels;
  const int last = 3 * (pixels - kGroup);
  for (int row = 0; row < area.rows; ++row) {
    std::uint8_t* out = area.out + row * area.outStride;
    const std::uint8_t* colour = area.colour + row * area.colourStride;
    const std::uint8_t* weight = area.weight + row * area.weightStride;
    if (pixels < kGroup) {
      BlendShortRow(out, colour, weight, pixels, GroupPortable<kind>);
      continue;
    }
    std::uint8_t lastGroup[kGroupBytes];
    GroupPortable<kind>(out + last, colour + last, weight + last, lastGroup);
    for (int k = 0; k + kGroupBytes <= 3 * pixels; k += kGroupBytes)
      GroupPortable<kind>(out + k, colour + k, weight + k, out + k);
    std::memcpy(out + last, lastGroup, kGroupBytes);
  }
}

template <WeightIs kind>
void Blend(const BlendArea& area) {
#if defined(__x86_64__)
  static const bool avx2 = __builtin_cpu_supports("avx2");
  if (avx2) return BlendAvx2<kind>(area);
#endif
  BlendPortable<kind>(area);
}

// The inclusive source span [first, last] of every result column or row.
struct Span {
  int first;
  int last;
};

std::vector<Span> Spans(int resultSize, double ratio, int sourceSize) {
  std::vector<Span> spans(static_cast<std::size_t>(resultSize));
  for (int i = 0; i < resultSize; ++i) {
    int first = Rounded(i * ratio);
    int last = Rounded((i + 1) * ratio);
    if (last >= sourceSize) last = sourceSize - 1;
    spans[static_cast<std::size_t>(i)] = Span{first, last};
  }
  return spans;
}

// Adds a row of bytes to a row of sums (or, for the first row of a box, sets them),
// sixteen at a time where SSE2 is there. Sums are 16 bits wide where a box's whole sum fits
// them, 32 bits otherwise.
template <bool kFirst, typename Sum>
void AddRow(const std::uint8_t* row, Sum* sums, std::size_t bytes) {
  std::size_t k = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; k + 16 <= bytes; k += 16) {
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
    const __m128i words[2] = {_mm_unpacklo_epi8(b, zero), _mm_unpackhi_epi8(b, zero)};
    auto* at = reinterpret_cast<__m128i*>(sums + k);
    constexpr int kParts = sizeof(Sum) == 2 ? 2 : 4;
#pragma GCC unroll 4
    for (int part = 0; part < kParts; ++part) {
      __m128i sum;
      if constexpr (sizeof(Sum) == 2) {
        sum = words[part];
        if (!kFirst) sum = _mm_add_epi16(_mm_loadu_si128(at + part), sum);
      } else {
        const __m128i word = words[part / 2];
        sum = part % 2 == 0 ? _mm_unpacklo_epi16(word, zero) : _mm_unpackhi_epi16(word, zero);
        if (!kFirst) sum = _mm_add_epi32(_mm_loadu_si128(at + part), sum);
      }
      _mm_storeu_si128(at + part, sum);
    }
  }
#endif
  for (; k < bytes; ++k) sums[k] = static_cast<Sum>(kFirst ? row[k] : sums[k] + row[k]);
}

#if defined(__SSE2__)
// The reciprocals of one box size (see Resample); 0 where a box is too large for them.
struct Reciprocal {
  std::uint64_t wide;    // (S wide) >> 32
  std::uint16_t narrow;  // (S narrow) >> 16, for boxes of 2 to 16 pixels
};

// One result pixel from `width` columns of sums (blue, green, red each), all three channels
// in one vector: summed, multiplied by the reciprocal (a box of two pixels or more, so it
// fits 32 bits; 16 bits for a small box whose sums are 16 bits wide) and narrowed. With `spare` the
// byte after the pixel may be overwritten. The fourth lane reads the next column's blue (the row of
// sums has one to spare) and is dropped.
template <typename Sum>
void AverageBox(const Sum* sums, int width, Reciprocal reciprocal, std::uint8_t* pixel,
                bool spare) {
  __m128i sum;
  if constexpr (sizeof(Sum) == 2) {
    __m128i words = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums));
    for (int column = 1; column < width; ++column)
      words = _mm_add_epi16(words,
                            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(sums + 3 * column)));
    if (reciprocal.narrow != 0) {
      const __m128i quotients =
          _mm_mulhi_epu16(words, _mm_set1_epi16(static_cast<short>(reciprocal.narrow)));
      const auto value =
          static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(quotients, quotients)));
      if (spare) std::memcpy(pixel, &value, 4);
      else std::memcpy(pixel, &value, 3);
      return;
    }
    sum = _mm_unpacklo_epi16(words, _mm_setzero_si128());
  } else {
    sum = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums));
    for (int column = 1; column < width; ++column)
      sum =
          _mm_add_epi32(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 3 * column)));
  }
  const __m128i m = _mm_set1_epi32(static_cast<int>(reciprocal.wide));
  const __m128i even = _mm_srli_epi64(_mm_mul_epu32(sum, m), 32);
  const __m128i odd =
      _mm_and_si128(_mm_mul_epu32(_mm_srli_epi64(sum, 32), m), _mm_set_epi32(-1, 0, -1, 0));
  const __m128i quotients = _mm_or_si128(even, odd);
  const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(quotients, quotients), quotients);
  const auto value = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
  if (spare) std::memcpy(pixel, &value, 4);
  else std::memcpy(pixel, &value, 3);
}
#endif

// One result row from the rows of its box (sy0..sy1 of the source, not empty): the rows
// summed column by column into `sums`, then each result pixel's columns of those sums
// averaged. reciprocals[w] serves a box w columns wide when it is not 0 (see Resample).
template <typename Sum>
void ResampleRow(const Bitmap& source, Span rowSpan, const std::vector<Span>& columns,
                 const std::vector<Reciprocal>& reciprocals, Sum* sums, std::uint8_t* out) {
  const auto rowBytes = 3 * static_cast<std::size_t>(source.Width());
  AddRow<true>(source.Row(rowSpan.first), sums, rowBytes);
  for (int sy = rowSpan.first + 1; sy <= rowSpan.last; ++sy)
    AddRow<false>(source.Row(sy), sums, rowBytes);
  const int height = rowSpan.last - rowSpan.first + 1;
  const auto resultWidth = static_cast<int>(columns.size());
  for (int x = 0; x < resultWidth; ++x) {
    const Span columnSpan = columns[static_cast<std::size_t>(x)];
    std::uint8_t* pixel = out + 3 * x;
    if (columnSpan.first > columnSpan.last) {
      pixel[0] = pixel[1] = pixel[2] = 0;
      continue;
    }
    const int width = columnSpan.last - columnSpan.first + 1;
    const Reciprocal reciprocal = reciprocals[static_cast<std::size_t>(width)];
    const std::uint64_t m = reciprocal.wide;
#if defined(__SSE2__)
    if (m != 0 && width * height >= 2) {
      AverageBox(sums + 3 * columnSpan.first, width, reciprocal, pixel, x + 1 < resultWidth);
      continue;
    }
#endif
    std::uint64_t blue = 0, green = 0, red = 0;
    for (const Sum *p = sums + 3 * columnSpan.first, *end = sums + 3 * (columnSpan.last + 1);
         p < end; p += 3) {
      blue += p[0];
      green += p[1];
      red += p[2];
    }
    if (m != 0) {
      pixel[0] = static_cast<std::uint8_t>((blue * m) >> 32);
      pixel[1] = static_cast<std::uint8_t>((green * m) >> 32);
      pixel[2] = static_cast<std::uint8_t>((red * m) >> 32);
    } else {
      const auto count = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
      pixel[0] = static_cast<std::uint8_t>(blue / count);
      pixel[1] = static_cast<std::uint8_t>(green / count);
      pixel[2] = static_cast<std::uint8_t>(red / count);
    }
  }
}

// The box filter proper: every result pixel is the truncated average of its inclusive box.
// The boxes are summed in two passes: the rows of a result row's box added column by column
// into one row of sums, then each result pixel's columns of that row. The averages divide
// by multiplying with a reciprocal: with d the box's pixels and m = floor(2^32 / d) + 1, m d
// exceeds 2^32 by at most d, so (S m) >> 32 is S / d truncated for every sum S <= 255 d as
// long as 255 d^2 < 2^32, that is for boxes of up to 4103 pixels; larger boxes divide. The
// same holds with 2^16 for boxes of 2 to 16 pixels.
void Resample(const Bitmap& source, Bitmap& result, double ratio) {
  const std::vector<Span> columns = Spans(result.Width(), ratio, source.Width());
  const std::vector<Span> rows = Spans(result.Height(), ratio, source.Height());
  int widest = 1;
  for (const Span& span : columns) widest = std::max(widest, span.last - span.first + 1);
  // One spare sum: a box's last column is read four sums wide.
  const auto sumCount = 3 * static_cast<std::size_t>(source.Width()) + 1;
  std::vector<std::uint16_t> narrowSums;
  std::vector<std::uint32_t> wideSums;
  std::vector<Reciprocal> reciprocals(static_cast<std::size_t>(widest) + 1);
  constexpr std::int64_t kLargestReciprocalBox = 4103;
  for (int y = 0; y < result.Height(); ++y) {
    std::uint8_t* out = result.Row(y);
    const Span rowSpan = rows[static_cast<std::size_t>(y)];
    if (rowSpan.first > rowSpan.last) {
      std::fill(out, out + 3 * static_cast<std::size_t>(result.Width()), std::uint8_t{0});
      continue;
    }
    const std::int64_t height = rowSpan.last - rowSpan.first + 1;
    for (int w = 1; w <= widest; ++w) {
      const std::int64_t box = w * height;
      Reciprocal& reciprocal = reciprocals[static_cast<std::size_t>(w)];
      reciprocal.wide = box <= kLargestReciprocalBox
                            ? (std::uint64_t{1} << 32) / static_cast<std::uint64_t>(box) + 1
                            : 0;
      reciprocal.narrow =
          box >= 2 && box <= 16 ? static_cast<std::uint16_t>(65536 / box + 1) : std::uint16_t{0};
    }
    if (widest * height * 255 <= 0xffff) {
      narrowSums.resize(sumCount);
      ResampleRow(source, rowSpan, columns, reciprocals, narrowSums.data(), out);
    } else {
      wideSums.resize(sumCount);
      ResampleRow(source, rowSpan, columns, reciprocals, wideSums.data(), out);
    }
  }
}

}  // namespace

void ScaleBitmap(Bitmap& source, Bitmap& target, int targetWidth, int targetHeight) {
  bool indexed = source.Format() == PixelFormat::Indexed8;
  std::vector<platform::Rgb> palette = source.Palette();
  source.SetFormat(PixelFormat::Bgr24);

  int width = 0, height = 0;
  double ratio = 0;
  bool wanted = targetHeight != 0 ? targetHeight > 0 : targetWidth > 0;
  if (wanted && !source.Empty()) {
    if (targetHeight != 0) {
      ratio = static_cast<double>(source.Height() - 1) / targetHeight;
      height = targetHeight;
    } else {
      ratio = static_cast<double>(source.Width() - 1) / targetWidth;
      width = targetWidth;
    }
    // A one-pixel side gives no ratio: there is no sensible size for the other side.
    if (ratio <= 0) throw PictureError("picture too small to scale");
    double follows = (targetHeight != 0 ? source.Width() : source.Height()) / ratio;
    if (follows * (targetHeight != 0 ? height : width) > static_cast<double>(Bitmap::kMaxPixels)) {
      throw PictureError("scaled picture too large");
    }
    (targetHeight != 0 ? width : height) = Rounded(follows);
  }

  // Resampling writes every pixel of the result.
  Bitmap result = Bitmap::Unfilled(width, height);
  if (!result.Empty()) Resample(source, result, ratio);
  if (indexed) {
    // The toolkit maps the averaged colours onto the source's palette.
    target = Bitmap(0, 0, PixelFormat::Indexed8);
    target.SetPalette(palette);
    target.SetSize(width, height);
    platform::Canvas(target).Draw(0, 0, result);
  } else {
    target = std::move(result);
  }
}

void LoadScaled(std::string_view fileName, Bitmap& target, int targetWidth, bool cropCentre) {
  Bitmap work =
      NamesJpeg(fileName) ? toolkit::LoadJpegFile(fileName) : toolkit::LoadBmpFile(fileName);
  if (cropCentre) {
    int side = Rounded(work.Width() / 10.0 * 8);
    int offset = side / 8;
    platform::Canvas(work).CopyRect(platform::Rect::Sized(0, 0, side, side), work,
                                    platform::Rect::Sized(offset, offset, side, side));
    work.SetWidth(side);
    work.SetHeight(side);
    targetWidth = static_cast<int>(static_cast<std::int64_t>(targetWidth) * 8 / 10);
  }
  ScaleBitmap(work, target, targetWidth, 0);
}

void DrawMasked(int x, int y, Bitmap& picture, int maxColumns, double opacity,
                platform::Canvas& canvas) {
  int w = picture.Width() / 2;
  int h = picture.Height();
  if (w == 0 || h == 0) return;
  picture.SetFormat(PixelFormat::Bgr24);

  int columns = std::min(maxColumns, w);
  platform::Rect blended =
      platform::Rect::Sized(x, y, std::max(columns, 0), h).Intersect(canvas.ClipRect());
  if (blended.Empty()) return;
  Bitmap& target = canvas.Target();
  if (target.Format() != PixelFormat::Bgr24) {
    // An 8-bit target: blend on a 24-bit copy of the background and draw it back.
    Bitmap work(blended.Width(), blended.Height());
    platform::Canvas(work).DrawPart(0, 0, target,
                                    blended.Offset(canvas.OriginX(), canvas.OriginY()));
    platform::Canvas workCanvas(work);
    DrawMasked(x - blended.Left, y - blended.Top, picture, maxColumns, opacity, workCanvas);
    canvas.Draw(blended.Left, blended.Top, work);
    return;
  }
  const int count = blended.Width();
  const bool full = opacity == 1.0;
  // At full opacity the mask bytes are the weights as they stand (g = 256 - e = mask). Any
  // other opacity puts each row's mask through a table of weights 0..256 into a copy in the
  // same layout, as long as the weights fit a byte; the rare table that holds 256 beside 0
  // (an opacity just below 1, or above it) blends pixel by pixel.
  int weights[256];
  bool byteWeights = true;
  if (!full) {
    for (int m = 0; m < 256; ++m) {
      weights[m] = m == 255 ? 0 : std::clamp(Rounded(opacity * (256 - m)), 0, 256);
      byteWeights = byteWeights && weights[m] <= 255;
    }
  }
  const int rows = blended.Height();
  const std::uint8_t* colour = picture.Row(blended.Top - y) + 3 * (blended.Left - x);
  const std::uint8_t* mask = colour + 3 * w;
  BlendArea area{target.Row(blended.Top + canvas.OriginY()) + 3 * (blended.Left + canvas.OriginX()),
                 colour,
                 mask,
                 target.Stride(),
                 picture.Stride(),
                 picture.Stride(),
                 count,
                 rows};
  if (full) {
    Blend<WeightIs::Transparency>(area);
    return;
  }
  const auto rowBytes = 3 * static_cast<std::size_t>(count);
  if (!byteWeights) {
    for (int row = 0; row < rows; ++row) {
      std::uint8_t* out = area.out + row * area.outStride;
      const std::uint8_t* c = colour + row * area.colourStride;
      const std::uint8_t* m = mask + row * area.colourStride;
      for (std::size_t k = 0; k < rowBytes; ++k)
        out[k] = static_cast<std::uint8_t>(
            MixByte<WeightIs::Opacity>(out[k], c[k], weights[m[k / 3 * 3]]));
    }
    return;
  }
  std::vector<std::uint8_t> translated(rowBytes * static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const std::uint8_t* m = mask + row * area.colourStride;
    std::uint8_t* to = translated.data() + row * rowBytes;
    for (std::size_t k = 0; k < rowBytes; k += 3) to[k] = static_cast<std::uint8_t>(weights[m[k]]);
  }
  area.weight = translated.data();
  area.weightStride = rowBytes;
  Blend<WeightIs::Opacity>(area);
}

void Rotate180(Bitmap& bitmap) {
  bitmap.SetFormat(PixelFormat::Bgr24);
  int width = bitmap.Width(), height = bitmap.Height();
  for (int top = 0, bottom = height - 1; top <= bottom; ++top, --bottom) {
    std::uint8_t* a = bitmap.Row(top);
    std::uint8_t* b = bitmap.Row(bottom);
    // Pixel (x, top) swaps with (width - 1 - x, bottom); on the middle row only half of it.
    int count = top == bottom ? width / 2 : width;
    for (int x = 0; x < count; ++x) {
      std::uint8_t* p = a + 3 * x;
      std::uint8_t* q = b + 3 * (width - 1 - x);
      std::swap(p[0], q[0]);
      std::swap(p[1], q[1]);
      std::swap(p[2], q[2]);
    }
  }
}

}  // namespace ui
