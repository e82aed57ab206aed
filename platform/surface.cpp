/*
 * Keeps a 24-bit picture as padded rows of blue, green, red bytes and clips every write to it.
 * Every copy ends in Blit, which cuts the block to a clip rectangle and the surface in 64-bit
 * coordinates, so offsets added to int positions cannot overflow. A copy from a surface onto
 * itself goes through a temporary surface first. DrawContext shifts window coordinates by its
 * origin and hands the work to its target's Fill or Blit, passing its own clip.
 */
#include "platform/surface.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstring>

namespace platform {
namespace {

// Three bytes per pixel, rounded up to a multiple of four: width 5 gives 15, plus 3 is 18, masked
// down to 16.
std::size_t StrideFor(int width) { return (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3}; }

}  // namespace

// ---- Surface ----

bool Surface::Resize(int width, int height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  // An unchanged size keeps the existing buffer and pixels.
  if (width == width_ && height == height_) return true;
  // The product is taken in 64 bits, so it cannot overflow before the check; a refusal leaves
  // every member untouched.
  if (std::int64_t{width} * height > kMaxPixels) return false;
  std::size_t stride = StrideFor(width);
  std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height), 0);
  int keepRows = std::min(height, height_);
  std::size_t keepBytes = static_cast<std::size_t>(std::min(width, width_)) * 3;
  if (keepBytes == 0) keepRows = 0;  // an empty picture has no rows to copy from or to
  for (int y = 0; y < keepRows; ++y) {
    // Row still reads the old buffer here, because pixels_ is only replaced after the loop.
    std::memcpy(pixels.data() + stride * static_cast<std::size_t>(y), Row(y), keepBytes);
  }
  pixels_ = std::move(pixels);
  stride_ = stride;
  width_ = width;
  height_ = height;
  return true;
}

