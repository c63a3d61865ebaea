/*
 * Checks how a rectangle sorts its corners, tests points, stores single corners and prints itself.
 * The corner values are exact in binary, so they are compared without a tolerance.
 */
#include "geometry/Rect.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(Rect, SortsCornersIntoLeftTopAndRightBottom) {
  // The first two rows pass the same corners in opposite order and expect one result. The last has
  // z values of 5 and 7 but expects 0, since only x and y are copied.
  const struct {
    VecPosition p1, p2, leftTop, rightBottom;
  } cases[] = {
      {VecPosition(-9.5, 6.5, 0), VecPosition(9.5, -6.5, 0), VecPosition(9.5, -6.5, 0),
       VecPosition(-9.5, 6.5, 0)},
      {VecPosition(9.5, -6.5, 0), VecPosition(-9.5, 6.5, 0), VecPosition(9.5, -6.5, 0),
       VecPosition(-9.5, 6.5, 0)},
      {VecPosition(1, 1, 5), VecPosition(2, 2, 7), VecPosition(2, 1, 0), VecPosition(1, 2, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.p1 << " and " << c.p2);
    Rect rect(c.p1, c.p2);
    EXPECT_EQ(rect.getPosLeftTop(), c.leftTop);
    EXPECT_EQ(rect.getPosRightBottom(), c.rightBottom);
  }
}

TEST(Rect, BorderIsOutside) {
  const Rect field(VecPosition(-9.5, 6.5, 0), VecPosition(9.5, -6.5, 0));
  // (0, 0, 100) is inside because z is not compared.
  const struct {
    VecPosition p;
    bool expected;
  } cases[] = {
      {VecPosition(0, 0, 0), true},        {VecPosition(9.49, 6.49, 0), true},
      {VecPosition(-9.49, -6.49, 0), true}, {VecPosition(0, 0, 100), true},
      {VecPosition(9.5, 0, 0), false},      {VecPosition(-9.5, 0, 0), false},
      {VecPosition(0, 6.5, 0), false},      {VecPosition(0, -6.5, 0), false},
      {VecPosition(10, 0, 0), false},       {VecPosition(0, -7, 0), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.p);
    EXPECT_EQ(field.isInside(c.p), c.expected);
  }
}

TEST(Rect, StoresSingleCornersUnsorted) {
  Rect rect;
  // The left-top corner gets the smaller x here, so isInside asks for 1 < 0 and even the centre
  // fails.
  EXPECT_TRUE(rect.setPosLeftTop(VecPosition(-1, -1, 0)));
  EXPECT_TRUE(rect.setPosRightBottom(VecPosition(1, 1, 0)));
  EXPECT_EQ(rect.getPosLeftTop(), VecPosition(-1, -1, 0));
  EXPECT_FALSE(rect.isInside(VecPosition(0, 0, 0)));
}

TEST(Rect, ShowsBothCorners) {
  std::ostringstream os;
  Rect(VecPosition(-9.5, 6.5, 0), VecPosition(9.5, -6.5, 0)).show(os);
  EXPECT_EQ(os.str(), "rect((9.5, -6.5, 0) (-9.5, 6.5, 0))");
}

}  // namespace
