// The backgammon board's layout scale and the picture set it is drawn from.
#pragma once

#include "platform/bitmap.h"

#include <array>
#include <cstdint>
#include <string>

namespace backgammon {

// ---- Layout ----

// BoardLayout holds the values every board position is computed from: Zoom (a checker's
// width in pixels), Unit (the distance between neighbouring checker positions, kept in
// floating point so that the board scales without drift), CheckerSize (the side of a
// checker's square for rectangles and hit tests) and the centre of the board image.
struct BoardLayout {
  int Zoom = 0;
  double Unit = 0;
  int CheckerSize = 0;
  int CentreX = 0;
  int CentreY = 0;
};

// The board is never drawn wider than 793 to 586: a wider image keeps its height and
// centres a board of that shape. The centre is the true image's.
inline constexpr double kWidestBoard = 793.0 / 586.0;
BoardLayout LayoutFor(int width, int height);

// ---- The asset holder ----

// The names of the three pictures a player chooses, as the settings hold them.
struct AssetNames {
  std::string Board = "Granite";
  std::string White = "White";
  std::string Black = "Red";
};

// TGameDLg holds the board's picture set, scaled for one Zoom: the board picture (plain),
// the two checkers, the two marks, the die strips, the cube strip and the two vertical
// checkers of the trays (masked pictures: colours left, mask right). The strips are also
// cut into their faces here, once, so that painting only blends. A set is loaded whole or
// not at all: LoadAssets builds the new set aside and only a complete one replaces the one
// held, so a missing picture leaves the last good set (or none) in place.
class TGameDLg {
 public:
  static constexpr int kFaces = 6;
  using Faces = std::array<platform::Bitmap, kFaces>;

  // Loads the ten pictures from the host installation (`hostFolder` ends with a separator).
  // A missing board falls back to "Green", a missing colour-named die strip to the default
  // strip; any other missing or unreadable picture raises PictureError and changes nothing.
  void LoadAssets(const std::string& hostFolder, const AssetNames& names, int zoom);
  // Drops the pictures (Clear3D).
  void Release();
  bool Loaded() const { return Zoom > 0; }

  // What LoadAssets copied: the names in use (the board name may have become "Green").
  AssetNames Names;
  int Zoom = 0;
  std::uint32_t LoadMs = 0;  // how long the last load took; a diagnostic never shown

  platform::Bitmap Board;
  platform::Bitmap CheckerWhite;
  platform::Bitmap CheckerBlack;
  platform::Bitmap Mark;
  platform::Bitmap MarkOk;
  platform::Bitmap DiceWhite;
  platform::Bitmap DiceBlack;
  platform::Bitmap Cube;
  platform::Bitmap VCheckerBlack;
  platform::Bitmap VCheckerWhite;
  // The strips above cut into masked faces: die faces 1..6 at [0..5], cube faces 0..5.
  Faces DiceWhiteFaces;
  Faces DiceBlackFaces;
  Faces CubeFaces;
};

// Face `index` of a masked strip whose faces are `side` pixels high, as a masked picture
// of its own. A strip whose height is not quite six faces (its file's aspect ratio decides)
// gives a shorter last face rather than rows that were never part of the picture.
platform::Bitmap CutFace(const platform::Bitmap& strip, int index, int side);

}  // namespace backgammon
