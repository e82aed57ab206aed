// Rectangles and colours: the plain values every drawing call passes, from the window system
// up to the skinned controls and the tools that draw the host installation.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

namespace platform {

// ---- Rectangles ----

// Rect holds a rectangle of whole pixels that includes its left and top edges and excludes
// its right and bottom edges, as the painting code reasons about them; one whose right is
// not beyond its left (or bottom beyond its top) is empty. Sizing and offsets saturate
// instead of overflowing, so a rectangle moved far off any bitmap stays far off rather than
// wrapping onto it.
struct Rect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  static constexpr Rect Sized(int left, int top, int width, int height) {
    return Rect{left, top, Saturated(std::int64_t{left} + width),
                Saturated(std::int64_t{top} + height)};
  }

  constexpr int Width() const { return Right - Left; }
  constexpr int Height() const { return Bottom - Top; }
  constexpr bool Empty() const { return Right <= Left || Bottom <= Top; }
  constexpr bool Contains(int x, int y) const {
    return x >= Left && x < Right && y >= Top && y < Bottom;
  }
  // The common part; empty when the two do not meet.
  constexpr Rect Intersect(const Rect& other) const {
    return Rect{std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
  }
  constexpr bool Meets(const Rect& other) const { return !Intersect(other).Empty(); }
  // The smallest rectangle holding both; an empty one adds nothing.
  constexpr Rect Union(const Rect& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return Rect{std::min(Left, other.Left), std::min(Top, other.Top), std::max(Right, other.Right),
                std::max(Bottom, other.Bottom)};
  }
  constexpr Rect Offset(int dx, int dy) const {
    return Rect{Saturated(std::int64_t{Left} + dx), Saturated(std::int64_t{Top} + dy),
                Saturated(std::int64_t{Right} + dx), Saturated(std::int64_t{Bottom} + dy)};
  }
  constexpr bool operator==(const Rect&) const = default;

 private:
  static constexpr int Saturated(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
  }
};

// ---- Colours ----

// Rgb holds one colour as its red, green and blue bytes. In 24-bit pixels the bytes lie in
// blue, green, red order; Rgb is the order-free value passed around by drawing calls.
struct Rgb {
  std::uint8_t R = 0;
  std::uint8_t G = 0;
  std::uint8_t B = 0;
  constexpr bool operator==(const Rgb&) const = default;
};

}  // namespace platform
