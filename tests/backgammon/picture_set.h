// A small picture set for board tests: flat colours and stripes whose every pixel says
// which picture (and which row of it) it came from.
#pragma once

#include "tests/platform/test_folder.h"

#include "platform/bitmap.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "toolkit/bmp_file.h"
#include "toolkit/jpeg_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bgtest {

inline constexpr platform::Rgb kBoardColour{90, 140, 90};
inline constexpr platform::Rgb kWhiteTray{255, 255, 0};
inline constexpr platform::Rgb kBlackTray{0, 0, 255};
inline constexpr platform::Rgb kMarkColour{255, 0, 255};
inline constexpr platform::Rgb kMarkOkColour{0, 255, 255};

// A masked picture `faces` squares high whose colour half is colourOf(face, row) and whose
// mask is all opaque. Drawn at twice the size it is used at, as real picture files are
// larger than the board draws them (enlarging would add a black last row).
template <typename ColourOf>
platform::Bitmap MaskedStrip(int side, int faces, ColourOf colourOf) {
  platform::Bitmap picture(2 * side, side * faces);
  platform::Canvas canvas(picture);
  for (int y = 0; y < side * faces; ++y) {
    canvas.FillRect(platform::Rect::Sized(0, y, side, 1), colourOf(y / side, y % side));
    canvas.FillRect(platform::Rect::Sized(side, y, side, 1), platform::Rgb{0, 0, 0});
  }
  return picture;
}

// Checker rows: red counts the row (so a pixel tells which checker lies on top), green tells
// the colour. Die and cube faces: red tells the face.
inline platform::Rgb CheckerRow(bool white, int row) {
  return platform::Rgb{static_cast<std::uint8_t>(10 * row),
                       static_cast<std::uint8_t>(white ? 250 : 30), 60};
}
inline platform::Rgb FaceColour(int face) {
  return platform::Rgb{static_cast<std::uint8_t>(30 + 35 * face), 20, 200};
}

// The whole set, at sizes that the layout scales (board 16 zoom wide, checkers 2 zoom ...),
// in a host folder of its own.
class PictureSet {
 public:
  explicit PictureSet(int zoom = 20) : root_(folder_.Path()) {
    const std::string& root = root_;
    platform::Bitmap board(32 * zoom, 24 * zoom);
    platform::Canvas(board).FillRect(board.Bounds(), kBoardColour);
    Write(root + "Backgammon/BoardGreen.jpg", toolkit::EncodeJpeg(board, 100));
    Save("Common/CheckerWhite.bmp",
         MaskedStrip(zoom, 1, [](int, int row) { return CheckerRow(true, row); }));
    Save("Common/CheckerRed.bmp",
         MaskedStrip(zoom, 1, [](int, int row) { return CheckerRow(false, row); }));
    Save("Backgammon/Mark.bmp", MaskedStrip(zoom, 1, [](int, int) { return kMarkColour; }));
    Save("Backgammon/Markok.bmp", MaskedStrip(zoom, 1, [](int, int) { return kMarkOkColour; }));
    auto die = [](int face, int) { return FaceColour(face + 1); };
    Save("Common/diceWhite.bmp", MaskedStrip(3 * zoom / 2, 6, die));
    Save("Common/diceblack.bmp", MaskedStrip(3 * zoom / 2, 6, die));
    Save("Backgammon/cube.bmp",
         MaskedStrip(zoom, 6, [](int face, int) { return FaceColour(face); }));
    // Vertical checkers: a quarter zoom wide, half a zoom high.
    platform::Bitmap vwhite = MaskedStrip(zoom / 4, 2, [](int, int) { return kWhiteTray; });
    platform::Bitmap vblack = MaskedStrip(zoom / 4, 2, [](int, int) { return kBlackTray; });
    Save("Common/VCheckerWhite.bmp", vwhite);
    Save("Common/VCheckerRed.bmp", vblack);
  }

  // The host folder, ending with a separator.
  const std::string& Folder() const { return root_; }
  // Every file the set needs, relative to the folder.
  static std::vector<std::string> Files() {
    return {"Backgammon/BoardGreen.jpg", "Common/CheckerWhite.bmp", "Common/CheckerRed.bmp",
            "Backgammon/Mark.bmp",       "Backgammon/Markok.bmp",   "Common/diceWhite.bmp",
            "Common/diceblack.bmp",      "Backgammon/cube.bmp",     "Common/VCheckerWhite.bmp",
            "Common/VCheckerRed.bmp"};
  }

 private:
  void Save(const std::string& name, const platform::Bitmap& picture) {
    ASSERT_TRUE(toolkit::SaveBmpFile(root_ + name, picture)) << name;
  }
  static void Write(const std::string& path, const std::string& bytes) {
    platform::CreateFolders(path.substr(0, path.rfind('/') + 1));
    ASSERT_TRUE(platform::WriteWholeFile(path, bytes)) << path;
  }

  TestFolder folder_;
  std::string root_;
};

}  // namespace bgtest
