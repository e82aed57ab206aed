// The chess game record checking itself: what must hold of a TGame whatever the players
// do, named in words, and the watch that holds the rules' transitions to it in debug builds.
#pragma once

#include "chess/chess_game.h"
#include "plugin/record_check.h"

#include <string>

namespace chess {

// ---- Consistency ----

// What is wrong with the record, one sentence per fault joined by "; ", or an empty text
// when it is consistent: piece codes of -6 to 6 on the 64 squares and nothing on the
// border rows and columns; Turn and Winner each a side or 0; once any piece stands, one
// king per side; no pawn on the first or last rank; no more pawns, pieces and promoted
// pieces than a side's sixteen can give; castling rights only in the used cells and only
// with king and rook at home; an en passant square only behind the pawn that has just
// stepped over it, with its opponent (or nobody) to move; PlyCount not negative, its
// parity matching the side to move, IrreversiblePly between 0 and PlyCount, and a move
// code in the list for every ply the list keeps up to PlyCount; PromotionPiece 0 or a
// piece a pawn may become.
std::string CheckRecord(const TGame& game);

// ---- Checking in debug builds ----

// The watch of the rules' transitions (see plugin::RecordWatch). Put it on a whole transition
// (a ply with its turn passed, a game's end), never on a step inside one (TryMove,
// PerformMoveCode), which leaves the turn to its caller by design.
inline constexpr char kRecordName[] = "chess";
using RecordWatch = plugin::RecordWatch<TGame, CheckRecord, kRecordName>;

// Compiles to nothing when NDEBUG is defined, so release builds pay nothing.
#ifdef NDEBUG
#define CHESS_WATCH_RECORD(game) static_cast<void>(0)
#else
#define CHESS_WATCH_RECORD(game) const ::chess::RecordWatch recordWatch((game), __func__)
#endif

}  // namespace chess
