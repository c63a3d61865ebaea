#ifndef VELMARK_GEOMETRY_VECPOSITIONTESTING_H
#define VELMARK_GEOMETRY_VECPOSITIONTESTING_H

#include <gtest/gtest.h>

#include <cmath>

#include "geometry/VecPosition.h"

/// For tests: whether two positions agree coordinate by coordinate within tolerance,
/// for results that are exact only up to rounding.
inline ::testing::AssertionResult isNear(const VecPosition& actual, const VecPosition& expected,
                                         double tolerance = 1e-9) {
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of "
                                       << expected;
}

#endif
