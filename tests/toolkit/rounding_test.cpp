/*
 * Checks that Rounded sends halves to the even integer and rounds other values to the nearest one.
 * Out-of-range values clamp to INT_MIN or INT_MAX, and NaN maps to 0.
 */
#include "toolkit/rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(RoundingTest, TiesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int rounded;
  };
  const Case cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},         {-0.5, 0},
                        {-1.5, -2}, {-2.5, -2},   {2.4999, 2},      {2.5001, 3},
                        {47.5, 48}, {412.5, 412}, {1e300, INT_MAX}, {-1e300, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(toolkit::Rounded(c.value), c.rounded) << c.value;
  EXPECT_EQ(toolkit::Rounded(std::nan("")), 0);
}

}  // namespace
