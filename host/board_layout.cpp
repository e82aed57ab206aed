/*
 * Turns an image size and invert setting into layout values (zoom, unit, checker size, centre),
 * then maps board indexes to pixel spots for points, dice, cube and an empty margin. ForImage must
 * fill the layout first, since every spot is an offset from the centre scaled by Unit.
 */
#include "host/board_layout.h"

#include "toolkit/rounding.h"

namespace host {
namespace {

using toolkit::Rounded;

// The widest board a plug-in draws, as width to height.
constexpr double kWidest = 793.0 / 586.0;

}  // namespace

BoardLayout BoardLayout::ForImage(int width, int height, int invert) {
  BoardLayout layout;
  double w = width;
  // A board wider than 793:586 is cut to that ratio from the height, e.g. 1400x600 gives w ≈ 812,
  // Zoom 51.
  if (!(w / height <= kWidest)) w = Rounded(static_cast<double>(height) / 586 * 793);
  layout.Zoom = Rounded(w / 16);
  layout.CheckerSize = Rounded(layout.Zoom * 0.95);
  layout.Unit = layout.Zoom * 0.945;
  layout.CentreX = width / 2;
  layout.CentreY = height / 2;
  layout.Invert = invert < 0 ? -1 : 1;
  return layout;
}

int BoardLayout::PointX(int point, bool ignoreInvert) const {
  const double s = ignoreInvert ? 1 : Invert;
  double c = -0.5;
  if (point != 0 && point != 25) {
    // 50 and -50 sit just beyond the outer points; points above 12 fold onto 1 to 12, so the top
    // row mirrors the bottom.
    double p = point == -50 ? -0.3 : point == 50 ? 25.3 : point;
    if (p > 12) p = 25 - p;
    c = p <= 6 ? s * (7 - p) - 0.5 : -s * (p - 6) - 0.5;
  }
  return Rounded(Unit * c);
}

int BoardLayout::PointY(int index, int point) const {
  // Every five checkers start a new layer, shifted 0.3 units back; index 7 is row 2, layer 0.3.
  const int r = index % 5;
  const double layer = (index / 5) * 0.3;
  if (point == 0) return Rounded(Unit * (r + 1 + layer));
  if (point == 25) return -Rounded(Unit * (r + 1 + layer));
  if ((point >= 13 && point <= 24) || point == 50) return -Rounded(Unit * (5.5 - r - layer));
  return Rounded(Unit * (4.5 - r - layer));
}

BoardSpot BoardLayout::Point(int point) const {
  return {CentreX + PointX(point) + CheckerSize / 2, CentreY + PointY(0, point) + CheckerSize / 2};
}

BoardSpot BoardLayout::Die(int die, int turn) const {
  // The die strip is scaled to three zoom units, two faces across (colour and mask).
  const int face = (3 * Zoom) / 2;
  // Points are taken with Invert ignored, so mirrored boards keep the dice in place.
  const int point = turn == 1 ? (die == 1 ? 4 : 2) : (die == 1 ? 10 : 8);
  const int left = PointX(point, true) - face / 2;
  const int top = -face / 2;
  const int reach = Rounded(CheckerSize / 1.28);
  return {CentreX + left + reach, CentreY + top + reach};
}

BoardSpot BoardLayout::Cube(int level) const {
  const int sign = level > 0 ? 1 : level < 0 ? -1 : 0;
  return {CentreX - Rounded(7.25 * Unit), CentreY + sign * Rounded(4.8 * Unit)};
}

BoardSpot BoardLayout::Nowhere() const { return {CentreX + Rounded(7.6 * Unit), CentreY}; }

}  // namespace host
