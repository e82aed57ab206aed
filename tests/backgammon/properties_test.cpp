#include "tests/backgammon/board_fixture.h"

#include "backgammon/backgammon_setup.h"
#include "backgammon/checker_play.h"
#include "backgammon/cube_rules.h"
#include "backgammon/dice.h"
#include "backgammon/move_rules.h"
#include "backgammon/position_text.h"
#include "backgammon/random_player.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace backgammon;

std::string StartText(int variant, std::int32_t seed, int firstSide) {
  return "Ann:Bob:99999:" + std::to_string(seed) + ":" + std::to_string(firstSide) +
         ":0:x:0:" + std::to_string(variant * 1000) + ":7:ann";
}

// Reads the record's position text back, as a resumed game does, into a record that only
// knows the same FirstSide.
void ExpectResumesTo(const TGame& game) {
  TGame resumed;
  resumed.FirstSide = game.FirstSide;
  ReadResumeText(resumed, "0/0/" + PositionText(game, false));
  EXPECT_EQ(resumed.Board, game.Board);
  EXPECT_EQ(resumed.Turn, game.Turn);
  EXPECT_EQ(resumed.Cube, game.Cube);
}

// Both players' records of one game, the second held with the opposite FirstSide, played
// with the same random clicks (mirrored for the second): one position text after every
// move, and each text resumes to its own record.
TEST(TwinRecordsTest, SamePositionTextAfterEveryMove) {
  constexpr int kFirst = 6, kSecond = 7;
  RandomPlayer player(20240531);
  for (int variant = VariantBackgammon; variant <= VariantTapa; ++variant) {
    for (int gameNumber = 0; gameNumber < 4; ++gameNumber) {
      const auto seed = static_cast<std::int32_t>(player.Next(0xFFFFFFFFu));
      TGame& first = *GameAt(kFirst);
      TGame& second = *GameAt(kSecond);
      SetupFromStartText(first, StartText(variant, seed, 1), true);
      SetupFromStartText(second, StartText(variant, seed, -1), true);
      ASSERT_EQ(first.WhiteName, "Ann");
      ASSERT_EQ(second.BlackName, "Ann");
      for (int turn = 0; turn < 3000; ++turn) {
        if (CanDouble(first) && player.Next(10) == 0) {  // a double, taken
          first.Cube = -(std::abs(first.Cube) + 1) * first.Turn;
          second.Cube = -(std::abs(second.Cube) + 1) * second.Turn;
        }
        RollDice(first);
        RollDice(second);
        ASSERT_EQ(ArrangeDice(first), ArrangeDice(second));
        first.State = second.State = StateCheckerMove;
        ASSERT_EQ(PositionText(first, false), PositionText(second, false));
        while (first.State == StateCheckerMove &&
               !IsDance(first.Board, first.Turn, first.Die1, first.Die2)) {
          const std::int32_t click = player.ChooseClick(first);
          ASSERT_NE(click, TargetNone);
          ClickInCheckerMove(kFirst, click);
          ClickInCheckerMove(kSecond, click <= 25 ? 25 - click : click);
          ASSERT_EQ(PositionText(first, false), PositionText(second, false)) << variant;
          ASSERT_EQ(first.Die1, second.Die1);
          ASSERT_EQ(first.TurnMoves, second.TurnMoves);
          ExpectResumesTo(first);
          ExpectResumesTo(second);
        }
        if (CheckersLeft(first.Board, first.Turn) == 0) break;
        first.Turn = -first.Turn;
        second.Turn = -second.Turn;
        first.OpeningRoll = second.OpeningRoll = false;
        first.State = second.State = StateRollOrDouble;
      }
      EXPECT_TRUE(CheckersLeft(first.Board, first.Turn) == 0) << "game did not end";
    }
  }
}

