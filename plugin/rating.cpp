/*
 * Computes how one game moves two ratings and the figures the rating calculator shows for a set of
 * entries. RatingUpdate holds the formula and RatingFactor its K. The local Play runs the formula
 * on copies of the ratings to give new ratings and their changes. RatingFigures plays a win, a
 * loss and (in chess) a draw from the same ratings and adds the percentages.
 */
#include "plugin/rating.h"

#include "channel/parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace plugin {
namespace {

// The strict reading the loss and draw rows use: blanks around a number written with a
// decimal point and nothing else, as the user's locale here writes numbers.
std::optional<double> StrictNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // from_chars takes no leading plus sign, so it is dropped here; "inf" and "nan" parse but are
  // turned away below.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Runs RatingUpdate on copies of e1 and e2 kept in the outcome, so each change is the new rating
// less the old one.
RatingOutcome Play(RatingGame game, double e1, double e2, int x1, int x2, int matchLength,
                   double result1, double* chanceOfPlayer2 = nullptr) {
  RatingOutcome outcome;
  outcome.rating1 = e1;
  outcome.rating2 = e2;
  const double p =
      RatingUpdate(game, outcome.rating1, outcome.rating2, x1, x2, matchLength, result1);
  if (chanceOfPlayer2) *chanceOfPlayer2 = p;
  outcome.change1 = outcome.rating1 - e1;
  outcome.change2 = outcome.rating2 - e2;
  return outcome;
}

}  // namespace

double RatingFactor(RatingGame game, int experience) {
  const double hundreds = experience / 100.0;
  // Example: backgammon after 200 games gives 5 * (5 - 2) = 15. Chess reaches the floor of 5 at
  // 100 games, backgammon at 400.
  const double slowing = game == RatingGame::Backgammon ? hundreds : 4 * hundreds;
  return 5 * std::max(1.0, 5 - slowing);
}

double RatingUpdate(RatingGame game, double& e1, double& e2, int x1, int x2, int matchLength,
                    double result1) {
  const double difference = std::fabs(e1 - e2);
  const bool backgammon = game == RatingGame::Backgammon;
  const double weight = backgammon ? std::sqrt(static_cast<double>(matchLength)) : 1.0;
  const double scale = backgammon ? 2000.0 : 400.0;
  // h is the lower-rated player's chance and is at most one half; equal ratings give h = 0.5.
  const double h = 1 / (1 + std::pow(10.0, weight * difference / scale));
  const double p = e1 >= e2 ? h : 1 - h;  // player 2's chance
  // Player 2's score less its chance. Equal chess newcomers with player 1 winning give 0 - 0.5 =
  // -0.5, so e1 rises by 25 * 0.5 = 12.5 and e2 falls as much. In backgammon over 9 points the
  // weight 3 triples this.
  const double surprise = (1 - result1) - p;
  e1 -= weight * RatingFactor(game, x1) * surprise;
  e2 += weight * RatingFactor(game, x2) * surprise;
  return p;
}

std::string RatingText(double value, double change) {
  char text[96];
  // Only a positive change gets a plus; a negative one brings its own minus.
  std::snprintf(text, sizeof text, "%.2f (%s%.2f)", value, change > 0 ? "+" : "", change);
  return text;
}

int RatingColourIndex(double change) {
  if (change < 0) return 8;
  return change == 0 ? 1 : 10;
}

std::string PercentText(double percent) {
  return std::to_string(static_cast<long long>(std::nearbyint(percent))) + "%";
}

RatingTable RatingFigures(RatingGame game, std::string_view rating1, std::string_view rating2,
                          int x1, int x2, int matchLength) {
  const bool chess = game == RatingGame::Chess;
  RatingTable table;
  double p = 0;
  table.win = Play(game, channel::GetFieldFloat(rating1, 1), channel::GetFieldFloat(rating2, 1), x1,
                   x2, matchLength, 1, &p);
  const double w = 1 - p;  // player 1's chance, for every row
  // Chess shows w squared: with w = 0.5, win and loss are 25% each and the draw takes the
  // remaining 50%.
  const double winPercent = chess ? w * w * 100 : w * 100;
  table.winPercent = PercentText(winPercent);

  const std::optional<double> e1 = StrictNumber(rating1);
  const std::optional<double> e2 = StrictNumber(rating2);
  // Without strict ratings the loss and draw rows stay empty, and so do their percentage texts.
  if (!e1 || !e2) return table;
  table.loss = Play(game, *e1, *e2, x1, x2, matchLength, 0);
  // Backgammon has no draw: the loss takes what the win leaves, as shown.
  table.lossPercent =
      chess ? PercentText((1 - w) * (1 - w) * 100) : PercentText(100 - std::nearbyint(winPercent));
  if (!chess) return table;
  table.draw = Play(game, *e1, *e2, x1, x2, matchLength, 0.5);
  // Equals 2w(1 - w), what the win and the loss leave, so the three add to 100 before rounding.
  table.drawPercent = PercentText((1 - w * w - (1 - w) * (1 - w)) * 100);
  return table;
}

}  // namespace plugin
