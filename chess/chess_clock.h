// The two clocks of a chess game: charging the mover, watching the running clock for a
// flag fall, and the time a request gives the one who must answer it.
#pragma once

#include "chess/chess_game.h"

#include "plugin/command_list.h"

#include <cstdint>

namespace chess {

// ---- The clocks ----

// The clock of `side` (White or Black).
std::int32_t& ClockOf(TGame& game, std::int32_t side);
// `clock` + `delta` milliseconds, kept within what a clock holds, so no number of added
// seconds can wrap a clock round to a negative time.
std::int32_t ClockPlus(std::int32_t clock, std::int64_t delta);
// The tick count at which a clock starts now. It is never 0, which means "stopped".
std::uint32_t ClockStartTick();
// Milliseconds since the running clock started; 0 while the clocks stand.
std::int64_t ElapsedOnClock(const TGame& game);

// ---- Charging a move ----

// At the end of a move of `mover`: its clock loses the time since TurnStart (while the
// clocks run) and, unless that ran it out, gains the increment. Returns false when the
// clock ran out: the move came too late.
bool ChargeMover(TGame& game, std::int32_t mover);

// ---- Requests ----

// The milliseconds a resign or draw request gives the local side(s) to answer it.
inline constexpr std::int32_t RequestGraceMs = 5000;
// Adds the grace to the clock of every side played here.
void AddRequestGrace(TGame& game);

// ---- Watching the running clock ----

// Called repeatedly by the host while a clock runs. On the local user's turn, with the
// clocks running: a beep below the warning threshold; a flag fall ends the game (the score
// is sent, Turn 0); otherwise the remaining time is reported to the server. Nothing at all
// on the opponent's turn, for an onlooker, or while the clocks stand.
void CheckTimer(std::int32_t slot, plugin::CommandList& reply);

}  // namespace chess
