// Small pictures for the bitmap, canvas and picture tests.
#pragma once

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/geometry.h"

#include <algorithm>
#include <cstdint>

namespace samples {

inline constexpr platform::Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255},
    kWhite{255, 255, 255}, kBlack{0, 0, 0};

// A 24-bit picture whose every pixel differs: red grows to the right, green downwards.
inline platform::Bitmap Gradient(int width, int height) {
  platform::Bitmap b(width, height);
  platform::Canvas c(b);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      c.SetPixel(x, y,
                 platform::Rgb{static_cast<std::uint8_t>(x * 255 / std::max(width - 1, 1)),
                               static_cast<std::uint8_t>(y * 255 / std::max(height - 1, 1)),
                               static_cast<std::uint8_t>((x * 7 + y * 13) % 256)});
  return b;
}

}  // namespace samples
