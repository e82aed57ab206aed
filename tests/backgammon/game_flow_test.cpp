// The game flow between two players' slots at one table: whole matches in lock step, the
// cube, the end of a game, and what the opponent's messages do.
#include "tests/backgammon/flow_table.h"

#include "backgammon/cube_rules.h"
#include "backgammon/status_texts.h"

#include <gtest/gtest.h>

namespace {

using namespace bgtest;

using GameFlowTest = FlowTable;

// Whole matches of every variant, with the move sent on a click or after the delay: both
// seats roll the same dice, agree on every position and end with the same score.
TEST_F(GameFlowTest, WholeMatchesStayInLockStep) {
  struct Case {
    int Variant;
    int MatchLength;
    bool Confirm;
    std::int32_t Seed;
  };
  for (const Case& c : {Case{VariantBackgammon, 3, true, 1}, Case{VariantNackGammon, 1, false, 7},
                        Case{VariantHyperGammon, 5, true, -12345},
                        Case{VariantLongGammon, 1, false, 99}, Case{VariantTapa, 1, true, 2024}}) {
    SCOPED_TRACE(testing::Message() << "variant " << c.Variant << " seed " << c.Seed);
    Settings().confirm = c.Confirm;
    Start(c.MatchLength, c.Seed, 0, c.Variant);
    PlayMatch();
    const TGame& ann = *GameAt(Ann);
    const TGame& bob = *GameAt(Bob);
    ASSERT_EQ(ann.State, StateMatchOver);
    ASSERT_EQ(bob.State, StateMatchOver);
    EXPECT_EQ(ann.WhiteScore, bob.BlackScore);
    EXPECT_EQ(ann.BlackScore, bob.WhiteScore);
    EXPECT_GE(std::max(ann.WhiteScore, ann.BlackScore), c.MatchLength);
    // Each game's result went to the server from both seats.
    EXPECT_EQ(CountSent(Ann, "Send:Win:"), ann.GameNumber);
    EXPECT_EQ(CountSent(Bob, "Send:Win:"), bob.GameNumber);
    // Without Confirm every finished move waited for the host's delay.
    EXPECT_EQ(CountSent(Ann, "ActionDelay:1:750:1") > 0, !c.Confirm);
  }
}

}  // namespace
