/*
 * Draws the tools' pictures with cairo and converts between cairo's premultiplied ARGB32 surfaces
 * and 24-bit bitmaps, whose rows hold blue, green and red bytes. Colours travel as CairoColour on
 * a fractional 0..255 scale. They are divided by 255 when handed to cairo, or rounded by Byte when
 * a texture writes pixels. Every texture goes through Texture, which asks a per-pixel function
 * built from Hash, Noise and Fractal for a colour. A surface must be flushed before its pixels are
 * read directly and marked dirty after they are written.
 */
#include "tools/art.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace art {

CairoImage NewImage(int width, int height) {
  return CairoImage(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height),
                    cairo_surface_destroy);
}

Pen PenOn(const CairoImage& surface) { return Pen(cairo_create(surface.get()), cairo_destroy); }

// Splits 0xRRGGBB into byte-scale channels; for example, 0x804020 gives r 128, g 64 and b 32.
CairoColour Hex(std::uint32_t rgb, double alpha) {
  return CairoColour{static_cast<double>((rgb >> 16) & 0xFF),
                     static_cast<double>((rgb >> 8) & 0xFF), static_cast<double>(rgb & 0xFF),
                     alpha};
}

void Use(cairo_t* cr, CairoColour c) {
  cairo_set_source_rgba(cr, c.r / 255, c.g / 255, c.b / 255, c.a);
}

CairoColour Mix(CairoColour a, CairoColour b, double t) {
  return CairoColour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                     a.a + (b.a - a.a) * t};
}

// A factor up to 1 scales the channels toward black. Above 1, the colour is mixed toward white by
// factor - 1, capped at 1, so 1.3 moves it 30% of the way and 2 or more gives white. Alpha is
// kept.
CairoColour Shade(CairoColour c, double factor) {
  if (factor <= 1) return CairoColour{c.r * factor, c.g * factor, c.b * factor, c.a};
  double t = std::min(factor - 1, 1.0);
  return Mix(c, CairoColour{255, 255, 255, c.a}, t);
}

namespace {

// Pixel (x, y) of an ARGB32 surface: alpha and the premultiplied colour.
struct Premultiplied {
  int a, r, g, b;
};

// Reads the pixel as one native-endian 32-bit word, the way cairo stores ARGB32, so alpha is
// always the top byte.
Premultiplied At(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  int stride = cairo_image_surface_get_stride(s);
  std::uint32_t v = *reinterpret_cast<const std::uint32_t*>(
      data + static_cast<std::ptrdiff_t>(y) * stride + 4 * x);
  return Premultiplied{static_cast<int>(v >> 24), static_cast<int>((v >> 16) & 0xFF),
                       static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
}

// Divides the premultiplied channel back by alpha, with rounding: c 64 at a 128 gives (16320 + 64)
// / 128 = 128. Transparent pixels give 0, and the result is capped at 255.
std::uint8_t Unpremultiply(int c, int a) {
  return a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (c * 255 + a / 2) / a));
}

// Rounding and clamping let texture functions overshoot 0..255 with their fine noise.
std::uint8_t Byte(double v) {
  return static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L));
}

}  // namespace

platform::Bitmap Plain(const CairoImage& surface) {
  cairo_surface_flush(surface.get());
  int w = cairo_image_surface_get_width(surface.get()),
      h = cairo_image_surface_get_height(surface.get());
  platform::Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      Premultiplied p = At(surface.get(), x, y);
      // Alpha is dropped, so an uncovered pixel comes out black.
      row[3 * x] = Unpremultiply(p.b, p.a);
      row[3 * x + 1] = Unpremultiply(p.g, p.a);
      row[3 * x + 2] = Unpremultiply(p.r, p.a);
    }
  }
  return out;
}

