/*
 * Lists the legal moves of the side to move by trying every from-square and to-square pair through
 * TryMove. It also plays one chosen move as a player would, and counts move sequences to a given
 * depth. Perft builds on LegalMoves and PlayMove, and it restores the saved position after each
 * move it plays.
 */
#include "chess/chess_movegen.h"

#include "chess/chess_record_check.h"
#include "chess/chess_rules.h"

namespace chess {

std::vector<LegalMove> LegalMoves(std::int32_t slot) {
  std::vector<LegalMove> moves;
  const TGame& game = Game(slot);
  for (std::int32_t f = 1; f <= 8; ++f) {
    for (std::int32_t r = 1; r <= 8; ++r) {
      const std::int32_t piece = game.Board[f][r];
      // Empty squares are skipped, as are pieces not of the side to move. A positive code is
      // White's.
      if (piece == 0 || (piece > 0 ? White : Black) != game.Turn) continue;
      for (std::int32_t tf = 1; tf <= 8; ++tf) {
        for (std::int32_t tr = 1; tr <= 8; ++tr) {
          if (!TryMove(slot, f, r, tf, tr, true, false)) continue;
          // Multiplying by Turn turns either side's pawn code into Pawn. A pawn reaching rank 1 or
          // 8 is listed four times, once per promotion kind.
          if (piece * game.Turn == Pawn && (tr == 1 || tr == 8)) {
            for (std::int32_t kind : {Queen, Rook, Bishop, Knight})
              moves.push_back({{f, r}, {tf, tr}, kind});
          } else {
            moves.push_back({{f, r}, {tf, tr}, 0});
          }
        }
      }
    }
  }
  return moves;
}

bool PlayMove(std::int32_t slot, const LegalMove& move) {
  TGame& game = Game(slot);
  CHESS_WATCH_RECORD(game);
  // TryMove reads the promotion kind from the game. It is cleared afterwards so later tests do not
  // inherit it.
  game.PromotionPiece = move.promotion;
  const bool legal =
      TryMove(slot, move.from.file, move.from.rank, move.to.file, move.to.rank, false, false);
  game.PromotionPiece = 0;
  if (!legal) return false;
  // Only an accepted move passes the turn. Its code is stored at the new PlyCount.
  game.Turn = -game.Turn;
  game.PlyCount += 1;
  StoreMoveCode(game, game.PlyCount, EncodeMoveCode(move.from, move.to, move.promotion));
  return true;
}

std::uint64_t Perft(std::int32_t slot, int depth) {
  if (depth <= 0) return 1;
  const std::vector<LegalMove> moves = LegalMoves(slot);
  // At depth 1 the list's size is the count, so no move is played.
  if (depth == 1) return moves.size();
  std::uint64_t count = 0;
  // The position is taken once and put back after each move, so every move starts from the same
  // position.
  const PositionState before = SavePosition(slot);
  for (const LegalMove& move : moves) {
    PlayMove(slot, move);
    count += Perft(slot, depth - 1);
    RestorePosition(slot, before);
  }
  return count;
}

}  // namespace chess
