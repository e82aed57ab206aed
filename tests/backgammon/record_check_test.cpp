/*
 * Tests CheckRecord and CheckNewGame, which return text naming every inconsistency they find in a
 * TGame record (empty when there is none), and RecordWatch, which aborts when a guarded step
 * breaks a record. The builders NewGame, HalfPlayedTurn, FinishedTurn and RunningGame each yield a
 * record that must pass. The fault tests take one of these records, change one field, and look for
 * a named phrase in the returned text. HalfPlayedTurn and FinishedTurn build their record in the
 * shared slot kSlot because PlayOneChecker works on a slot number, so FinishedTurn depends on
 * HalfPlayedTurn having run first.
 */
#include "tests/backgammon/board_fixture.h"

#include "backgammon/backgammon_setup.h"
#include "backgammon/checker_play.h"
#include "backgammon/record_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace backgammon;
using bgtest::MakeBoard;

// Slot that PlayOneChecker plays in; every call to HalfPlayedTurn overwrites it, and the builders
// return copies so earlier records are unaffected.
constexpr int kSlot = 6;

// A 7-point match at one screen, set up as a new game.
TGame NewGame(int variant = VariantBackgammon) {
  TGame game;
  // The variant goes in as variant * 1000 in the same field that StartText fills in the properties
  // test; 7 is the match length.
  SetupFromStartText(game, "Ann:Bob:7:1:1:0:x:0:" + std::to_string(variant * 1000) + ":9:", true);
  return game;
}

// White to move after the opening, 6-5 rolled and the 6 played from the 24-point by the
// rules themselves: a turn half played, with every field of a turn in use.
TGame HalfPlayedTurn() {
  // Built in the slot, not in a local, because PlayOneChecker reaches the record only through
  // kSlot.
  TGame& game = *GameAt(kSlot);
  game = NewGame();
  game.State = StateCheckerMove;
  game.Turn = SideWhite;
  game.OpeningRoll = false;
  game.Die1 = 6;
  game.Die2 = 5;
  // TurnStartBoard must be the board from before the first checker moves, since the checks compare
  // the current board with it.
  game.TurnStartBoard = game.Board;
  // Played by the rules, so TurnMoves, the dice and the board change together; the expected
  // "6/24-" is die 6 from point 24.
  PlayOneChecker(kSlot, 24);
  EXPECT_EQ(game.TurnMoves, "6/24-");
  return game;
}

// The same turn finished (24/18 and 13/8), waiting to be sent.
TGame FinishedTurn() {
  // Only its effect on the slot is used; the copy it returns is discarded.
  HalfPlayedTurn();
  // The 5 from the 13-point uses the last die, which is why the state must now be StateMoveDone.
  PlayOneChecker(kSlot, 13);
  EXPECT_EQ(GameAt(kSlot)->State, StateMoveDone);
  return *GameAt(kSlot);
}

// White to roll in a game well under way: a Black checker on the bar, two White checkers
// off, the cube at 2 owned by Black.
TGame RunningGame() {
  TGame game = NewGame();
  // Pairs of point and count, negative for Black: Black has 1+1+5+3+5 = 15, with one on index 0,
  // and White has 3+4+2+4 = 13, so two are off; adding 3 to point 6 gives the 16 of the first
  // fault case.
  game.Board =
      MakeBoard({{0, -1}, {1, -1}, {12, -5}, {17, -3}, {19, -5}, {2, 3}, {4, 4}, {5, 2}, {6, 4}});
  game.State = StateRollOrDouble;
  game.Turn = SideWhite;
  game.OpeningRoll = false;
  // The sign gives the owner (negative is Black) and 1 stands for a cube at 2, following the
  // comment above.
  game.Cube = -1;
  // Dice left over from the last turn, with the 1 marked played by its negative sign; CheckRecord
  // checks dice in every state, which the "Dice in any state" cases rely on.
  game.Die1 = 3;
  game.Die2 = -1;
  game.DiceUsed = 2;
  // One used inbox entry, so the Inbox cases below have something to lengthen or follow.
  game.Inbox[0] = "0:position";
  return game;
}