std::uint8_t* Surface::Row(int y) {
  assert(y >= 0 && y < height_);
  return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

const std::uint8_t* Surface::Row(int y) const {
  assert(y >= 0 && y < height_);
  return pixels_.data() + stride_ * static_cast<std::size_t>(y);
}

Rgb Surface::Pixel(int x, int y) const {
  if (!Bounds().Contains(x, y)) return Rgb{};
  const std::uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(x);
  // The bytes are stored as blue, green, red, so they are read back in reverse order.
  return Rgb{p[2], p[1], p[0]};
}

void Surface::SetPixel(int x, int y, Rgb colour) { Fill(Rect{x, y, x + 1, y + 1}, colour); }

void Surface::Fill(const Rect& area, Rgb colour) {
  Rect inside = area.Intersect(Bounds());
  if (inside.Empty()) return;
  for (int y = inside.Top; y < inside.Bottom; ++y) {
    std::uint8_t* p = Row(y) + 3 * static_cast<std::size_t>(inside.Left);
    for (int x = inside.Left; x < inside.Right; ++x, p += 3) {
      p[0] = colour.B;
      p[1] = colour.G;
      p[2] = colour.R;
    }
  }
}

void Surface::Copy(int x, int y, const Surface& source, const Rect& sourceArea) {
  Rect from = sourceArea.Intersect(source.Bounds());
  if (from.Empty()) return;
  // When sourceArea starts outside the source, the destination shifts by the part that was cut
  // off: a sourceArea.Left of -3, clipped to 0, moves the copy 3 pixels right.
  std::int64_t toX = std::int64_t{x} + (from.Left - sourceArea.Left);
  std::int64_t toY = std::int64_t{y} + (from.Top - sourceArea.Top);
  if (&source == this) {
    // The snapshot keeps an overlapping source and destination from reading pixels that the copy
    // has already overwritten.
    Surface copy(from.Width(), from.Height());  // overlapping copies read the old pixels
    copy.Copy(0, 0, source, from);
    Blit(toX, toY, copy.Row(0), copy.Stride(), copy.Width(), copy.Height(), Bounds());
    return;
  }
  Blit(toX, toY, source.Row(from.Top) + 3 * static_cast<std::size_t>(from.Left), source.Stride(),
       from.Width(), from.Height(), Bounds());
}

void Surface::CopyRows(int x, int y, const std::uint8_t* firstRow, std::size_t stride, int width,
                       int height) {
  Blit(x, y, firstRow, stride, width, height, Bounds());
}

void Surface::Blit(std::int64_t x, std::int64_t y, const std::uint8_t* firstRow, std::size_t stride,
                   int width, int height, const Rect& clip) {
  if (firstRow == nullptr || width <= 0 || height <= 0) return;
  Rect limit = clip.Intersect(Bounds());
  std::int64_t left = std::max<std::int64_t>(x, limit.Left);
  std::int64_t top = std::max<std::int64_t>(y, limit.Top);
  std::int64_t right = std::min<std::int64_t>(x + width, limit.Right);
  std::int64_t bottom = std::min<std::int64_t>(y + height, limit.Bottom);
  if (right <= left || bottom <= top) return;
  std::size_t bytes = static_cast<std::size_t>(right - left) * 3;
  for (std::int64_t row = top; row < bottom; ++row) {
    const std::uint8_t* from =
        firstRow + stride * static_cast<std::size_t>(row - y) + 3 * static_cast<std::size_t>(left - x);
    std::memmove(Row(static_cast<int>(row)) + 3 * static_cast<std::size_t>(left), from, bytes);
  }
}

// ---- DrawContext ----

Rect DrawContext::EffectiveClip() const {
  // Without a target nothing may be drawn, so the clip is empty.
  return Target ? Clip.Intersect(Target->Bounds()) : Rect{};
}

Rgb DrawContext::Pixel(int x, int y) const {
  if (!Target) return Rgb{};
  std::int64_t sx = std::int64_t{x} + OriginX, sy = std::int64_t{y} + OriginY;
  Rect clip = EffectiveClip();
  // The bounds test runs on the 64-bit position, so the cast to int below only sees values inside
  // the surface.
  if (sx < clip.Left || sx >= clip.Right || sy < clip.Top || sy >= clip.Bottom) return Rgb{};
  return Target->Pixel(static_cast<int>(sx), static_cast<int>(sy));
}

void DrawContext::SetPixel(int x, int y, Rgb colour) const {
  Fill(Rect::Sized(x, y, 1, 1), colour);
}

void DrawContext::Fill(const Rect& area, Rgb colour) const {
  if (!Target) return;
  // Shifts the area into surface coordinates and cuts it to the clip, which EffectiveClip has
  // already cut to the surface.
  Target->Fill(area.Offset(OriginX, OriginY).Intersect(EffectiveClip()), colour);
}

void DrawContext::Copy(int x, int y, const Surface& source, const Rect& sourceArea) const {
  if (!Target) return;
  Rect from = sourceArea.Intersect(source.Bounds());
  if (from.Empty()) return;
  std::int64_t toX = std::int64_t{x} + OriginX + (from.Left - sourceArea.Left);
  std::int64_t toY = std::int64_t{y} + OriginY + (from.Top - sourceArea.Top);
  if (&source == Target) {
    Surface copy(from.Width(), from.Height());
    copy.Copy(0, 0, source, from);
    // Blit intersects Clip with the surface itself, so the raw clip is enough here.
    Target->Blit(toX, toY, copy.Row(0), copy.Stride(), copy.Width(), copy.Height(), Clip);
    return;
  }
  Target->Blit(toX, toY, source.Row(from.Top) + 3 * static_cast<std::size_t>(from.Left),
               source.Stride(), from.Width(), from.Height(), Clip);
}

void DrawContext::CopyRows(int x, int y, const std::uint8_t* firstRow, std::size_t stride, int width,
                           int height) const {
  if (!Target) return;
  Target->Blit(std::int64_t{x} + OriginX, std::int64_t{y} + OriginY, firstRow, stride, width, height,
               Clip);
}

}  // namespace platform
