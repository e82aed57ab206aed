/*
 * Implements Bitmap's storage and conversions. Each picture is one heap block of Height() rows,
 * each StrideFor bytes long, and pixels are reached through Row. A size change builds a new block
 * and copies the shared part before swapping it in, so a refused size throws before any member
 * changes. SetFormat builds a converted bitmap through SetSize and moves it over this one.
 */
#include "platform/bitmap.h"

#include "platform/picture_error.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <unordered_map>

namespace platform {

Bitmap::Bitmap(int width, int height, PixelFormat format) : format_(format) {
  SetSize(width, height);
}

Bitmap::Bitmap(const Bitmap& other)
    : width_(other.width_),
      height_(other.height_),
      format_(other.format_),
      stride_(other.stride_),
      palette_(other.palette_) {
  // A zero-sized source has no block to copy, so the copy keeps a null pixel pointer, as a default
  // bitmap does.
  const std::size_t bytes = stride_ * static_cast<std::size_t>(height_);
  if (bytes == 0) return;
  pixels_.reset(new std::uint8_t[bytes]);
  std::memcpy(pixels_.get(), other.pixels_.get(), bytes);
}

Bitmap& Bitmap::operator=(const Bitmap& other) {
  // Copies into a temporary and then move-assigns it, so a failed allocation leaves this bitmap
  // unchanged.
  if (this != &other) *this = Bitmap(other);
  return *this;
}

Bitmap Bitmap::Unfilled(int width, int height, PixelFormat format) {
  Bitmap bitmap(0, 0, format);
  width = std::max(width, 0);
  height = std::max(height, 0);
  // The product is taken in 64 bits so width times height cannot overflow before the comparison.
  if (static_cast<std::int64_t>(width) * height > kMaxPixels) {
    throw PictureError("picture too large: " + std::to_string(width) + " by " +
                       std::to_string(height));
  }
  bitmap.stride_ = StrideFor(width, format);
  bitmap.pixels_.reset(new std::uint8_t[bitmap.stride_ * static_cast<std::size_t>(height)]);
  bitmap.width_ = width;
  bitmap.height_ = height;
  const std::size_t used = static_cast<std::size_t>(width) * bitmap.BytesPerPixel();
  // Only the padding is cleared: width 5 in Bgr24 uses 15 bytes of a 16-byte stride, so one byte
  // per row is zeroed.
  for (int y = 0; y < height && used < bitmap.stride_; ++y)
    std::memset(bitmap.Row(y) + used, 0, bitmap.stride_ - used);
  return bitmap;
}

std::size_t Bitmap::StrideFor(int width, PixelFormat format) {
  std::size_t bytes = static_cast<std::size_t>(width) * (format == PixelFormat::Bgr24 ? 3 : 1);
  // Rounds up to a multiple of four: 5 pixels of Bgr24 are 15 bytes, stored in 16.
  return (bytes + 3) & ~std::size_t{3};
}

void Bitmap::SetSize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  if (static_cast<std::int64_t>(width) * height > kMaxPixels) {
    throw PictureError("picture too large: " + std::to_string(width) + " by " +
                       std::to_string(height));
  }
  // Nothing has changed yet, so an exception here leaves the old picture intact. The () below
  // zero-fills the new block, which is what makes new pixels black.
  std::size_t stride = StrideFor(width, format_);
  std::unique_ptr<std::uint8_t[]> pixels(
      new std::uint8_t[stride * static_cast<std::size_t>(height)]());
  int keepRows = std::min(height, height_);
  std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * BytesPerPixel();
  // keepBytes is 0 when either width is 0, which also skips reading an old block that may be null.
  for (int y = 0; keepBytes > 0 && y < keepRows; ++y) {
    std::memcpy(pixels.get() + stride * static_cast<std::size_t>(y), Row(y), keepBytes);
  }
  pixels_ = std::move(pixels);
  stride_ = stride;
  width_ = width;
  height_ = height;
}

