// The rating formulas and the figures the calculator shows for them.
#include "plugin/rating.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using plugin::RatingGame;

TEST(RatingTest, FactorFallsWithExperienceToFive) {
  const std::tuple<RatingGame, int, double> cases[] = {
      {RatingGame::Backgammon, 0, 25},     {RatingGame::Backgammon, 200, 15},
      {RatingGame::Backgammon, 399, 5.05}, {RatingGame::Backgammon, 400, 5},
      {RatingGame::Backgammon, 5000, 5},   {RatingGame::Chess, 0, 25},
      {RatingGame::Chess, 50, 15},         {RatingGame::Chess, 99, 5.2},
      {RatingGame::Chess, 100, 5},         {RatingGame::Chess, 100000, 5},
  };
  for (const auto& [game, experience, factor] : cases)
    EXPECT_DOUBLE_EQ(plugin::RatingFactor(game, experience), factor) << experience;
}

TEST(RatingTest, TextAndColourFollowTheChange) {
  // Two decimals, with a plus sign before a rise and no sign before a zero change.
  EXPECT_EQ(plugin::RatingText(1505.2149, 5.2149), "1505.21 (+5.21)");
  EXPECT_EQ(plugin::RatingText(1487.5, -12.5), "1487.50 (-12.50)");
  EXPECT_EQ(plugin::RatingText(1500, 0), "1500.00 (0.00)");
  // The colour index depends only on the sign of the change: 8 for a fall, 1 for none, 10 for a
  // rise.
  EXPECT_EQ(plugin::RatingColourIndex(-0.01), 8);
  EXPECT_EQ(plugin::RatingColourIndex(0), 1);
  EXPECT_EQ(plugin::RatingColourIndex(0.01), 10);
  EXPECT_EQ(plugin::PercentText(50.5), "50%");  // halves go to the even neighbour
  EXPECT_EQ(plugin::PercentText(51.5), "52%");
  EXPECT_EQ(plugin::PercentText(57.72), "58%");
}

// The inputs of one calculator run: the game, both rating texts, both experience values and n,
// followed by the texts and percentages expected in each row.
struct FiguresCase {
  const char* name;
  RatingGame game;
  std::string e1, e2;
  int x1, x2, n;
  // Each row: player 1's text, player 2's text, the percentage; empty where not computed.
  std::string win1, win2, winPercent;
  std::string loss1, loss2, lossPercent;
  std::string draw1, draw2, drawPercent;
};

// An absent outcome shows as empty text, matching the empty fields of rows that are not computed.
std::string Text1(const std::optional<plugin::RatingOutcome>& o) {
  return o ? plugin::RatingText(o->rating1, o->change1) : "";
}
std::string Text2(const std::optional<plugin::RatingOutcome>& o) {
  return o ? plugin::RatingText(o->rating2, o->change2) : "";
}

// At experience 0 the factor is 25, and for equal players each side's win chance is one half, so
// one point moves the ratings by 25 × 0.5 = 12.5. In the newcomer case the factors are 22.5 at
// experience 50 and 5 at 500, so the changes keep the ratio 4.5: 34.41 to 7.65 and 15.90 to 3.53.
TEST(RatingTest, FiguresOfTheCalculator) {
  const FiguresCase cases[] = {
      {"backgammon, equal players, one point", RatingGame::Backgammon, "1500", "1500", 0, 0, 1,
       "1512.50 (+12.50)", "1487.50 (-12.50)", "50%", "1487.50 (-12.50)", "1512.50 (+12.50)", "50%",
       "", "", ""},
      {"backgammon, nine points triple the changes", RatingGame::Backgammon, "1500", "1500", 0, 0,
       9, "1537.50 (+37.50)", "1462.50 (-37.50)", "50%", "1462.50 (-37.50)", "1537.50 (+37.50)",
       "50%", "", "", ""},
      {"backgammon, the newcomer moves faster", RatingGame::Backgammon, "1400", "1700", 50, 500, 5,
       "1434.41 (+34.41)", "1692.35 (-7.65)", "32%", "1384.10 (-15.90)", "1703.53 (+3.53)", "68%",
       "", "", ""},
      {"chess, equal players", RatingGame::Chess, "1500", "1500", 0, 0, 0, "1512.50 (+12.50)",
       "1487.50 (-12.50)", "25%", "1487.50 (-12.50)", "1512.50 (+12.50)", "25%", "1500.00 (0.00)",
       "1500.00 (0.00)", "50%"},
      {"chess, the stronger player", RatingGame::Chess, "1600", "1400", 0, 0, 0, "1606.01 (+6.01)",
       "1393.99 (-6.01)", "58%", "1581.01 (-18.99)", "1418.99 (+18.99)", "6%", "1593.51 (-6.49)",
       "1406.49 (+6.49)", "37%"},
      {"a decimal comma stops after the win row", RatingGame::Chess, "1500,0", "1500", 0, 0, 0,
       "1512.50 (+12.50)", "1487.50 (-12.50)", "25%", "", "", "", "", "", ""},
      {"a rating that is no number reads 0 for the win row", RatingGame::Backgammon, "abc", "0",
       400, 400, 1, "2.50 (+2.50)", "-2.50 (-2.50)", "50%", "", "", "", "", "", ""},
  };
  for (const FiguresCase& c : cases) {
    // Each row of the table is optional, and the percentages are texts.
    const plugin::RatingTable table = plugin::RatingFigures(c.game, c.e1, c.e2, c.x1, c.x2, c.n);
    EXPECT_EQ(Text1(table.win), c.win1) << c.name;
    EXPECT_EQ(Text2(table.win), c.win2) << c.name;
    EXPECT_EQ(table.winPercent, c.winPercent) << c.name;
    EXPECT_EQ(Text1(table.loss), c.loss1) << c.name;
    EXPECT_EQ(Text2(table.loss), c.loss2) << c.name;
    EXPECT_EQ(table.lossPercent, c.lossPercent) << c.name;
    EXPECT_EQ(Text1(table.draw), c.draw1) << c.name;
    EXPECT_EQ(Text2(table.draw), c.draw2) << c.name;
    EXPECT_EQ(table.drawPercent, c.drawPercent) << c.name;
  }
}

}  // namespace