// Every builder and each hand-made edge case must give an empty report.
TEST(RecordCheckTest, ConsistentRecordsPass) {
  // 9 lies beyond the named variant constants, yet both checks must still return empty text for
  // it.
  for (int variant : {+VariantBackgammon, +VariantNackGammon, +VariantHyperGammon,
                      +VariantLongGammon, +VariantTapa, 9}) {
    TGame game = NewGame(variant);
    EXPECT_EQ(CheckNewGame(game), "") << variant;
    // CheckNewGame sees the record as set up; CheckRecord then sees it in the state the flow moves
    // it to next.
    game.State = StateRollOrDouble;  // where the flow takes it next
    EXPECT_EQ(CheckRecord(game), "") << variant;
  }
  // A default-constructed record is what a slot holds before any game, and it must not be
  // reported.
  EXPECT_EQ(CheckRecord(TGame{}), "") << "a slot before its first game";

  // White at 6 of 7 is the only side one point short, so a Crawford game next is consistent after
  // a finished game.
  TGame crawfordNext = NewGame();
  crawfordNext.State = StateGameOver;
  crawfordNext.WhiteScore = 6;
  crawfordNext.BlackScore = 3;
  crawfordNext.Crawford = true;
  TGame beaver = RunningGame();
  beaver.State = StateBeaver;
  beaver.Turn = SideBlack;
  beaver.Beaver = true;
  // Turn 0 with fresh dice and nothing played must still pass.
  TGame stopped = RunningGame();  // a game stopped after a synchronisation error
  stopped.Turn = 0;
  stopped.State = StateCheckerMove;
  stopped.Die1 = 2;
  stopped.Die2 = 1;
  stopped.DiceUsed = 0;
  stopped.TurnMoves.clear();
  const std::pair<const char*, TGame> cases[] = {
      {"half-played turn", HalfPlayedTurn()}, {"finished turn", FinishedTurn()},
      {"running game", RunningGame()},        {"Crawford game next", crawfordNext},
      {"beaver to answer", beaver},           {"stopped game", stopped},
  };
  for (const auto& [name, game] : cases) EXPECT_EQ(CheckRecord(game), "") << name;
}