void Bitmap::SetPalette(std::vector<Rgb> palette) {
  if (palette.size() > 256) palette.resize(256);
  palette_ = std::move(palette);
}

std::uint8_t Bitmap::NearestIndex(Rgb colour) const {
  int best = 0;
  int bestDistance = 1 << 30;
  for (std::size_t i = 0; i < palette_.size(); ++i) {
    // Squared RGB distance. The strict comparison keeps the lowest index on ties, and an exact
    // match ends the search.
    int dr = palette_[i].R - colour.R, dg = palette_[i].G - colour.G, db = palette_[i].B - colour.B;
    int distance = dr * dr + dg * dg + db * db;
    if (distance < bestDistance) {
      bestDistance = distance;
      best = static_cast<int>(i);
      if (distance == 0) break;
    }
  }
  return static_cast<std::uint8_t>(best);
}

void Bitmap::SetFormat(PixelFormat format) {
  if (format == format_) return;
  Bitmap converted;
  converted.format_ = format;
  converted.SetSize(width_, height_);
  if (format == PixelFormat::Bgr24) {
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = Row(y);
      std::uint8_t* to = converted.Row(y);
      for (int x = 0; x < width_; ++x) {
        Rgb c = PaletteColour(from[x]);
        to[3 * x] = c.B;
        to[3 * x + 1] = c.G;
        to[3 * x + 2] = c.R;
      }
    }
  } else {
    if (palette_.empty()) palette_ = DefaultPalette();
    converted.palette_ = palette_;
    // Caches the chosen index per packed 24-bit colour, so the palette is searched once for each
    // distinct colour.
    std::unordered_map<std::uint32_t, std::uint8_t> known;
    for (int y = 0; y < height_; ++y) {
      const std::uint8_t* from = Row(y);
      std::uint8_t* to = converted.Row(y);
      for (int x = 0; x < width_; ++x) {
        Rgb c{from[3 * x + 2], from[3 * x + 1], from[3 * x]};
        std::uint32_t key = (std::uint32_t{c.R} << 16) | (std::uint32_t{c.G} << 8) | c.B;
        auto found = known.find(key);
        if (found == known.end()) found = known.emplace(key, NearestIndex(c)).first;
        to[x] = found->second;
      }
    }
  }
  // Both directions keep the palette, so a picture made 24-bit still carries it.
  converted.palette_ = palette_;
  *this = std::move(converted);
}

Rgb Bitmap::Pixel(int x, int y) const {
  if (!Bounds().Contains(x, y)) return Rgb{};
  const std::uint8_t* row = Row(y);
  if (format_ == PixelFormat::Indexed8) return PaletteColour(row[x]);
  const std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
  // The stored bytes are blue, green, red, so they are reversed into the Rgb.
  return Rgb{p[2], p[1], p[0]};
}

std::uint8_t* Bitmap::Row(int y) {
  // Checked only in builds with asserts, so callers must keep y in range themselves.
  assert(y >= 0 && y < height_);
  return pixels_.get() + stride_ * static_cast<std::size_t>(y);
}

const std::uint8_t* Bitmap::Row(int y) const {
  assert(y >= 0 && y < height_);
  return pixels_.get() + stride_ * static_cast<std::size_t>(y);
}

std::vector<Rgb> DefaultPalette() {
  std::vector<Rgb> palette;
  palette.reserve(256);
  // 216 cube colours with components 0, 51, ..., 255, then 40 greys, for 256 entries in all.
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        palette.push_back(Rgb{static_cast<std::uint8_t>(r * 51), static_cast<std::uint8_t>(g * 51),
                              static_cast<std::uint8_t>(b * 51)});
  for (int i = 0; i < 40; ++i) {
    // Spreads 40 greys from 0 to 255, rounded: i = 1 gives 275 / 39 = 7, and i = 39 gives 255.
    auto v = static_cast<std::uint8_t>((i * 255 + 20) / 39);
    palette.push_back(Rgb{v, v, v});
  }
  return palette;
}

}  // namespace platform
