/*
 * Checks the bounds of the random draws under fixed seeds.
 */
#include "geometry/Random.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(Random, StaysInRange) {
  // drand divides by this same constant, so its upper bound of 1 holds only where RAND_MAX does
  // not exceed it.
  ASSERT_EQ(RAND_MAX, 2147483647);
  std::srand(12345);
  for (int i = 0; i < 1000; ++i) {
    double d = drand();
    EXPECT_GE(d, 0.0);
    EXPECT_LE(d, 1.0);
    int n = Random(10);
    EXPECT_GE(n, 0);
    EXPECT_LE(n, 10);
    int between = Random(-3, 4);
    EXPECT_GE(between, -3);
    EXPECT_LE(between, 4);
    // The span is measured from the first bound, whichever is smaller.
    int reversed = Random(5, 1);
    EXPECT_GE(reversed, 5);
    EXPECT_LE(reversed, 9);
  }
}

TEST(Random, DrawsFromTheStandardGenerator) {
  std::srand(7);
  int first = std::rand();
  // Seeding again restarts the sequence, so drand meets the value already in first.
  std::srand(7);
  EXPECT_EQ(drand(), first / 2147483647.0);
}

}  // namespace
