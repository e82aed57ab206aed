// A small chess picture set for board tests: flat squares, pieces whose colour tells their
// kind and side, and a mark, in a host folder of its own.
#pragma once

#include "tests/platform/test_folder.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace chesstest {

using platform::Bitmap;
using platform::Canvas;
using platform::Rect;
using platform::Rgb;

inline constexpr Rgb kLight{230, 230, 120};
inline constexpr Rgb kDark{60, 120, 60};
inline constexpr Rgb kMarkColour{255, 0, 255};

// White pieces are green-bright, black ones green-dark; red tells the kind.
inline Rgb PieceColour(int code) {
  return Rgb{static_cast<std::uint8_t>(40 * std::abs(code)),
             static_cast<std::uint8_t>(code > 0 ? 250 : 30), 100};
}

inline bool Near(Rgb a, Rgb b, int by = 8) {
  return std::abs(a.R - b.R) <= by && std::abs(a.G - b.G) <= by && std::abs(a.B - b.B) <= by;
}

// A masked strip `rows` squares high, opaque, each row one flat colour; drawn at twice the
// size it is used at, as real picture files are larger than the board draws them.
inline Bitmap Strip(int side, int rows, Rgb (*colourOf)(int row)) {
  Bitmap picture(2 * side, side * rows);
  Canvas canvas(picture);
  for (int row = 0; row < rows; ++row) {
    canvas.FillRect(Rect::Sized(0, row * side, side, side), colourOf(row));
    canvas.FillRect(Rect::Sized(side, row * side, side, side), Rgb{0, 0, 0});
  }
  return picture;
}

// The host installation's chess pictures: a board ten squares wide whose squares are flat
// light and dark with a margin of the dark colour, whose a1 corner square is marked red so
// the turn shows, the two strips and the mark.
class ChessPictures {
 public:
  ChessPictures() {
    constexpr int kSquare = 40;
    Bitmap board(10 * kSquare, 10 * kSquare);
    Canvas canvas(board);
    canvas.FillRect(board.Bounds(), kDark);
    for (int f = 1; f <= 8; ++f)
      for (int r = 1; r <= 8; ++r)
        if ((f + r) % 2 == 1)
          canvas.FillRect(Rect::Sized(f * kSquare, (9 - r) * kSquare, kSquare, kSquare), kLight);
    canvas.FillRect(Rect::Sized(0, 9 * kSquare, kSquare, kSquare), Rgb{200, 0, 0});
    const std::string root = Folder();
    platform::CreateFolders(root + "Chess/");
    EXPECT_TRUE(
        platform::WriteWholeFile(root + "Chess/BoardGreen.jpg", toolkit::EncodeJpeg(board, 100)));
    Save("Chess/piecesB.bmp", Strip(kSquare, 6, [](int row) { return PieceColour(row + 1); }));
    Save("Chess/piecesN.bmp", Strip(kSquare, 6, [](int row) { return PieceColour(-row - 1); }));
    Save("Chess/Mark.bmp", Strip(kSquare, 1, [](int) { return kMarkColour; }));
  }
  std::string Folder() const { return folder_.Path(); }

 private:
  void Save(const std::string& name, const Bitmap& picture) {
    EXPECT_TRUE(toolkit::SaveBmpFile(Folder() + name, picture)) << name;
  }
  TestFolder folder_;
};

}  // namespace chesstest
