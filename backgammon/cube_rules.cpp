/*
 * Applies the cube and game-value rules to a TGame: whether either side may double, what a board
 * win is worth, and whether the next game is a Crawford game.
 */
#include "backgammon/cube_rules.h"

namespace backgammon {

namespace {

bool CubeMayTurn(const TGame& game) {
  if (game.OpeningRoll || game.Crawford) return false;
  // The sign of Cube tells the owner and 0 means centred; its magnitude is the level.
  if (game.Cube * game.Turn < 0) return false;  // owned by the other side
  return game.Cube >= -LastDoublingLevel && game.Cube <= LastDoublingLevel;
}

// Scores come from texts and may be any 32-bit number, hence the wider sum.
bool BelowMatchLength(const TGame& game, int score) {
  if (IsUnlimited(game)) return true;
  // Example: match 7, score 5 and cube value 2 sum to 7, which is not below 7, so no double.
  return static_cast<long long>(CubeValue(game.Cube)) + score < game.MatchLength;
}

}  // namespace

bool CanDouble(const TGame& game) {
  return CubeMayTurn(game) && BelowMatchLength(game, ScoreOf(game, game.Turn));
}

bool OpponentCanDouble(const TGame& game) {
  return CubeMayTurn(game) && BelowMatchLength(game, ScoreOf(game, -game.Turn));
}

int WinKind(const TGame& game) {
  if (game.Jacoby && game.Cube == 0) return 1;
  const int loser = -game.Turn;
  // A loser who has borne off any checker loses only a single game.
  if (CheckersLeft(game.Board, loser) != CheckersPerSide(game.Variant)) return 1;
  const BoardArray winnerView = game.Turn > 0 ? game.Board : MirrorBoard(game.Board);
  // The winner has no checkers left, so anything in these entries belongs to the loser.
  for (int i = 0; i <= 6; ++i)
    if (winnerView[i] != 0) return 3;
  return 2;
}

void ApplyCrawfordRule(TGame& game, int resultPoints) {
  if (game.Crawford) {
    game.Crawford = false;
    return;
  }
  const long long oneShort = static_cast<long long>(game.MatchLength) - 1;
  // Example: in a match to 7, White wins to reach 6 with Black on 4, so Crawford starts.
  game.Crawford = (resultPoints >= 1 && game.WhiteScore == oneShort) ||
                  (resultPoints <= -1 && game.BlackScore == oneShort);
  if (game.WhiteScore == game.BlackScore) game.Crawford = false;
}

}  // namespace backgammon
