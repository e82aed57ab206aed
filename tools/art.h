// Drawing helpers of make-host-folder: cairo images and colours, the picture layouts the
// plug-ins read (plain, masked, keyed on a transparent colour) as bitmaps, and procedural
// textures.
#pragma once

#include "platform/bitmap.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace art {

// ---- Cairo images ----

// CairoImage owns a cairo image surface (32-bit, premultiplied alpha), where the tools draw
// with cairo before a picture becomes a Bitmap; Pen owns a cairo context drawing on one.
// Both release themselves.
using CairoImage = std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>;
using Pen = std::unique_ptr<cairo_t, void (*)(cairo_t*)>;

CairoImage NewImage(int width, int height);  // fully transparent
Pen PenOn(const CairoImage& surface);

// CairoColour holds a colour for cairo sources and for computing texture pixels: channels on
// the byte scale 0..255 but fractional, so that mixes and shades stay exact until cairo or a
// texture rounds them, and an alpha 0..1.
struct CairoColour {
  double r = 0, g = 0, b = 0, a = 1;
};
CairoColour Hex(std::uint32_t rgb, double alpha = 1);
void Use(cairo_t* cr, CairoColour c);
CairoColour Mix(CairoColour a, CairoColour b, double t);  // t = 0 gives a, 1 gives b
CairoColour Shade(CairoColour c, double factor);          // below 1 darker, above 1 lighter

// ---- Picture layouts ----

// The opaque picture (alpha ignored).
platform::Bitmap Plain(const CairoImage& surface);
// A masked picture twice as wide as the surface: the colours on the left (un-premultiplied,
// black where nothing is drawn) and the mask on the right (255 - alpha in all three bytes,
// so 0 is opaque and 255 transparent).
platform::Bitmap Masked(const CairoImage& surface);
// A picture transparent in `key` (fuchsia in the skins): untouched pixels take the key,
// partly covered edge pixels are laid over `edge` so no key colour bleeds into them.
platform::Bitmap Keyed(const CairoImage& surface, platform::Rgb key, platform::Rgb edge);
// The cairo image of a plain bitmap, for composing the contact sheet.
CairoImage FromBitmap(const platform::Bitmap& bitmap);
// The cairo image of a masked bitmap's shape with its mask turned into alpha.
CairoImage FromMasked(const platform::Bitmap& bitmap);

// ---- Textures ----

// A tileable value noise in 0..1 with `period` lattice cells across the tile.
double Noise(double x, double y, int period, std::uint32_t seed);
// Octaves of Noise, each twice as fine and half as strong; 0..1.
double Fractal(double x, double y, int period, int octaves, std::uint32_t seed);
// A hash of three numbers in 0..1, for speckles.
double Hash(int x, int y, std::uint32_t seed);

// An opaque cairo image filled pixel by pixel from a function of (x, y).
CairoImage Texture(int width, int height, const std::function<CairoColour(int, int)>& colourAt);

// Stone: a base colour varied by clouds and sprinkled with specks of the given colours.
CairoImage Granite(int width, int height, CairoColour base, CairoColour speckA, CairoColour speckB,
                   std::uint32_t seed);
// Wood along x (grain lines running horizontally) between a light and a dark tone.
CairoImage Wood(int width, int height, CairoColour light, CairoColour dark, std::uint32_t seed,
                bool vertical = false);
// Cloth: a fine weave of small variations around a colour, tileable over `width` by `height`.
CairoImage Felt(int width, int height, CairoColour base, std::uint32_t seed);
// Marble: a base with soft veins of another colour.
CairoImage Marble(int width, int height, CairoColour base, CairoColour vein, std::uint32_t seed);

// ---- Shapes ----

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);
// Draws text centred on (x, y) in the given family, size in pixels and weight.
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size, bool bold,
                 const char* family = "DejaVu Sans");

}  // namespace art
