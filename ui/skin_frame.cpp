/*
 * Paints TFrame from the global skin store. When there is no store or its background set is empty,
 * it falls back to the plain panel. The body is either a tiled texture (Clear) or a box built from
 * the frame pieces 131..138. The title piece and then the bevel or border are drawn over it, each
 * later step covering the earlier ones.
 */
#include "ui/skin_frame.h"

#include "ui/button_x.h"

namespace ui {

using platform::Rect;

void TFrame::Paint(platform::Canvas& canvas) {
  TFImage* store = SkinStore();
  if (!store || store->BgSet.Empty()) {
    TPanel::Paint(canvas);
    return;
  }
  Rect all = ClientRect();
  if (Clear) {
    const Bitmap& texture = Transparent ? store->IList : store->IBack;
    // A missing texture falls back to the panel's own Color.
    if (texture.Empty()) canvas.FillRect(all, Color);
    else canvas.Tile(all, texture);
  } else {
    canvas.Tile(all, store->IBack);
    // IList covers IBack inside the 15-pixel margin, which matches the 15-pixel corner pieces.
    canvas.Tile(Rect{15, 15, Width() - 15, Height() - 15}, store->IList);
    const Bitmap& topEdge = store->GetPiece(132);
    // Each edge repeats at its own width from 15 up to Width() - 15. For example, a width of 100
    // with the 31-pixel piece places copies at 15, 46 and 77. The max(1, ...) keeps an empty piece
    // from looping forever.
    for (int x = 15; x < Width() - 15; x += std::max(1, topEdge.Width()))
      DrawPiece(canvas, x, 0, topEdge, nullptr);
    const Bitmap& bottomEdge = store->GetPiece(137);
    for (int x = 15; x < Width() - 15; x += std::max(1, bottomEdge.Width()))
      DrawPiece(canvas, x, Height() - bottomEdge.Height(), bottomEdge, nullptr);
    const Bitmap& leftEdge = store->GetPiece(134);
    for (int y = 15; y < Height() - 15; y += std::max(1, leftEdge.Height()))
      DrawPiece(canvas, 0, y, leftEdge, nullptr);
    const Bitmap& rightEdge = store->GetPiece(135);
    for (int y = 15; y < Height() - 15; y += std::max(1, rightEdge.Height()))
      DrawPiece(canvas, Width() - rightEdge.Width(), y, rightEdge, nullptr);
    // The corners come after the edges, so they cover the ends of the edge runs.
    DrawPiece(canvas, 0, 0, store->GetPiece(131), nullptr);
    const Bitmap& topRight = store->GetPiece(133);
    DrawPiece(canvas, Width() - topRight.Width(), 0, topRight, nullptr);
    const Bitmap& bottomLeft = store->GetPiece(136);
    DrawPiece(canvas, 0, Height() - bottomLeft.Height(), bottomLeft, nullptr);
    const Bitmap& bottomRight = store->GetPiece(138);
    DrawPiece(canvas, Width() - bottomRight.Width(), Height() - bottomRight.Height(), bottomRight,
              nullptr);
  }
  if (Title) DrawPiece(canvas, 4, 2, store->GetPiece(125), nullptr);
  Rgb border1 = store->Colour(kBorder1), border2 = store->Colour(kBorder2);
  // Framed wins over BFramed, and both need a positive BevelWidth.
  if (BevelWidth > 0 && Framed) {
    Rgb light = Lowered ? border1 : border2, dark = Lowered ? border2 : border1;
    // Each pass insets one pixel, so a width of 3 draws three nested bevels from the outer edge
    // inward.
    for (int i = 0; i < BevelWidth; ++i)
      canvas.Bevel(Rect{i, i, Width() - i, Height() - i}, light, dark);
  } else if (BevelWidth > 0 && BFramed) {
    // BFramed draws a single line of border colour 1 on all four sides, whatever the width.
    canvas.Bevel(all, border1, border1);
  }
}

}  // namespace ui
