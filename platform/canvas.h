// Drawing on a bitmap: a whole picture, or the part of a window's backing store or of a
// form's picture that one window or control may paint.
#pragma once

#include "platform/bitmap.h"
#include "platform/font.h"
#include "platform/geometry.h"

#include <climits>
#include <cstdint>
#include <string_view>

namespace platform {

// ---- Canvas ----

// Canvas draws on a bitmap that it does not own: pixels, filled rectangles, copies of other
// bitmaps (plain, in part, stretched or tiled), lines, bevels and text. It sees the bitmap
// through an origin and a clip: every call takes the canvas's own coordinates, (0, 0) being
// the origin's pixel of the bitmap, and nothing lands outside the clip (kept in bitmap
// coordinates). A canvas on a whole bitmap has its origin at the top-left corner and the
// bitmap as its clip; the window system hands a window's Paint a canvas on its top-level
// window's backing store with the window's origin and the part of it to paint, and a form
// gives each control one on its picture the same way.
//
// Clipping is exact: anything that lies partly or wholly outside touches only the pixels
// inside, and reading a pixel outside gives black. The clip is cut to the bitmap's size at
// every call, so a canvas stays safe to draw with when its bitmap shrinks meanwhile (a window
// resized while it paints); it must not outlive the bitmap. A canvas without a bitmap (a
// window that is not showing) draws nothing. Colours given to an 8-bit bitmap take the
// nearest palette entry; pixels read from one come through its palette. A canvas may copy
// from its own bitmap, overlapping or not.
class Canvas {
 public:
  // Draws nothing.
  Canvas() = default;
  // The whole bitmap, whatever size it takes meanwhile.
  explicit Canvas(Bitmap& target) : target_(&target), clip_{INT_MIN, INT_MIN, INT_MAX, INT_MAX} {}
  // The bitmap seen from (originX, originY) and clipped to `clip` (bitmap coordinates).
  Canvas(Bitmap& target, int originX, int originY, const Rect& clip)
      : target_(&target), originX_(originX), originY_(originY), clip_(clip) {}

  // ---- Pixels ----
  // The colour at (x, y); black outside the clip.
  Rgb Pixel(int x, int y) const;
  void SetPixel(int x, int y, Rgb colour);

  // ---- Areas ----
  void FillRect(const Rect& area, Rgb colour);
  // The whole picture with its top-left corner at (x, y), unstretched.
  void Draw(int x, int y, const Bitmap& picture);
  // The `part` of the picture with its top-left corner at (x, y), unstretched; pixels whose
  // source lies outside the picture are left alone.
  void DrawPart(int x, int y, const Bitmap& picture, const Rect& part);
  // Copies the source rectangle into the destination rectangle, stretching it (nearest
  // pixel) when the two differ in size. Destination pixels whose source pixel lies outside
  // the source bitmap keep their colour.
  void CopyRect(const Rect& destination, const Bitmap& source, const Rect& sourceArea);
  // The whole source stretched over the destination rectangle.
  void StretchDraw(const Rect& destination, const Bitmap& source);
  // `picture` repeated over `area`, its tiles aligned to the bitmap's top-left corner (moved
  // down by `offsetY`), so that neighbouring controls of a form show one continuous texture.
  void Tile(const Rect& area, const Bitmap& picture, int offsetY = 0);

  // ---- Lines ----
  // A one-pixel line from (x0, y0) towards (x1, y1); the end point itself is not drawn, so
  // lines joined end to start draw every pixel once.
  void Line(int x0, int y0, int x1, int y1, Rgb colour);
  // A one-pixel frame: top and left in `light`, bottom and right in `dark`.
  void Bevel(const Rect& area, Rgb light, Rgb dark);

  // ---- Text ----
  // Text in the canvas font, the top-left corner of its cell at (x, y), on a transparent
  // background (only the glyphs are drawn).
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  // The height of a line in the canvas font, the same for every text.
  int TextHeight(std::string_view text = {}) const;

  // ---- Accessors ----
  FontSpec& Font() { return font_; }
  const FontSpec& Font() const { return font_; }
  // No bitmap, or nothing of it to draw on.
  bool Empty() const { return target_ == nullptr || Clip().Empty(); }
  // The clip in the canvas's own coordinates: the only part worth drawing.
  Rect ClipRect() const { return Clip().Offset(-originX_, -originY_); }
  // The bitmap; only for a canvas that has one.
  Bitmap& Target() const { return *target_; }
  int OriginX() const { return originX_; }
  int OriginY() const { return originY_; }

 private:
  // The clip cut to the bitmap (bitmap coordinates); empty without a bitmap.
  Rect Clip() const { return target_ ? clip_.Intersect(target_->Bounds()) : Rect{}; }
  // The unstretched core of every copy: `from` (inside `source`) lands with its top-left
  // corner at (x, y) of the bitmap, only inside `clip` (bitmap coordinates, inside the bitmap).
  void Blit(std::int64_t x, std::int64_t y, const Bitmap& source, const Rect& from,
            const Rect& clip);
  void Put(std::uint8_t* row, int x, Rgb colour);
  FontFace& Face() const;

  Bitmap* target_ = nullptr;
  int originX_ = 0;
  int originY_ = 0;
  Rect clip_;
  FontSpec font_;
};

}  // namespace platform