platform::Bitmap Masked(const CairoImage& surface) {
  // The colour half is the plain picture; the mask half is white where it is transparent.
  platform::Bitmap colour = Plain(surface);
  const int w = colour.Width(), h = colour.Height();
  platform::Bitmap out(2 * w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = out.Row(y);
    std::memcpy(row, colour.Row(y), static_cast<std::size_t>(3 * w));
    for (int x = 0; x < w; ++x) {
      // Alpha is read from the surface again because Plain discarded it.
      auto mask = static_cast<std::uint8_t>(255 - At(surface.get(), x, y).a);
      row[3 * (w + x)] = row[3 * (w + x) + 1] = row[3 * (w + x) + 2] = mask;
    }
  }
  return out;
}

platform::Bitmap Keyed(const CairoImage& surface, platform::Rgb key, platform::Rgb edge) {
  cairo_surface_flush(surface.get());
  int w = cairo_image_surface_get_width(surface.get()),
      h = cairo_image_surface_get_height(surface.get());
  platform::Bitmap out(w, h);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = out.Row(y);
    for (int x = 0; x < w; ++x) {
      Premultiplied p = At(surface.get(), x, y);
      platform::Rgb c = key;
      // Pixels with zero alpha are the ones nothing touched, and they get the key exactly.
      if (p.a > 0) {
        int rest = 255 - p.a;
        // Composites the premultiplied colour over `edge`, rounded. At alpha 128, red 100 over an
        // edge red of 192 gives 100 + (192*127 + 127)/255 = 100 + 96 = 196. Premultiplied channels
        // never exceed alpha, so the sum stays within 255. An opaque pixel keeps its own colour.
        c = platform::Rgb{static_cast<std::uint8_t>(p.r + (edge.R * rest + 127) / 255),
                          static_cast<std::uint8_t>(p.g + (edge.G * rest + 127) / 255),
                          static_cast<std::uint8_t>(p.b + (edge.B * rest + 127) / 255)};
        if (c == key) c.G = 1;  // never the key by accident
      }
      row[3 * x] = c.B, row[3 * x + 1] = c.G, row[3 * x + 2] = c.R;
    }
  }
  return out;
}

