// Every legal move of a position, listed through TryMove, and the perft count built on it:
// the self-test's and the benchmarks' way of walking the game tree (the plug-in itself
// never lists moves; it only tests the one in hand).
#pragma once

#include "chess/chess_game.h"
#include "chess/chess_rules.h"

#include <cstdint>
#include <vector>

namespace chess {

// ---- Listing moves ----

// LegalMove is one move of the side to move; a pawn reaching the last rank comes once for
// each piece it may become.
struct LegalMove {
  Square from;
  Square to;
  std::int32_t promotion = 0;
};

// The legal moves of the side to move on the slot, in board scan order.
std::vector<LegalMove> LegalMoves(std::int32_t slot);

// ---- Playing ----

// Performs the move as a player would: TryMove, then the turn passes, PlyCount grows and
// the move code goes into the move list. Returns whether TryMove accepted it.
bool PlayMove(std::int32_t slot, const LegalMove& move);

// ---- Perft ----

// The number of move sequences of `depth` plies from the slot's position (promotions count
// once per piece). The position is the same afterwards.
std::uint64_t Perft(std::int32_t slot, int depth);

}  // namespace chess
