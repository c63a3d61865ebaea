/*
 * Pins the number helpers at zero, halves and NaN, where a tidier rewrite would easily change the
 * result.
 */
#include "geometry/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

TEST(Sign, ZeroCountsAsNegative) {
  // 1e-300 gives 1, so no tolerance is applied around zero.
  const struct {
    double x;
    int expected;
  } cases[] = {{0.0, -1}, {-0.0, -1}, {1e-300, 1}, {-3.5, -1}, {2.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(sign(c.x), c.expected);
  }
}

TEST(Round, AddsOneHalfAndTruncatesTowardZero) {
  // -2.7 + 0.5 is -2.2, cut to -2; -0.6 + 0.5 is -0.1, cut to 0.
  const struct {
    double x;
    int expected;
  } cases[] = {{2.5, 3}, {0.5, 1}, {0.49, 0}, {1.4, 1}, {-0.6, 0}, {-2.5, -2}, {-2.7, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Round(c.x), c.expected);
  }
}

TEST(MaxMin, PickByStrictComparison) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(max(1.0, 2.0), 2.0);
  EXPECT_EQ(max(2.0, -1.0), 2.0);
  EXPECT_EQ(min(1.0, 2.0), 1.0);
  EXPECT_EQ(min(2.0, -1.0), -1.0);
  // A comparison that fails hands back the second argument.
  EXPECT_EQ(max(nan, 1.0), 1.0);
  EXPECT_EQ(min(nan, 1.0), 1.0);
}

TEST(MaxMin, WinOverTheStandardOnesWhereStdIsVisible) {
  using namespace std;
  // The using directive makes the std templates candidates too, but on an equally good match
  // overload resolution prefers a non-template function.
  const double nan = numeric_limits<double>::quiet_NaN();
  // std::max(nan, 1.0) would give nan; the call must reach the plain function.
  EXPECT_EQ(max(nan, 1.0), 1.0);
  EXPECT_EQ(min(nan, 1.0), 1.0);
}

}  // namespace
