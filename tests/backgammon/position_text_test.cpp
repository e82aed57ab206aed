/*
 * Checks how a game position is written to text and read back. PositionText writes the board as
 * one letter per point, followed by slash-separated fields. It gives the same text for the two
 * mirrored records that the two players hold. ReadResumeText takes two scores ahead of that board,
 * fills a game from them, and mirrors the result when the first-named player is Black. Malformed
 * input is read as defaults.
 */
#include "tests/backgammon/board_fixture.h"

#include "backgammon/backgammon_game.h"
#include "backgammon/backgammon_setup.h"
#include "backgammon/position_text.h"

#include "channel/parse.h"

#include <gtest/gtest.h>

namespace {

using namespace backgammon;
using bgtest::MakeBoard;

// Builds a game at the opening position, waiting for the opening roll. The two calls in the next
// test then differ only in which side is named first.
TGame StartingGame(int firstSide) {
  TGame game;
  game.FirstSide = firstSide;
  SetupPosition(game);
  game.Turn = firstSide;  // the first-named player, White or Black, to move
  game.State = StateRollOrDouble;
  game.OpeningRoll = true;
  return game;
}

TEST(PositionTextTest, StartingPositionExample) {
  // The turn field is 1 in both calls, so it names the first-named player's side rather than
  // White. State code 8 stands for StateRollOrDouble.
  const char* expected = "-b----E-C---eE---c-e----B-/1/8/0/0/0/1/0/0/0";
  EXPECT_EQ(PositionText(StartingGame(SideWhite), false), expected);
  // The same game held by the other player: Board mirrored (the starting position is its
  // own mirror), Turn -1.
  EXPECT_EQ(PositionText(StartingGame(SideBlack), false), expected);
}

TEST(PositionTextTest, MirroredRecordsWriteOneText) {
  TGame first;
  first.FirstSide = SideWhite;
  first.Board = MakeBoard({{25, 1}, {3, 2}, {0, -2}, {20, -1}, {7, -3}});
  first.Turn = SideBlack;
  first.Cube = 2;
  first.State = StateDoubleOffered;
  first.DiceSeed = -123456;
  first.Crawford = true;
  first.Variant = VariantTapa;

  TGame second = first;
  second.FirstSide = SideBlack;
  second.Board = MirrorBoard(first.Board);
  second.Turn = -first.Turn;
  second.Cube = -first.Cube;

  // The fields run: board, turn -1 for the second-named side, state code 2, dice seed, cube 2,
  // Crawford 1, three zero fields, then variant 4. The mirrored record negates Turn and Cube, so
  // it writes the same text.
  EXPECT_EQ(PositionText(first, false), "b--B---c------------a----A/-1/2/-123456/2/1/0/0/0/4");
  EXPECT_EQ(PositionText(second, false), PositionText(first, false));
  // The true argument changes only the turn field, from -1 to 1, for both records.
  EXPECT_EQ(PositionText(first, true), "b--B---c------------a----A/1/2/-123456/2/1/0/0/0/4");
  EXPECT_EQ(PositionText(second, true), PositionText(first, true));
}

TEST(PositionTextTest, StateCodeMakesThePositionResumable) {
  // Several states share code 4, while StateMoveDone and StateRaccoon each have a code of their
  // own.
  const std::pair<int, const char*> cases[] = {{StateRollOrDouble, "8"},   {StateGameOver, "4"},
                                               {StateRoll, "4"},           {StateCheckerMove, "4"},
                                               {StateDoubleReceived, "3"}, {StateMoveDone, "5"},
                                               {StateRaccoon, "11"},       {StateNone, "0"}};
  for (auto [state, code] : cases) {
    TGame game;
    game.State = state;
    EXPECT_EQ(channel::GetField(PositionText(game, false), 3, '/'), code) << state;
  }
}

TEST(PositionTextTest, CountsWithoutALetterAreLeftOut) {
  TGame game;
  // 26 and -26 are the largest counts that have a letter, Z and z. The counts 27, -28 and 200 come
  // out as '-', like an empty point.
  game.Board = MakeBoard({{1, 26}, {2, -26}, {3, 27}, {4, -28}, {5, 200}});
  const std::string board = BoardText(game);
  EXPECT_EQ(board, "-Zz--------------------");
  EXPECT_EQ(board.find('|'), std::string::npos);
}

TEST(ResumeTextTest, RestoresScoresBoardAndState) {
  TGame game;
  game.FirstSide = SideWhite;
  // After the two scores the fields follow PositionText's order. Code 9 reads as StateRoll, which
  // is also the return value, and the last fields set Jacoby, Beaver and variant 3.
  const int state = ReadResumeText(game, "3/1/-b----E-C---eE---c-e----B-/-1/9/77/-2/1/0/1/1/3");
  EXPECT_EQ(state, StateRoll);
  EXPECT_EQ(game.State, StateRoll);
  EXPECT_EQ(game.WhiteScore, 3);
  EXPECT_EQ(game.BlackScore, 1);
  TGame start;
  SetupPosition(start);
  EXPECT_EQ(game.Board, start.Board);
  EXPECT_EQ(game.Turn, SideBlack);
  EXPECT_EQ(game.DiceSeed, 77);
  EXPECT_EQ(game.Cube, -2);
  EXPECT_TRUE(game.Crawford);
  EXPECT_FALSE(game.OpeningRoll);
  EXPECT_TRUE(game.Jacoby);
  EXPECT_TRUE(game.Beaver);
  EXPECT_EQ(game.Variant, VariantLongGammon);
}

TEST(ResumeTextTest, SecondPlayerReadsItMirrored) {
  TGame game;
  game.FirstSide = SideBlack;
  // Upper case is the first-named player, here Black: one checker on its bar (seen index
  // 25); two White checkers on White's bar (seen index 0).
  ReadResumeText(game, "3/1/b" + std::string(24, '-') + "A/1/2/0/1/0/0/0/0/0");
  // The first score belongs to the first-named player, so with Black named first the scores swap.
  EXPECT_EQ(game.WhiteScore, 1);
  EXPECT_EQ(game.BlackScore, 3);
  EXPECT_EQ(game.Board, MakeBoard({{WhiteBar, 2}, {BlackBar, -1}}));
  EXPECT_EQ(game.Turn, SideBlack);
  // Cube 1, written from the first-named player's side, becomes -1 in Black's record.
  EXPECT_EQ(game.Cube, -1);
  // An offered double seen from the side that must answer it.
  EXPECT_EQ(game.State, StateDoubleReceived);
}

TEST(ResumeTextTest, MalformedTextsReadAsDefaults) {
  struct Case {
    const char* text;
    int turn;
    int state;
    int cube;
    int board1;
  };
  // Each case gives the text, then the expected Turn, State, Cube and Board[1]. A cube value
  // beyond MaxCubeLevel in either direction is held to that level.
  const Case cases[] = {
      {"", 0, 0, 0, 0},
      {"garbage", 0, 0, 0, 0},
      {"1/2/-Z", 0, 0, 0, 26},                     // short board: the rest stays empty
      {"1/2/-a?9 .z", 0, 0, 0, -1},                // anything but letters is empty
      {"0/0/-/5/42/0/99", 1, 0, MaxCubeLevel, 0},  // turn read as its sign, unknown state 0
      {"0/0/-/-2147483648/-1/0/-2147483648", -1, 0, -MaxCubeLevel, 0},
      {"0/0/--------------------------------------/1/4", 1, 4, 0, 0},  // long board cut
  };
  for (const Case& c : cases) {
    TGame game;
    // Filling the board with 5 first shows that reading clears every point the text leaves unset,
    // including index 25.
    game.Board.fill(5);
    ReadResumeText(game, c.text);
    EXPECT_EQ(game.Turn, c.turn) << c.text;
    EXPECT_EQ(game.State, c.state) << c.text;
    EXPECT_EQ(game.Cube, c.cube) << c.text;
    EXPECT_EQ(game.Board[1], c.board1) << c.text;
    EXPECT_EQ(game.Board[25], 0) << c.text;
  }
}

}  // namespace