// Random positions from the opening to the bear-off, with checkers on the bars, and now
// and then White on its bar against a nearly closed Black home board.
BoardArray RandomBoard(RandomPlayer& random) {
  BoardArray board{};
  const int stage = static_cast<int>(random.Next(4));
  if (stage == 3) {
    board[WhiteBar] = 1 + static_cast<int>(random.Next(2));
    for (int point = 19; point <= 24; ++point)
      if (random.Next(6) != 0) board[point] = -2;
    board[1] = 15 - board[WhiteBar];
    board[10] = -(15 - CheckersLeft(board, SideBlack));
    return board;
  }
  for (int side : {SideWhite, SideBlack}) {
    const int checkers = 1 + static_cast<int>(random.Next(15));
    for (int placed = 0; placed < checkers;) {
      // Own numbering 1 to 25: anywhere, in the last half, or at home with a straggler.
      int own = 1 + static_cast<int>(random.Next(stage == 0 ? 25 : stage == 1 ? 12 : 6));
      if (stage == 2 && random.Next(10) == 0) own = 7 + static_cast<int>(random.Next(19));
      const int index = side == SideWhite ? own : 25 - own;
      if (board[index] * side < 0) continue;
      board[index] += side;
      ++placed;
    }
  }
  return board;
}

TEST(RollRulesPropertyTest, DanceAndBothDiceAgreeWithSingleMoves) {
  RandomPlayer random(7);
  int dances = 0, both = 0, lastCheckerCases = 0;
  for (int n = 0; n < 6000; ++n) {
    const BoardArray board = RandomBoard(random);
    const int side = random.Next(2) == 0 ? SideWhite : SideBlack;
    const int dieA = 1 + static_cast<int>(random.Next(6));
    const int dieB = 1 + static_cast<int>(random.Next(6));

    bool anySingle = false;
    for (int point = 0; point < BoardSize; ++point)
      for (int die : {dieA, dieB})
        anySingle = anySingle || CheckMove(board, side, point, die).empty();
    ASSERT_EQ(IsDance(board, side, dieA, dieB), !anySingle);
    dances += !anySingle;

    bool twoMoves = false;
    for (auto [x, y] : {std::pair{dieA, dieB}, std::pair{dieB, dieA}})
      for (int i = 0; i < BoardSize && !twoMoves; ++i) {
        if (!CheckMove(board, side, i, x).empty()) continue;
        BoardArray copy = board;
        ApplyMove(copy, side, i, x);
        for (int j = 0; j < BoardSize && !twoMoves; ++j)
          twoMoves = CheckMove(copy, side, j, y).empty();
      }
    const bool canUseBoth = CanUseBothDice(board, side, dieA, dieB);
    EXPECT_TRUE(!canUseBoth || twoMoves);
    // The only two-move plays it does not count start by bearing off the last checker.
    if (!canUseBoth && twoMoves) {
      EXPECT_EQ(CheckersLeft(board, side), 1);
      ++lastCheckerCases;
    }
    both += canUseBoth;
  }
  // The positions cover all three outcomes.
  EXPECT_GT(dances, 50);
  EXPECT_GT(both, 1000);
  EXPECT_GT(lastCheckerCases, 0);
}

TEST(RollDieTest, SameDiceInEverySlotFromOneSeed) {
  TGame pinned;
  pinned.DiceSeed = 0;
  std::vector<int> dice;
  for (int k = 0; k < 8; ++k) dice.push_back(RollDie(pinned));
  EXPECT_EQ(dice, (std::vector<int>{1, 5, 3, 6, 5, 6, 5, 1}));
  EXPECT_EQ(pinned.DiceSeed, -512577880);

  // Seed 2 ties the opening roll (1-1): only Die2 is thrown again.
  for (std::int32_t seed : {2, 0, -7, 123456789}) {
    TGame& first = *GameAt(8);
    TGame& second = *GameAt(9);
    SetupFromStartText(first, StartText(0, seed, 1), true);
    SetupFromStartText(second, StartText(0, seed, -1), true);
    for (int turn = 0; turn < 50; ++turn) {
      RollDice(first);
      RollDice(second);
      ASSERT_EQ(first.Die1, second.Die1) << seed;
      ASSERT_EQ(first.Die2, second.Die2) << seed;
      ASSERT_EQ(first.DiceSeed, second.DiceSeed) << seed;
      if (turn == 0) {
        EXPECT_NE(first.Die1, first.Die2);
        EXPECT_EQ(first.Turn, -second.Turn);  // the same player starts in both records
        first.OpeningRoll = second.OpeningRoll = false;
      }
    }
  }
  TGame tie;
  tie.DiceSeed = 2;
  tie.OpeningRoll = true;
  tie.FirstSide = SideWhite;
  RollDice(tie);
  EXPECT_EQ(tie.Die1, 1);
  EXPECT_EQ(tie.Die2, 5);
  EXPECT_EQ(tie.Turn, SideBlack);  // the higher die was the second player's
}

}  // namespace
