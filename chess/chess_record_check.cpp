/*
 * Looks for states a game record cannot reach through legal play, and returns all of them as text.
 * CheckRecord runs the checks for squares, Turn and Winner, material, castling, en passant, plies
 * and PromotionPiece, in that order. Each check adds to one shared Problems collector, and Take
 * hands it back at the end. The checks read Board[file][rank] as a 10 by 10 grid, with files and
 * ranks 0 and 9 as a border around the 64 squares, and they only read the game.
 */
#include "chess/chess_record_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace chess {
namespace {

// What a side starts with; every piece it has later is one of these or a promoted pawn.
constexpr int StartPawns = 8;
constexpr int StartPieces = 16;

using plugin::Problems;

std::string ColourName(std::int32_t colour) { return colour == White ? "White" : "Black"; }

std::string Number(long long value) { return std::to_string(value); }

// A square off the board is still shown, as "(file,rank)", so a broken value can be named. For
// example, file 5 rank 1 gives "e1".
std::string SquareName(Square s) {
  if (!OnBoard(s.file) || !OnBoard(s.rank))
    return "(" + Number(s.file) + "," + Number(s.rank) + ")";
  return {static_cast<char>('a' + s.file - 1), static_cast<char>('0' + s.rank)};
}

// Accepts 0 (empty) and every code from -Pawn to Pawn; the sign gives the colour.
bool IsPieceCode(std::int32_t code) { return code >= -Pawn && code <= Pawn; }

// The pieces of one colour by kind (index 1 to 6), read from the 64 squares.
using KindCounts = std::array<int, Pawn + 1>;

KindCounts CountKinds(const TGame& game, std::int32_t colour) {
  KindCounts counts{};
  for (std::int32_t f = 1; f <= 8; ++f)
    for (std::int32_t r = 1; r <= 8; ++r) {
      const std::int32_t code = game.Board[f][r];
      // White is +1 and Black is -1, so code * colour is positive only for this colour's pieces
      // and is then the kind index. For example, a Black code -3 counts under kind 3.
      if (IsPieceCode(code) && code * colour > 0) ++counts[static_cast<std::size_t>(code * colour)];
    }
  return counts;
}

void CheckSquares(const TGame& game, Problems& problems) {
  // The loop covers the border cells too, so a code left beside the board is reported.
  for (std::int32_t f = 0; f <= 9; ++f)
    for (std::int32_t r = 0; r <= 9; ++r) {
      const std::int32_t code =
          game.Board[static_cast<std::size_t>(f)][static_cast<std::size_t>(r)];
      if (code == 0) continue;
      // The else-if chain gives each cell at most one finding, the most basic one.
      if (!OnBoard(f) || !OnBoard(r))
        problems.Add("Board[" + Number(f) + "][" + Number(r) + "] beside the board holds " +
                     Number(code));
      else if (!IsPieceCode(code))
        problems.Add(SquareName({f, r}) + " holds " + Number(code) + ", not a piece code");
      else if ((code == Pawn || code == -Pawn) && (r == 1 || r == 8))
        problems.Add("a pawn on " + SquareName({f, r}));
    }
}

void CheckMaterial(const TGame& game, Problems& problems) {
  const KindCounts white = CountKinds(game, White);
  const KindCounts black = CountKinds(game, Black);
  int pieces = 0;
  for (std::size_t kind = King; kind <= Pawn; ++kind) pieces += white[kind] + black[kind];
  // An empty board is a record before any game; once pieces stand, both kings do.
  const bool kingsDue = game.Turn != 0 || pieces > 0;
  for (std::int32_t colour : {White, Black}) {
    const KindCounts& counts = colour == White ? white : black;
    const std::string name = ColourName(colour);
    if (kingsDue && counts[King] != 1)
      problems.Add(name + " has " + Number(counts[King]) + " kings");
    if (counts[Pawn] > StartPawns) problems.Add(name + " has " + Number(counts[Pawn]) + " pawns");
    int total = 0;
    for (std::size_t kind = King; kind <= Pawn; ++kind) total += counts[kind];
    if (total > StartPieces) problems.Add(name + " has " + Number(total) + " pieces");
    // Pieces beyond the starting set came from pawns, which are gone for them.
    const int promoted = std::max(0, counts[Queen] - 1) + std::max(0, counts[Rook] - 2) +
                         std::max(0, counts[Bishop] - 2) + std::max(0, counts[Knight] - 2);
    const int pawnsGone = std::max(0, StartPawns - counts[Pawn]);
    if (promoted > pawnsGone)
      problems.Add(name + " has " + Number(promoted) + " promoted pieces but only " +
                   Number(pawnsGone) + " pawns gone");
  }
}

void CheckCastling(const TGame& game, Problems& problems) {
  for (std::size_t row = 0; row < game.CastleRights.size(); ++row)
    for (std::size_t side = 0; side < game.CastleRights[row].size(); ++side) {
      if (!game.CastleRights[row][side]) continue;
      // Only row 0 (Black) and row 2 (White) are used, each with side indexes above 0.
      if (row == 1 || side == 0) {
        problems.Add("CastleRights[" + Number(static_cast<long long>(row)) + "][" +
                     Number(static_cast<long long>(side)) +
                     "] is set, a cell no colour and side use");
        continue;
      }
      const std::int32_t colour = row == 0 ? Black : White;
      const std::int32_t homeRank = colour == White ? 1 : 8;
      const std::string right =
          ColourName(colour) + " may castle " + (side == KingSide ? "king side" : "queen side");
      // The right needs the king on file 5 of its home rank, and the rook in that side's corner.
      if (game.Board[5][static_cast<std::size_t>(homeRank)] != King * colour)
        problems.Add(right + " without its king on " + SquareName({5, homeRank}));
      const Square corner{side == KingSide ? 8 : 1, homeRank};
      if (game.At(corner) != Rook * colour)
        problems.Add(right + " without its rook on " + SquareName(corner));
    }
}

void CheckEnPassant(const TGame& game, Problems& problems) {
  const Square square = game.EnPassantSquare;
  if (square.IsNone()) return;
  const std::string name = "en passant square " + SquareName(square);
  if (!OnBoard(square.file) || (square.rank != 3 && square.rank != 6)) {
    problems.Add(name + " is not on the third or sixth rank");
    return;
  }
  // White's double step skips rank 3, Black's rank 6; then the other side moves.
  const std::int32_t stepper = square.rank == 3 ? White : Black;
  if (game.Turn == stepper) problems.Add(name + " with " + ColourName(stepper) + " to move");
  const std::int32_t landed = square.rank + stepper;
  const std::int32_t started = square.rank - stepper;
  if (game.Board[static_cast<std::size_t>(square.file)][static_cast<std::size_t>(landed)] !=
      Pawn * stepper)
    problems.Add(name + " without the " + ColourName(stepper) + " pawn on " +
                 SquareName({square.file, landed}) + " that skipped it");
  // Both the skipped square and the pawn's starting square must be empty.
  if (game.At(square) != 0 ||
      game.Board[static_cast<std::size_t>(square.file)][static_cast<std::size_t>(started)] != 0)
    problems.Add(name + " while the pawn's path is not empty");
}

void CheckPlies(const TGame& game, Problems& problems) {
  if (game.PlyCount < 0) problems.Add("PlyCount " + Number(game.PlyCount) + " is negative");
  // With a negative PlyCount the allowed range shrinks to 0 only, so that fault is not reported a
  // second time here.
  if (game.IrreversiblePly < 0 || game.IrreversiblePly > std::max(0, game.PlyCount))
    problems.Add("IrreversiblePly " + Number(game.IrreversiblePly) + " is outside 0 to PlyCount " +
                 Number(game.PlyCount));
  // White moves first, so White is to move after an even number of plies.
  if ((game.Turn == White || game.Turn == Black) && game.PlyCount >= 0 &&
      (game.PlyCount % 2 == 0) != (game.Turn == White))
    problems.Add(ColourName(game.Turn) + " to move after " + Number(game.PlyCount) + " plies");
  // Plies are numbered from 1, so index 0 must stay empty.
  if (!game.MoveList[0].Empty()) problems.Add("MoveList[0] holds a code, but plies count from 1");
  // Only the first MaxPlies plies keep a code. The scan stops at the first gap, so a cleared list
  // gives one finding rather than hundreds. A negative PlyCount runs no scan.
  const std::int32_t kept = std::min(game.PlyCount, MaxPlies);
  for (std::int32_t ply = 1; ply <= kept; ++ply)
    if (StoredMoveCode(game, ply).empty()) {
      problems.Add("ply " + Number(ply) + " of " + Number(game.PlyCount) + " has no move code");
      break;
    }
}

}  // namespace

std::string CheckRecord(const TGame& game) {
  Problems problems;
  CheckSquares(game, problems);
  // Turn and Winner must each be -1, 0 or 1.
  for (auto [name, value] : {std::pair{"Turn", game.Turn}, std::pair{"Winner", game.Winner}})
    if (value < -1 || value > 1)
      problems.Add(std::string(name) + " " + Number(value) + " is not a side or 0");
  CheckMaterial(game, problems);
  CheckCastling(game, problems);
  CheckEnPassant(game, problems);
  CheckPlies(game, problems);
  // 0 means no promotion piece is chosen; any other value must be a kind from Queen to Knight.
  if (game.PromotionPiece != 0 && (game.PromotionPiece < Queen || game.PromotionPiece > Knight))
    problems.Add("PromotionPiece " + Number(game.PromotionPiece) +
                 " is not a piece a pawn may become");
  return problems.Take();
}

}  // namespace chess
