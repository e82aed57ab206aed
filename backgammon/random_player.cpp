/*
 * Picks a click for an automatic player from the points the checker rules allow with each die.
 * ChooseClick prefers a Die1 move unless a Next(4) draw gives 0, and draws every number from the
 * player's own state through channel::LcgStep.
 */
#include "backgammon/random_player.h"

#include "backgammon/checker_play.h"

#include "channel/random.h"

#include <array>
#include <utility>

namespace backgammon {

namespace {

// The points whose move with the game's Die1 is allowed; returns how many.
int AllowedPoints(const TGame& game, std::array<std::int32_t, BoardSize>& points) {
  int count = 0;
  for (int point = 0; point < BoardSize; ++point)
    if (IsCheckerMoveAllowed(game, point)) points[count++] = point;
  return count;
}

}  // namespace

std::uint32_t RandomPlayer::Next(std::uint32_t range) { return channel::LcgStep(state_, range); }

std::int32_t RandomPlayer::ChooseClick(const TGame& game) {
  std::array<std::int32_t, BoardSize> withDie1{};
  const int count1 = AllowedPoints(game, withDie1);
  int count2 = 0;
  // A double or a missing second die needs no second search.
  if (game.Die2 > 0 && game.Die1 != game.Die2) {
    // The second search uses a record holding only the board, the turn and the swapped dice.
    TGame swapped;
    swapped.Board = game.Board;
    swapped.Turn = game.Turn;
    swapped.Die1 = game.Die2;
    swapped.Die2 = game.Die1;
    std::array<std::int32_t, BoardSize> withDie2{};
    count2 = AllowedPoints(swapped, withDie2);
  }
  // Next(4) is drawn only when both dice have moves, so the number of draws per call varies.
  if (count1 > 0 && (count2 == 0 || Next(4) != 0))
    return withDie1[Next(static_cast<std::uint32_t>(count1))];
  // No Die1 move but some with Die2 answers TargetDie1; no move with either answers TargetNone.
  return count2 > 0 ? TargetDie1 : TargetNone;
}

}  // namespace backgammon