// Each record is consistent before its change, so whatever the report names comes from that one
// change.
TEST(RecordCheckTest, EachFaultIsNamed) {
  struct Case {
    const char* fault;  // a piece of the text that must name it
    std::function<TGame()> record;
  };
  // Composes a builder with one change; the builder runs again for every case, so HalfPlayedTurn
  // replays its checker into the slot each time.
  auto from = [](std::function<TGame()> base, std::function<void(TGame&)> change) {
    return [base, change] {
      TGame game = base();
      change(game);
      return game;
    };
  };
  const Case cases[] = {
      // The board
      {"Board: White has 16 checkers, more than the 15",
       from(RunningGame, [](TGame& g) { g.Board[6] += 3; })},
      {"more than the 3 of the variant",
       from(RunningGame, [](TGame& g) { g.Variant = VariantHyperGammon; })},
      {"Black checkers on White's bar",
       from(RunningGame, [](TGame& g) { g.Board[WhiteBar] = -1, g.Board[0] = 0; })},
      {"White checkers on Black's bar",
       from(RunningGame, [](TGame& g) { g.Board[BlackBar] = 1, g.Board[6] -= 1; })},
      {"Black has borne off every checker in state 1", from(RunningGame,
                                                            [](TGame& g) {
                                                              // Keeps only White's checkers, leaving Black with
                                                              // none while the game is still running.
                                                              for (int& v : g.Board)
                                                                v = v > 0 ? v : 0;
                                                            })},
      {"both sides have borne off every checker",
       from(RunningGame, [](TGame& g) { g.Board.fill(0), g.Turn = 0; })},
      {"checkers borne off before the opening roll",
       from(RunningGame, [](TGame& g) { g.OpeningRoll = true, g.Cube = 0; })},
      {"White has 13 checkers, not the next game's 15",
       from(RunningGame,
            [](TGame& g) { g.State = StateGameOver, g.Cube = 0, g.OpeningRoll = true; })},
      // Sides, states and bookkeeping
      {"FirstSide 0 is not a side", from(RunningGame, [](TGame& g) { g.FirstSide = 0; })},
      {"Turn 2 is not a side", from(RunningGame, [](TGame& g) { g.Turn = 2; })},
      {"State 12 is not a turn state", from(RunningGame, [](TGame& g) { g.State = 12; })},
      {"LineColumn 3", from(RunningGame, [](TGame& g) { g.LineColumn = 3; })},
      {"Inbox[2] is used after a free entry",
       from(RunningGame, [](TGame& g) { g.Inbox[2] = "1:x"; })},
      {"Inbox[0] is longer than 80",
       from(RunningGame, [](TGame& g) { g.Inbox[0].assign(81, 'x'); })},
      {"BlackName holds a \"|\"", from(RunningGame, [](TGame& g) { g.BlackName = "Bob|Send:x"; })},
      {"OwnName is not upper-cased", from(RunningGame, [](TGame& g) { g.OwnName = "ann"; })},
      // The cube and the match
      {"cube level 9 is beyond the 8", from(RunningGame, [](TGame& g) { g.Cube = 9; })},
      {"the cube has been turned before the opening roll",
       from([] { return NewGame(); }, [](TGame& g) { g.State = StateRollOrDouble, g.Cube = 1; })},
      {"the cube is not centred after the game",
       from([] { return NewGame(); }, [](TGame& g) { g.State = StateGameOver, g.Cube = 1; })},
      {"no opening roll ahead after the game",
       from([] { return NewGame(); },
            [](TGame& g) { g.State = StateMatchOver, g.OpeningRoll = false; })},
      {"White's score -1 is negative", from(RunningGame, [](TGame& g) { g.WhiteScore = -1; })},
      {"Black's score 7 has reached the match length",
       from(RunningGame, [](TGame& g) { g.BlackScore = 7; })},
      {"a Crawford game while no side alone is one point short",
       from(RunningGame,
            [](TGame& g) { g.Crawford = true, g.Cube = 0, g.WhiteScore = g.BlackScore = 6; })},
      {"the cube has been turned in the Crawford game",
       from(RunningGame, [](TGame& g) { g.Crawford = true, g.WhiteScore = 6; })},
      {"a double of a cube the other side owns",
       from(RunningGame, [](TGame& g) { g.State = StateDoubleOffered; })},
      {"a double of a cube at level 6, beyond 5",
       from(RunningGame, [](TGame& g) { g.State = StateDoubleReceived, g.Cube = 6; })},
      {"a double in the Crawford game", from(RunningGame,
                                             [](TGame& g) {
                                               // Cube 0 and White at 6 make the Crawford game
                                               // itself valid, so the double is the only fault
                                               // left.
                                               g.State = StateDoubleOffered, g.Cube = 0,
                                               g.Crawford = true, g.WhiteScore = 6;
                                             })},
      {"a beaver without the beaver option",
       from(RunningGame, [](TGame& g) { g.State = StateRaccoon, g.Turn = SideBlack; })},
      // Dice in any state
      {"Die1 7 is not a die", from(RunningGame, [](TGame& g) { g.Die1 = 7; })},
      {"Die1 -3 is marked played", from(RunningGame, [](TGame& g) { g.Die1 = -3; })},
      {"one die is 0 and the other is not", from(RunningGame, [](TGame& g) { g.Die2 = 0; })},
      {"a double of 3 with one die marked played",
       from(RunningGame, [](TGame& g) { g.Die2 = -3; })},
      {"DiceUsed 5 is outside 0 to 4", from(RunningGame, [](TGame& g) { g.DiceUsed = 5; })},
      // The turn being played
      {"dice 0 and 0 in a rolled turn",
       from(HalfPlayedTurn, [](TGame& g) { g.Die1 = g.Die2 = 0; })},
      {"a double on the opening roll", from(HalfPlayedTurn,
                                            [](TGame& g) {
                                              // Back to the start board with nothing played, so
                                              // the 4-4 on an opening roll is the only fault.
                                              g.Board = g.TurnStartBoard, g.OpeningRoll = true,
                                              g.Die1 = g.Die2 = 4, g.DiceUsed = 0;
                                              g.TurnMoves.clear();
                                            })},
      {"3 checkers moved with 5 and 6",
       from(FinishedTurn, [](TGame& g) { g.DiceUsed = 3, g.TurnMoves += "5/8-"; })},
      {"Die2 6 after 1 checker moves", from(HalfPlayedTurn, [](TGame& g) { g.Die2 = 6; })},
      {"TurnMoves \"6/24\" is not a list",
       from(HalfPlayedTurn, [](TGame& g) { g.TurnMoves = "6/24"; })},
      {"TurnMoves holds 2 moves but DiceUsed is 1",
       from(HalfPlayedTurn, [](TGame& g) { g.TurnMoves = "6/24-5/13-"; })},
      {"TurnMoves plays a 5 where the dice say 6",
       from(HalfPlayedTurn, [](TGame& g) { g.TurnMoves = "5/24-"; })},
      {"TurnMoves starts a move on point 0",
       from(HalfPlayedTurn, [](TGame& g) { g.TurnMoves = "6/0-"; })},
      {"the move is done while a die can still be played",
       from(HalfPlayedTurn, [](TGame& g) { g.State = StateMoveDone; })},
      // The local mover against the board its turn started from
      {"the board differs from TurnStartBoard before any checker has moved",
       from(HalfPlayedTurn,
            [](TGame& g) {
              // Resets the dice and moves to an unplayed turn but keeps the board after 24/18, so
              // the board no longer matches TurnStartBoard.
              g.Die1 = 6, g.Die2 = 5, g.DiceUsed = 0;
              g.TurnMoves.clear();
            })},
      {"White went from 15 to 13 checkers while DiceUsed is 1",
       from(HalfPlayedTurn, [](TGame& g) { g.Board[18] = 0, g.Board[6] -= 1; })},
      {"Black lost checkers in the other side's turn",
       from(HalfPlayedTurn, [](TGame& g) { g.Board[1] = -1; })},
      {"Black came closer home in the other side's turn",
       from(HalfPlayedTurn, [](TGame& g) { g.Board[1] = -1, g.Board[2] = -1; })},
      {"White travelled 14 pips with dice adding up to 6",
       from(HalfPlayedTurn, [](TGame& g) { g.Board[18] = 0, g.Board[10] = 1; })},
      {"TurnStartBoard: White has 16 checkers",
       from(HalfPlayedTurn, [](TGame& g) { g.TurnStartBoard[24] += 1; })},
  };
  // Calls record() for each case, so no change carries over to the next case.
  for (const Case& c : cases) {
    // Matching by substring lets a case pass even when the report names other faults as well.
    const std::string problems = CheckRecord(c.record());
    EXPECT_NE(problems.find(c.fault), std::string::npos) << c.fault << "\n  got: " << problems;
  }
}

