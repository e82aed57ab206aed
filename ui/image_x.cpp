#include "ui/image_x.h"

#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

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

// Blends `bytes` channel bytes of a row: out = (e c + (256 - e) out) >> 8 with each byte's
// weight e of 0..256. Weight 256 gives the colour, 0 the background and 1 the background one
// step down where the colour is darker, all by the one formula. Both products and their
// sum stay within 16 bits, so sixteen bytes are blended at once in 16-bit lanes wherever
// the compiler has vectors, and the rest one by one. Processors with AVX2 take a copy built
// for it, chosen once at load.
__attribute__((target_clones("avx2", "default"))) void BlendRow(std::uint8_t* out,
                                                                const std::uint8_t* colour,
                                                                const std::uint16_t* weight,
                                                                int bytes) {
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  using Words = std::uint16_t __attribute__((vector_size(32)));
  int k = 0;
  for (; k + 16 <= bytes; k += 16) {
    Bytes o8, c8;
    Words e;
    std::memcpy(&o8, out + k, sizeof o8);
    std::memcpy(&c8, colour + k, sizeof c8);
    std::memcpy(&e, weight + k, sizeof e);
    const Words o = __builtin_convertvector(o8, Words);
    const Words c = __builtin_convertvector(c8, Words);
    const Words blended = (e * c + (256 - e) * o) >> 8;
    const Bytes result = __builtin_convertvector(blended, Bytes);
    std::memcpy(out + k, &result, sizeof result);
  }
  for (; k < bytes; ++k) {
    const int e = weight[k];
    out[k] = static_cast<std::uint8_t>((e * colour[k] + (256 - e) * out[k]) >> 8);
  }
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

// The box filter proper: every result pixel is the truncated average of its inclusive box.
void Resample(const Bitmap& source, Bitmap& result, double ratio) {
  std::vector<Span> columns = Spans(result.Width(), ratio, source.Width());
  std::vector<Span> rows = Spans(result.Height(), ratio, source.Height());
  std::vector<std::uint64_t> sums(3 * static_cast<std::size_t>(result.Width()));
  for (int y = 0; y < result.Height(); ++y) {
    std::uint8_t* out = result.Row(y);
    Span rowSpan = rows[static_cast<std::size_t>(y)];
    if (rowSpan.first > rowSpan.last) {
      std::fill(out, out + 3 * static_cast<std::size_t>(result.Width()), std::uint8_t{0});
      continue;
    }
    for (int x = 0; x < result.Width(); ++x) {
      Span columnSpan = columns[static_cast<std::size_t>(x)];
      std::uint8_t* pixel = out + 3 * x;
      if (columnSpan.first > columnSpan.last) {
        pixel[0] = pixel[1] = pixel[2] = 0;
        continue;
      }
      std::uint64_t blue = 0, green = 0, red = 0;
      for (int sy = rowSpan.first; sy <= rowSpan.last; ++sy) {
        const std::uint8_t* p = source.Row(sy) + 3 * columnSpan.first;
        for (int sx = columnSpan.first; sx <= columnSpan.last; ++sx, p += 3) {
          blue += p[0];
          green += p[1];
          red += p[2];
        }
      }
      std::uint64_t count = static_cast<std::uint64_t>(columnSpan.last - columnSpan.first + 1) *
                            static_cast<std::uint64_t>(rowSpan.last - rowSpan.first + 1);
      pixel[0] = static_cast<std::uint8_t>(blue / count);
      pixel[1] = static_cast<std::uint8_t>(green / count);
      pixel[2] = static_cast<std::uint8_t>(red / count);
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

  Bitmap result(width, height, PixelFormat::Bgr24);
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

  // Weight of every mask byte, 0..256.
  int weights[256];
  for (int m = 0; m < 256; ++m) {
    if (opacity == 1.0) {
      weights[m] = 256 - m;
    } else {
      weights[m] = m == 255 ? 0 : std::clamp(Rounded(opacity * (256 - m)), 0, 256);
    }
  }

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
  // Each pixel's weight for its three channel bytes, one 8-byte store a pixel (the fourth
  // lane is overwritten by the next pixel, and the last one lands in the spare room).
  std::uint64_t triples[256];
  for (int m = 0; m < 256; ++m)
    triples[m] = 0x0001000100010001ull * static_cast<std::uint16_t>(weights[m]);
  std::vector<std::uint16_t> rowWeights(3 * static_cast<std::size_t>(count) + 1);
  for (int row = blended.Top; row < blended.Bottom; ++row) {
    const std::uint8_t* source = picture.Row(row - y);
    std::uint8_t* out = target.Row(row + canvas.OriginY()) + 3 * (blended.Left + canvas.OriginX());
    const std::uint8_t* colour = source + 3 * (blended.Left - x);
    const std::uint8_t* mask = source + 3 * (blended.Left - x + w);
    std::uint16_t* rowWeight = rowWeights.data();
    for (int i = 0; i < count; ++i)
      std::memcpy(rowWeight + 3 * i, &triples[mask[3 * i]], sizeof(std::uint64_t));
    BlendRow(out, colour, rowWeights.data(), 3 * count);
  }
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