CairoImage FromBitmap(const platform::Bitmap& bitmap) {
  // The loop reads three bytes per pixel, blue first. The format is set on a copy, so the caller's
  // bitmap is left unchanged.
  platform::Bitmap copy = bitmap;
  copy.SetFormat(platform::PixelFormat::Bgr24);
  CairoImage s = NewImage(copy.Width(), copy.Height());
  unsigned char* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < copy.Height(); ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* in = copy.Row(y);
    for (int x = 0; x < copy.Width(); ++x) {
      // Alpha is forced to 255, so the colours need no premultiplying.
      out[x] = 0xFF000000u | (std::uint32_t{in[3 * x + 2]} << 16) |
               (std::uint32_t{in[3 * x + 1]} << 8) | in[3 * x];
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

CairoImage FromMasked(const platform::Bitmap& bitmap) {
  // The colour half is the left `w` columns. The surface is at least 1 by 1, so a bitmap narrower
  // than two pixels still yields an image, with no pixels written.
  int w = bitmap.Width() / 2, h = bitmap.Height();
  CairoImage s = NewImage(std::max(w, 1), std::max(h, 1));
  unsigned char* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < h; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    const std::uint8_t* in = bitmap.Row(y);
    for (int x = 0; x < w; ++x) {
      // Turns the mask back into alpha (mask 0 is opaque) and premultiplies each colour by it with
      // rounding, as ARGB32 requires.
      std::uint32_t a = 255u - in[3 * (w + x)];
      auto pm = [a](std::uint8_t c) { return (c * a + 127) / 255; };
      out[x] = (a << 24) | (pm(in[3 * x + 2]) << 16) | (pm(in[3 * x + 1]) << 8) | pm(in[3 * x]);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

// ---- Noise ----

double Hash(int x, int y, std::uint32_t seed) {
  // The same seed and coordinates always give the same value.
  std::uint32_t h = seed * 0x9E3779B1u ^ static_cast<std::uint32_t>(x) * 0x85EBCA77u ^
                    static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  // The low 24 bits over 2^24 give a value from 0 up to, but not including, 1.
  return (h & 0xFFFFFF) / static_cast<double>(0x1000000);
}

double Noise(double x, double y, int period, std::uint32_t seed) {
  double fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  double tx = x - fx, ty = y - fy;
  // Smoothstep (3t² - 2t³), so the blend has no creases at lattice lines.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  // Lattice coordinates are taken modulo period, negatives included, so the noise repeats every
  // `period` units. With period 64, x = 63.5 and x = -0.5 both blend lattice columns 63 and 0 at t
  // 0.5.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  double a = Hash(wrap(ix), wrap(iy), seed), b = Hash(wrap(ix + 1), wrap(iy), seed);
  double c = Hash(wrap(ix), wrap(iy + 1), seed), d = Hash(wrap(ix + 1), wrap(iy + 1), seed);
  return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

double Fractal(double x, double y, int period, int octaves, std::uint32_t seed) {
  // The octave weights run 0.5, 0.25, and so on. Dividing by their total keeps the result in 0..1.
  double sum = 0, weight = 0.5, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, period, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
    total += weight;
    // Doubling the period with the coordinates keeps every octave tileable over the same span.
    // Each octave's seed is offset by 101 per octave.
    x *= 2, y *= 2, period *= 2, weight *= 0.5;
  }
  return sum / total;
}

CairoImage Texture(int width, int height, const std::function<CairoColour(int, int)>& colourAt) {
  CairoImage s = NewImage(width, height);
  unsigned char* data = cairo_image_surface_get_data(s.get());
  int stride = cairo_image_surface_get_stride(s.get());
  for (int y = 0; y < height; ++y) {
    auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      CairoColour c = colourAt(x, y);
      // The function's alpha is ignored, so every texture is opaque.
      out[x] = 0xFF000000u | (std::uint32_t{Byte(c.r)} << 16) | (std::uint32_t{Byte(c.g)} << 8) |
               Byte(c.b);
    }
  }
  cairo_surface_mark_dirty(s.get());
  return s;
}

CairoImage Granite(int width, int height, CairoColour base, CairoColour speckA, CairoColour speckB,
                   std::uint32_t seed) {
  // Stone is a mosaic of crystals: every pixel takes the grain of the nearest of a scatter of
  // points (one per small cell), each grain a tone of the base or one of the speck colours,
  // with soft clouds over the whole and a darker seam where two grains meet.
  const double grain = 5.0;
  // With cloud period 64, the clouds repeat only every 64 × 180 = 11520 pixels.
  double cloudScale = 1.0 / 180.0;
  return Texture(width, height, [=](int x, int y) {
    // Each grain-sized cell holds one point jittered inside it by hashes, so the nearest point
    // lies in this cell or one of its eight neighbours.
    int gx = static_cast<int>(std::floor(x / grain)), gy = static_cast<int>(std::floor(y / grain));
    double nearest = 1e9, second = 1e9;
    int cellX = 0, cellY = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        int cx = gx + dx, cy = gy + dy;
        double px = (cx + Hash(cx, cy, seed)) * grain, py = (cy + Hash(cx, cy, seed + 1)) * grain;
        double d = (px - x) * (px - x) + (py - y) * (py - y);
        if (d < nearest) {
          // Keeps the two smallest squared distances and the cell of the nearest, which decides
          // the pixel's grain.
          second = nearest, nearest = d, cellX = cx, cellY = cy;
        } else if (d < second) {
          second = d;
        }
      }
    }
    double pick = Hash(cellX, cellY, seed + 2), tone = Hash(cellX, cellY, seed + 3);
    // Tone gives base shades from 0.78 to just under 1.18. A pick above 0.86 or below 0.16 turns
    // the grain into speckA or speckB instead, pulled toward the base by up to 25% or 30%.
    CairoColour c = Shade(base, 0.78 + 0.4 * tone);
    if (pick > 0.86) c = Mix(speckA, base, 0.25 * tone);
    else if (pick < 0.16) c = Mix(speckB, base, 0.3 * tone);
    double cloud = Fractal(x * cloudScale, y * cloudScale, 64, 3, seed + 5);
    c = Shade(c, 0.88 + 0.24 * cloud);
    // The gap between the two nearest distances is small only near a border between grains. Within
    // 0.8 pixels of a border, the shade darkens linearly down to 0.86 at the border itself.
    double seam = std::sqrt(second) - std::sqrt(nearest);
    if (seam < 0.8) c = Shade(c, 0.86 + 0.14 * seam / 0.8);
    double fine = (Hash(x, y, seed + 11) - 0.5) * 8;
    return CairoColour{c.r + fine, c.g + fine, c.b + fine, 1};
  });
}

CairoImage Wood(int width, int height, CairoColour light, CairoColour dark, std::uint32_t seed,
                bool vertical) {
  return Texture(width, height, [=](int px, int py) {
    double along = vertical ? py : px, across = vertical ? px : py;
    double warp = Fractal(along / 420.0, across / 160.0, 64, 4, seed) * 9.0;
    // Rings repeat every 2π × 26 / 1.3, about 126 pixels across the grain. Raising the 0..1 sine
    // to 1.6 narrows the dark bands.
    double rings = std::pow(std::sin((across / 26.0 + warp) * 1.3) * 0.5 + 0.5, 1.6);
    double streak = Fractal(along / 140.0, across / 2.5, 256, 2, seed + 5);
    double figure = Fractal(along / 700.0, across / 300.0, 64, 2, seed + 8);
    // The weighted sum can leave 0..1, hence the clamp before mixing.
    double t = std::clamp(0.45 * rings + 0.35 * streak + 0.3 * (figure - 0.5), 0.0, 1.0);
    CairoColour c = Mix(light, dark, t);
    double fine = (Hash(px, py, seed + 9) - 0.5) * 8;
    return CairoColour{c.r + fine, c.g + fine, c.b + fine, 1};
  });
}

CairoImage Felt(int width, int height, CairoColour base, std::uint32_t seed) {
  int period = 8;
  return Texture(width, height, [=](int x, int y) {
    // Scaling by period / width puts exactly `period` lattice cells across, so with Noise wrapping
    // the clouds tile over width by height.
    double cloud = Fractal(x * period / static_cast<double>(width),
                           y * period / static_cast<double>(height), period, 3, seed);
    double fine = (Hash(x % width, y % height, seed + 1) - 0.5) * 16;
    // A ±3 checkerboard on alternate pixels gives the weave.
    double weave = ((x + y) % 2 == 0) ? 3 : -3;
    CairoColour c = Shade(base, 0.9 + 0.2 * cloud);
    return CairoColour{c.r + fine + weave, c.g + fine + weave, c.b + fine + weave, 1};
  });
}

CairoImage Marble(int width, int height, CairoColour base, CairoColour vein, std::uint32_t seed) {
  int period = 4;
  double sx = period / static_cast<double>(width), sy = period / static_cast<double>(height);
  return Texture(width, height, [=](int x, int y) {
    double turbulence = Fractal(x * sx, y * sy, period, 5, seed);
    double v = std::abs(std::sin((x * sx + y * sy * 0.6) * 3.14159 + turbulence * 9.0));
    // Raising 1 - v to the sixth keeps only the neighbourhood of the sine's zero crossings, so the
    // veins are thin. They are mixed at most 80% toward the vein colour.
    double veins = std::pow(1 - v, 6);
    CairoColour c = Mix(Shade(base, 0.94 + 0.1 * turbulence), vein, veins * 0.8);
    double fine = (Hash(x, y, seed + 2) - 0.5) * 5;
    return CairoColour{c.r + fine, c.g + fine, c.b + fine, 1};
  });
}

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
  // The radius is capped at half the shorter side, so the corner arcs never overlap.
  radius = std::min({radius, width / 2, height / 2});
  // A new sub-path stops cairo joining the first arc to the current point. The path is left for
  // the caller to fill or stroke.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + width - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + height - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
                 const char* family) {
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  // Subtracting the bearings centres the glyphs' inked box, not the pen origin, on (x, y).
  cairo_move_to(cr, x - extents.width / 2 - extents.x_bearing,
                y - extents.height / 2 - extents.y_bearing);
  cairo_show_text(cr, text.c_str());
}

}  // namespace art
