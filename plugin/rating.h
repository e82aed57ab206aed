// Ratings: how a game would move two players' ratings, for the rating calculator. The
// formulas and the figures the calculator shows live here; the window only shows them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace plugin {

// ---- The formulas ----

// Backgammon weighs the rating difference by the square root of the match length and lets
// newcomers move faster for their first 400 games; chess uses the classic scale of 400, has a
// draw, and slows down after 100 games.
enum class RatingGame { Backgammon, Chess };

// K, how far one game moves a rating: 25 for a newcomer falling to 5 for a seasoned player.
double RatingFactor(RatingGame game, int experience);

// Plays one game of player 1 (rating e1, experience x1) against player 2 with player 1's
// result (1 win, 0 loss, 0.5 draw) over a match of `matchLength` points (backgammon only).
// Replaces e1 and e2 by the new ratings and returns the chance that player 2 wins.
double RatingUpdate(RatingGame game, double& e1, double& e2, int x1, int x2, int matchLength,
                    double result1);

// ---- What the calculator shows ----

// "1505.21 (+5.21)": a new rating with its change.
std::string RatingText(double value, double change);

// The skin colour a change is shown in: 8 for a loss, 1 for none, 10 for a gain.
int RatingColourIndex(double change);

// A percentage as shown: rounded to the nearest whole number, halves to the even one, then "%".
std::string PercentText(double percent);

// One outcome: each player's new rating and its change.
struct RatingOutcome {
  double rating1 = 0, change1 = 0;
  double rating2 = 0, change2 = 0;
};

// RatingTable is everything the calculator shows for one set of entries. The win row is
// always there; the loss row needs the ratings in strict number form (a decimal point), and
// the draw row (chess only) too, so a rating typed with a decimal comma stops after the win
// row and the calculator keeps its earlier texts for the rest.
struct RatingTable {
  RatingOutcome win;
  std::string winPercent;
  std::optional<RatingOutcome> loss;
  std::string lossPercent;
  std::optional<RatingOutcome> draw;
  std::string drawPercent;
};

// The table for the calculator's entries: the ratings as typed, the experiences and (in
// backgammon) the match length.
RatingTable RatingFigures(RatingGame game, std::string_view rating1, std::string_view rating2,
                          int x1, int x2, int matchLength);

}  // namespace plugin
