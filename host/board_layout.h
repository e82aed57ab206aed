// BoardLayout: where a backgammon plug-in draws its points, dice and cube for a board size,
// computed on the host's side so that a host can click them.
#pragma once

#include <cstdint>

namespace host {

// ---- The layout of a board ----

// BoardSpot is a position on the board's paint box, in its own pixels.
struct BoardSpot {
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

// BoardLayout holds the layout values a backgammon plug-in derives from the size of the
// image control the host gives Init3D (the board never wider than 793 to 586, sixteen zoom
// units across) and answers where a click lands on a point, a die or the cube. Points are
// board indexes: 1 to 24, 25 White's bar, 0 Black's bar. `invert` is the player's
// InvertBoard setting (+1 or -1), which mirrors the points but not the dice, cube and trays.
struct BoardLayout {
  int Zoom = 0;
  double Unit = 0;
  int CheckerSize = 0;
  int CentreX = 0;
  int CentreY = 0;
  int Invert = 1;

  static BoardLayout ForImage(int width, int height, int invert = 1);

  // The column offset of a point from the centre (top-left corner of its checker square).
  int PointX(int point, bool ignoreInvert = false) const;
  // The row offset of the checker at stack position `index` of a point.
  int PointY(int index, int point) const;

  // The middle of the first checker's square of a point: always inside its click target.
  BoardSpot Point(int point) const;
  // The click centre of die 1 or 2 while `turn` (+1 or -1) has rolled.
  BoardSpot Die(int die, int turn) const;
  // The click centre of the cube at a signed level.
  BoardSpot Cube(int level) const;
  // A place that is no target at all (the right-hand margin beside the trays).
  BoardSpot Nowhere() const;
};

}  // namespace host
