// The pointer on the board: hovering shows where a checker would land, a click plays, a
// double click makes a point, the right button swaps the dice or takes the turn back.
#pragma once

#include "backgammon/board_painter.h"

#include "plugin/command_list.h"

#include <cstdint>

namespace backgammon {

// ---- The four pointer exports ----

// Each does nothing while a modal question is open or when the local user does not play
// the side to move. Positions are paint box coordinates.

// The move-help mark follows the pointer; never any commands.
void PointerMove(BoardPainter& painter, std::int32_t slot, int x, int y);
// A left-button release hands the target to the flow (not while the local player's
// resignation offer waits); the answer ends with the status commands.
plugin::CommandList PointerUp(BoardPainter& painter, std::int32_t slot, int x, int y, int button);
// A double click on a point moves a checker there with each die.
plugin::CommandList PointerDouble(BoardPainter& painter, std::int32_t slot, int x, int y);
// A right-button press swaps unplayed dice, or takes back the moves of the turn.
plugin::CommandList PointerDown(BoardPainter& painter, std::int32_t slot, int x, int y, int button);

}  // namespace backgammon
