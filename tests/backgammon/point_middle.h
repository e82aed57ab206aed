// Where a board test clicks a point: the middle of its column of five checkers.
#pragma once

#include "backgammon/board_painter.h"

#include <utility>

namespace bgtest {

// The middle of the column of `point` (0 to 25) in board coordinates, from the painter's own
// formulas: the column grows down from the top for the upper points and up from the bottom
// for the others.
inline std::pair<int, int> PointMiddle(const backgammon::BoardPainter& painter,
                                       const backgammon::BoardLayout& layout, int point) {
  const int size = layout.CheckerSize;
  const bool grows = (point >= 1 && point <= 12) || point == 25;
  const int top = grows ? painter.PointY(4, point) : painter.PointY(0, point);
  const int bottom = grows ? painter.PointY(0, point) + size : painter.PointY(4, point) + size;
  return {layout.CentreX + painter.PointX(point) + size / 2, layout.CentreY + (top + bottom) / 2};
}

}  // namespace bgtest