// CheckNewGame runs against a freshly set-up record, with one change per case.
TEST(RecordCheckTest, ANewGameMustBeWhole) {
  const std::pair<const char*, std::function<void(TGame&)>> cases[] = {
      {"White starts with 14 checkers, not 15", [](TGame& g) { g.Board[6] -= 1; }},
      {"a checker starts on a bar", [](TGame& g) { g.Board[6] -= 1, g.Board[WhiteBar] = 1; }},
      {"the two sides do not start alike", [](TGame& g) { g.Board[6] -= 1, g.Board[5] = 1; }},
      {"the cube does not start centred", [](TGame& g) { g.Cube = -1, g.OpeningRoll = false; }},
      {"no opening roll ahead", [](TGame& g) { g.OpeningRoll = false; }},
      {"dice used before the opening roll", [](TGame& g) { g.TurnMoves = "4/24-"; }},
      {"a score before the match has begun", [](TGame& g) { g.BlackScore = 2; }},
  };
  for (const auto& [fault, change] : cases) {
    TGame game = NewGame();
    change(game);
    const std::string problems = CheckNewGame(game);
    EXPECT_NE(problems.find(fault), std::string::npos) << fault << "\n  got: " << problems;
  }

  // What the last game left in the slot is the flow's to replace, not the set-up's fault.
  TGame reused = NewGame();
  // These leftovers are out of range for CheckRecord, but CheckNewGame must ignore them.
  reused.State = 12;
  reused.Turn = 5;
  reused.TurnStartBoard.fill(-3);
  EXPECT_EQ(CheckNewGame(reused), "");
}

// The watch blames a transition only for breaking a record that was consistent before it.
TEST(RecordWatchDeathTest, FailsOnlyTheTransitionThatBreaksTheRecord) {
  // RunningGame is consistent, so the watch below checks a record that was whole when the watch
  // began.
  TGame game = RunningGame();
  // The watch checks when it is destroyed at the end of the block, and the process must die with a
  // message that names the step and the fault.
  EXPECT_DEATH(
      {
        const RecordWatch watch(game, "a test step");
        game.Board[6] += 3;
      },
      "backgammon record broken by a test step: Board: White has 16 checkers");

  // Left broken on purpose; the next watch begins on an inconsistent record.
  game.Board[6] += 3;  // already broken, as a malformed resume text may leave it
  {
    // This watch must not abort, because the record was already broken when it started.
    const RecordWatch watch(game, "a later step");
    game.Board[5] += 1;
  }
  {
    game = RunningGame();
    const RecordWatch watch(game, "a step that keeps the record whole");
    // White going from 13 to 12 keeps the record consistent, so this watch must not abort either.
    game.Board[6] -= 1;  // a checker borne off
  }
  // Reaching this line shows that neither of the last two watches aborted.
  SUCCEED();
}

}  // namespace
