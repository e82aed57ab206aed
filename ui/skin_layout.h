// The layout of the two skin pictures: where each piece, icon, colour and measuring cell lies
// in the background set and the button set. The skin store cuts and reads them there; the
// tool that draws the skins puts them there.
#pragma once

#include "platform/geometry.h"

#include <optional>

namespace ui {

// ---- Pieces ----

// SkinPiece is a numbered piece of the skin: where it lies, in which picture, and whether
// the store trims yellow columns off its right and yellow rows off its bottom (so a drawing
// smaller than its cell is padded with yellow).
struct SkinPiece {
  platform::Rect Cell;
  bool Trimmed = false;
  bool InBackgroundSet = false;  // else in the button set
};

// ---- The button set ----

// Buttons and icons sit in a grid of 32-pixel cells starting at (1, 1): large buttons and
// icons 29 pixels square, small buttons 20.
inline constexpr int kGridStep = 32;
inline constexpr int kLargeButton = 29;
inline constexpr int kSmallButton = 20;
inline platform::Rect GridCell(int column, int row, int size) {
  return platform::Rect::Sized(1 + kGridStep * column, 1 + kGridStep * row, size, size);
}

// The grid cells of pieces 1..8 (large buttons: normal, pressed, selected, selected pressed,
// disabled, blinking, then the two masks) and of pieces 11..18, the small ones in the same
// order. The small ones are not the large ones moved down: selected and disabled trade rows.
inline constexpr int kButtonCells[8][2] = {{0, 0}, {1, 0}, {0, 2}, {1, 2},
                                           {0, 1}, {1, 1}, {2, 0}, {2, 1}};
inline constexpr int kSmallButtonCells[8][2] = {{0, 3}, {1, 3}, {0, 4}, {1, 4},
                                                {0, 5}, {1, 5}, {2, 3}, {2, 4}};

// The metric cells, 10 pixels square: the width and height of the part not yellow are the
// offsets of large icons (pressed, normal), small icons (pressed, normal) and push-button
// captions (pressed, normal).
inline constexpr int kMetricCellSize = 10;
inline constexpr int kMetricCells[6][2] = {{65, 65},  {65, 193}, {65, 161},
                                           {81, 193}, {257, 65}, {257, 97}};

// The pixels holding the push buttons' text colours: normal, disabled, disabled shadow.
inline constexpr int kPushTextPixels[3][2] = {{580, 16}, {580, 48}, {580, 80}};

// Where layer n's icon lies: 1..99 five to a row from (97, 1), 100..199 ten to a row from
// (257, 129); nothing for other numbers (n is taken modulo 1000).
inline std::optional<platform::Rect> SkinLayerCell(int n) {
  n %= 1000;
  if (n >= 1 && n <= 99)
    return platform::Rect::Sized((n - 1) % 5 * kGridStep + 97, (n - 1) / 5 * kGridStep + 1,
                                 kLargeButton, kLargeButton);
  if (n >= 100 && n <= 199) {
    const int a = n - 100;
    return platform::Rect::Sized(a % 10 * kGridStep + 257, a / 10 * kGridStep + 129, kLargeButton,
                                 kLargeButton);
  }
  return std::nullopt;  // 200..220 are slots the plug-ins never fill; the rest name nothing
}

inline constexpr int kButtonSetWidth = 600;
inline constexpr int kButtonSetHeight = 640;

// ---- The background set ----

// The textures of the background and of lists, in a background set no taller than
// kTallBackgroundSet; a taller one holds its background texture from row kTallBackTop down.
inline const platform::Rect kBackTexture = platform::Rect::Sized(1, 33, 169, 198);
inline const platform::Rect kListTexture = platform::Rect::Sized(170, 33, 140, 198);
inline constexpr int kTallBackgroundSet = 350;
inline constexpr int kTallBackTop = 300;

// Where palette colours 1..13 and the two border colours are read, in that order.
inline constexpr int kPalettePixels[15][2] = {
    {350, 110}, {350, 174}, {350, 142}, {382, 110}, {382, 142}, {382, 174}, {382, 206}, {414, 110},
    {414, 142}, {414, 174}, {382, 238}, {414, 206}, {414, 238}, {350, 206}, {350, 238}};

// The eight pieces of the frame (131..138: top left, top, top right, left, right, bottom
// left, bottom, bottom right), cut from one picture with one-pixel seams between them.
inline const platform::Rect kFramePieces[8] = {
    platform::Rect::Sized(333, 1, 15, 15),  platform::Rect::Sized(349, 1, 31, 15),
    platform::Rect::Sized(381, 1, 15, 15),  platform::Rect::Sized(333, 17, 15, 31),
    platform::Rect::Sized(381, 17, 15, 31), platform::Rect::Sized(333, 49, 15, 15),
    platform::Rect::Sized(349, 49, 31, 15), platform::Rect::Sized(381, 49, 15, 15)};

inline constexpr int kBackgroundSetWidth = 440;
inline constexpr int kBackgroundSetHeight = 300;
static_assert(kBackgroundSetHeight <= kTallBackgroundSet,
              "the drawn skins keep their textures at the top");

// ---- Pieces by number ----

// Piece n of either picture: 1..8 and 11..18 buttons, 21 and 22 push-button faces (normal,
// pressed), 27 and 28 their masks, 101..104 radio buttons and 111..114 check boxes (on, off,
// on pressed, off pressed), 121 a marker, 122 an emblem, 123 a horizontal strip, 124 a
// vertical strip, 125 a title bar, 131..138 the frame. Nothing for other numbers.
inline std::optional<SkinPiece> SkinPieceAt(int n) {
  if (n >= 1 && n <= 8) {
    const int* cell = kButtonCells[n - 1];
    return SkinPiece{GridCell(cell[0], cell[1], kLargeButton)};
  }
  if (n >= 11 && n <= 18) {
    const int* cell = kSmallButtonCells[n - 11];
    return SkinPiece{GridCell(cell[0], cell[1], kSmallButton)};
  }
  switch (n) {
    case 21: return SkinPiece{platform::Rect::Sized(257, 1, 156, 31), true};
    case 22: return SkinPiece{platform::Rect::Sized(257, 33, 156, 31), true};
    case 27: return SkinPiece{platform::Rect::Sized(414, 1, 156, 31), true};
    case 28: return SkinPiece{platform::Rect::Sized(414, 33, 156, 31), true};
    case 121: return SkinPiece{platform::Rect::Sized(227, 250, 20, 20), true, true};
    case 122: return SkinPiece{platform::Rect::Sized(400, 0, 32, 32), true, true};
    case 123: return SkinPiece{platform::Rect::Sized(1, 232, 313, 16), true, true};
    case 124: return SkinPiece{platform::Rect::Sized(315, 1, 16, 229), true, true};
    case 125: return SkinPiece{platform::Rect::Sized(1, 1, 313, 31), true, true};
    default: break;
  }
  if ((n >= 101 && n <= 104) || (n >= 111 && n <= 114))
    return SkinPiece{platform::Rect::Sized(333 + 17 * ((n - 1) % 10), n <= 104 ? 66 : 83, 16, 16),
                     true, true};
  if (n >= 131 && n <= 138) return SkinPiece{kFramePieces[n - 131], false, true};
  return std::nullopt;
}

}  // namespace ui
