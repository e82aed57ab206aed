/*
 * Implements Canvas drawing. Each call turns canvas coordinates into bitmap ones by adding the
 * origin, cuts the result to Clip() and writes rows of the target directly. Coordinates are summed
 * in 64 bits so an origin near the int limits cannot overflow. Every unstretched copy ends in
 * Blit, which first copies its source aside when the source is the target. Stretched copies and
 * lines write one pixel at a time through Put, which maps colours to the nearest palette entry on
 * 8-bit targets.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Adds the origin to a coordinate, clamping to the int range so that a far-off position stays far
// off instead of wrapping.
int Shifted(int value, int by) {
  return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{value} + by, INT_MIN, INT_MAX));
}

// The remainder in [0, m) even for negative a: FloorMod(-3, 5) is 2, where -3 % 5 is -3.
int FloorMod(int a, int m) { return ((a % m) + m) % m; }

}  // namespace

// ---- Pixels ----

void Canvas::Put(std::uint8_t* row, int x, Rgb colour) {
  // A palette search per pixel; FillRect looks the index up once for the whole area instead.
  if (target_->Format() == PixelFormat::Indexed8) {
    row[x] = target_->NearestIndex(colour);
  } else {
    std::uint8_t* p = row + 3 * static_cast<std::size_t>(x);
    p[0] = colour.B;
    p[1] = colour.G;
    p[2] = colour.R;
  }
}

Rgb Canvas::Pixel(int x, int y) const {
  std::int64_t bx = std::int64_t{x} + originX_, by = std::int64_t{y} + originY_;
  Rect clip = Clip();
  if (bx < clip.Left || bx >= clip.Right || by < clip.Top || by >= clip.Bottom) return Rgb{};
  return target_->Pixel(static_cast<int>(bx), static_cast<int>(by));
}

void Canvas::SetPixel(int x, int y, Rgb colour) {
  std::int64_t bx = std::int64_t{x} + originX_, by = std::int64_t{y} + originY_;
  Rect clip = Clip();
  if (bx < clip.Left || bx >= clip.Right || by < clip.Top || by >= clip.Bottom) return;
  Put(target_->Row(static_cast<int>(by)), static_cast<int>(bx), colour);
}

// ---- Areas ----

void Canvas::FillRect(const Rect& area, Rgb colour) {
  // Offsetting before clipping puts box in bitmap coordinates, so its rows and columns index the
  // target directly.
  Rect box = area.Offset(originX_, originY_).Intersect(Clip());
  if (box.Empty()) return;
  if (target_->Format() == PixelFormat::Indexed8) {
    std::uint8_t index = target_->NearestIndex(colour);
    for (int y = box.Top; y < box.Bottom; ++y)
      std::memset(target_->Row(y) + box.Left, index, box.Width());
    return;
  }
  // Sixteen pixels of the colour, a whole number of three-byte pixels, copied along each
  // row in blocks the compiler writes with a few vector stores.
  std::uint8_t pattern[48];
  for (std::size_t k = 0; k < sizeof pattern; k += 3) {
    pattern[k] = colour.B;
    pattern[k + 1] = colour.G;
    pattern[k + 2] = colour.R;
  }
  const std::size_t rowBytes = 3 * static_cast<std::size_t>(box.Width());
  for (int y = box.Top; y < box.Bottom; ++y) {
    std::uint8_t* p = target_->Row(y) + 3 * static_cast<std::size_t>(box.Left);
    std::size_t left = rowBytes;
    for (; left >= sizeof pattern; left -= sizeof pattern, p += sizeof pattern)
      std::memcpy(p, pattern, sizeof pattern);
    // The rest is shorter than the pattern and a multiple of three bytes, so it ends on a whole
    // pixel: 20 pixels are 60 bytes, one 48-byte block and then 12.
    std::memcpy(p, pattern, left);
  }
}

void Canvas::Draw(int x, int y, const Bitmap& picture) {
  DrawPart(x, y, picture, picture.Bounds());
}

void Canvas::DrawPart(int x, int y, const Bitmap& picture, const Rect& part) {
  // Trimming the part moves the landing spot by as much as was cut: a part starting at x = -2
  // lands its first real column two pixels right of x.
  Rect from = part.Intersect(picture.Bounds());
  if (from.Empty()) return;
  Blit(std::int64_t{x} + originX_ + (std::int64_t{from.Left} - part.Left),
       std::int64_t{y} + originY_ + (std::int64_t{from.Top} - part.Top), picture, from, Clip());
}

void Canvas::CopyRect(const Rect& destination, const Bitmap& source, const Rect& sourceArea) {
  if (destination.Empty() || sourceArea.Empty()) return;
  std::int64_t dw = std::int64_t{destination.Right} - destination.Left;
  std::int64_t dh = std::int64_t{destination.Bottom} - destination.Top;
  std::int64_t sw = std::int64_t{sourceArea.Right} - sourceArea.Left;
  std::int64_t sh = std::int64_t{sourceArea.Bottom} - sourceArea.Top;
  // Equal sizes need no stretching and take the unstretched path.
  if (dw == sw && dh == sh) {
    DrawPart(destination.Left, destination.Top, source, sourceArea);
    return;
  }
  if (&source == target_) {
    // Stretching within one bitmap: take the source part first so overlaps read old pixels.
    Rect part = sourceArea.Intersect(source.Bounds());
    if (part.Empty()) return;
    Bitmap copy(part.Width(), part.Height(), source.Format());
    copy.SetPalette(source.Palette());
    Canvas(copy).DrawPart(0, 0, source, part);
    // The area is shifted into the copy's coordinates. Source pixels that lay outside the picture
    // fall outside the copy too and are still skipped.
    CopyRect(destination, copy, sourceArea.Offset(-part.Left, -part.Top));
    return;
  }
  Rect clip = Clip();
  std::int64_t left = std::int64_t{destination.Left} + originX_;
  std::int64_t top = std::int64_t{destination.Top} + originY_;
  // The destination rectangle cut to the clip, in bitmap coordinates; only these pixels are mapped
  // back to the source.
  std::int64_t boxLeft = std::max<std::int64_t>(left, clip.Left),
               boxRight = std::min<std::int64_t>(left + dw, clip.Right);
  std::int64_t boxTop = std::max<std::int64_t>(top, clip.Top),
               boxBottom = std::min<std::int64_t>(top + dh, clip.Bottom);
  for (std::int64_t y = boxTop; y < boxBottom; ++y) {
    // Nearest pixel by truncation: stretching 2 source rows over 4 gives rows 0, 0, 1, 1.
    std::int64_t sy = sourceArea.Top + (y - top) * sh / dh;
    if (sy < 0 || sy >= source.Height()) continue;
    std::uint8_t* to = target_->Row(static_cast<int>(y));
    for (std::int64_t x = boxLeft; x < boxRight; ++x) {
      std::int64_t sx = sourceArea.Left + (x - left) * sw / dw;
      if (sx < 0 || sx >= source.Width()) continue;
      Put(to, static_cast<int>(x), source.Pixel(static_cast<int>(sx), static_cast<int>(sy)));
    }
  }
}

void Canvas::StretchDraw(const Rect& destination, const Bitmap& source) {
  CopyRect(destination, source, source.Bounds());
}

void Canvas::Tile(const Rect& area, const Bitmap& picture, int offsetY) {
  Rect box = area.Offset(originX_, originY_).Intersect(Clip());
  if (box.Empty() || picture.Empty()) return;
  int w = picture.Width(), h = picture.Height();
  // Steps back to the tile boundary at or above box.Top in bitmap coordinates: with h = 10, Top =
  // 23 and offsetY = 0, the first tile starts at 20 and its top is clipped away.
  int startY = box.Top - FloorMod(box.Top + offsetY, h);
  int startX = box.Left - FloorMod(box.Left, w);
  for (int ty = startY; ty < box.Bottom; ty += h) {
    // Passing box as the clip keeps the tiles inside the area as well as inside the canvas clip.
    for (int tx = startX; tx < box.Right; tx += w) Blit(tx, ty, picture, picture.Bounds(), box);
  }
}

void Canvas::Blit(std::int64_t x, std::int64_t y, const Bitmap& source, const Rect& from,
                  const Rect& clip) {
  if (from.Empty()) return;
  if (&source == target_) {
    // Copying within one bitmap: take the source part first so overlaps read old pixels.
    Bitmap copy(from.Width(), from.Height(), source.Format());
    copy.SetPalette(source.Palette());
    std::size_t bytes = static_cast<std::size_t>(from.Width()) * source.BytesPerPixel();
    for (int row = 0; row < from.Height(); ++row)
      std::memcpy(
          copy.Row(row),
          source.Row(from.Top + row) + static_cast<std::size_t>(from.Left) * source.BytesPerPixel(),
          bytes);
    // The copy is not the target, so this call does not recurse again.
    Blit(x, y, copy, copy.Bounds(), clip);
    return;
  }
  std::int64_t left = std::max<std::int64_t>(x, clip.Left),
               right = std::min<std::int64_t>(x + from.Width(), clip.Right);
  std::int64_t top = std::max<std::int64_t>(y, clip.Top),
               bottom = std::min<std::int64_t>(y + from.Height(), clip.Bottom);
  if (right <= left || bottom <= top) return;
  // With both bitmaps 24-bit, each clipped row is one memcpy. If either side is 8-bit, the copy
  // goes pixel by pixel through the palette.
  bool plain = source.Format() == PixelFormat::Bgr24 && target_->Format() == PixelFormat::Bgr24;
  for (std::int64_t row = top; row < bottom; ++row) {
    // The source row for this bitmap row, found from how far the row lies below the landing point
    // y.
    auto sy = static_cast<int>(from.Top + (row - y));
    std::uint8_t* to = target_->Row(static_cast<int>(row));
    if (plain) {
      const std::uint8_t* in =
          source.Row(sy) + 3 * static_cast<std::size_t>(from.Left + (left - x));
      std::memcpy(to + 3 * static_cast<std::size_t>(left), in,
                  static_cast<std::size_t>(3 * (right - left)));
      continue;
    }
    for (std::int64_t column = left; column < right; ++column)
      Put(to, static_cast<int>(column),
          source.Pixel(static_cast<int>(from.Left + (column - x)), sy));
  }
}

// ---- Lines ----

void Canvas::Line(int x0, int y0, int x1, int y1, Rgb colour) {
  Rect clip = Clip();
  if (clip.Empty()) return;
  std::int64_t dx = std::int64_t{x1} - x0, dy = std::int64_t{y1} - y0;
  std::int64_t adx = std::llabs(dx), ady = std::llabs(dy);
  std::int64_t steps = std::max(adx, ady);
  // Equal ends draw nothing, which fits the end point being left out.
  if (steps == 0) return;
  bool xMajor = adx >= ady;
  std::int64_t startX = std::int64_t{x0} + originX_, startY = std::int64_t{y0} + originY_;
  std::int64_t majorStart = xMajor ? startX : startY;
  std::int64_t majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  std::int64_t majorLow = xMajor ? clip.Left : clip.Top,
               majorHigh = xMajor ? clip.Right : clip.Bottom;
  std::int64_t minorLow = xMajor ? clip.Top : clip.Left,
               minorHigh = xMajor ? clip.Bottom : clip.Right;
  // Only the steps whose major coordinate lies inside the clip are walked, so a line
  // reaching far outside costs no more than one across the clip.
  std::int64_t from = 0, to = steps;  // steps i in [from, to)
  // Solves major = majorStart + majorStep * i for the clip's major range: a start at -100 stepping
  // right into a clip from 0 to 50 walks i from 100 to 150, capped at steps.
  if (majorStep > 0) {
    from = std::max<std::int64_t>(from, majorLow - majorStart);
    to = std::min<std::int64_t>(to, majorHigh - majorStart);
  } else {
    // Stepping backwards, major lies in [majorLow, majorHigh) when i is at least majorStart -
    // (majorHigh - 1) and at most majorStart - majorLow.
    from = std::max<std::int64_t>(from, majorStart - (majorHigh - 1));
    to = std::min<std::int64_t>(to, majorStart - majorLow + 1);
  }
  std::int64_t minorStart = xMajor ? startY : startX;
  std::int64_t minorDelta = xMajor ? dy : dx;
  for (std::int64_t i = from; i < to; ++i) {
    // The minor formula below is i times |minorDelta| divided by steps, rounded half up: with
    // steps 4 and |minorDelta| 1, i = 1 gives 0 and i = 2 gives 1.
    std::int64_t major = majorStart + majorStep * i;
    // The minor coordinate nearest to the exact line, halves rounded away from the start.
    std::int64_t minor = minorStart + (minorDelta >= 0 ? 1 : -1) *
                                          ((2 * i * std::llabs(minorDelta) + steps) / (2 * steps));
    // Only the major range was clipped above, so the minor coordinate is checked at each step.
    if (minor < minorLow || minor >= minorHigh) continue;
    int px = static_cast<int>(xMajor ? major : minor),
        py = static_cast<int>(xMajor ? minor : major);
    Put(target_->Row(py), px, colour);
  }
}

void Canvas::Bevel(const Rect& area, Rgb light, Rgb dark) {
  if (area.Empty()) return;
  // The light strips are drawn first, so the dark bottom and right strips take the top-right and
  // bottom-left corner pixels. FillRect clips each strip.
  FillRect(Rect{area.Left, area.Top, area.Right, area.Top + 1}, light);
  FillRect(Rect{area.Left, area.Top, area.Left + 1, area.Bottom}, light);
  FillRect(Rect{area.Left, area.Bottom - 1, area.Right, area.Bottom}, dark);
  FillRect(Rect{area.Right - 1, area.Top, area.Right, area.Bottom}, dark);
}

// ---- Text ----

FontFace& Canvas::Face() const { return FontFace::Find(font_.Name, font_.Size, font_.Bold); }

void Canvas::TextOut(int x, int y, std::string_view text) {
  if (Empty()) return;
  // Draw takes int coordinates, so the origin is added with clamping rather than in 64 bits.
  Face().Draw(*target_, Shifted(x, originX_), Shifted(y, originY_), text, font_.Colour, Clip());
}

int Canvas::TextWidth(std::string_view text) const { return Face().TextWidth(text); }

// The text is ignored, because every line has the face's height.
int Canvas::TextHeight(std::string_view) const { return Face().Height(); }

}  // namespace platform
