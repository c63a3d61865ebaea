/*
 * Checks which landmark positions setFlagPos writes for a side text and that it leaves other data
 * alone. The expected table holds left-side values, and expectTable scales x and y by 1 or -1
 * before comparing. Each check starts from a new visionInfo, so no positions carry over.
 */
#include "world/visionInfo.h"

#include <gtest/gtest.h>

namespace {

struct Expected {
  const char* name;
  PolarInfo visionInfo::*sighting;
  double x, y, z;
};

// The left-side table; every other side text gets it with x and y negated.
const Expected kLeft[] = {
    {"G1L", &visionInfo::G1L, -9, 1.05, 0.8}, {"G2L", &visionInfo::G2L, -9, -1.05, 0.8},
    {"G1R", &visionInfo::G1R, 9, 1.05, 0.8},  {"G2R", &visionInfo::G2R, 9, -1.05, 0.8},
    {"F1L", &visionInfo::F1L, -9, 6, 0},      {"F2L", &visionInfo::F2L, -9, -6, 0},
    {"F1R", &visionInfo::F1R, 9, 6, 0},       {"F2R", &visionInfo::F2R, 9, -6, 0},
};

// With mirror -1, G1L is expected at (9, -1.05, 0.8); z is not mirrored.
void expectTable(const visionInfo& vision, double mirror) {
  for (const Expected& e : kLeft) {
    SCOPED_TRACE(e.name);
    const VecPosition& pos = (vision.*e.sighting).pos;
    EXPECT_EQ(mirror * e.x, pos.x);
    EXPECT_EQ(mirror * e.y, pos.y);
    EXPECT_EQ(e.z, pos.z);
  }
}

TEST(SetFlagPos, WritesLeftTableOnlyForExactlyLeft) {
  visionInfo vision;
  vision.setFlagPos("left");
  expectTable(vision, 1);
}

TEST(SetFlagPos, MirrorsTableForEveryOtherSideText) {
  // The side text is compared exactly, so a capital letter or a trailing space is enough to select
  // the mirrored table.
  for (const char* side : {"right", "", "Left", "left "}) {
    SCOPED_TRACE(std::string("side '") + side + "'");
    visionInfo vision;
    vision.setFlagPos(side);
    expectTable(vision, -1);
  }
}

TEST(SetFlagPos, LeavesSightingsAndBallAlone) {
  visionInfo vision;
  vision.F1L.distance = 3.5;
  vision.F1L.theta = 20;
  vision.F1L.seen = true;
  // The ball isn't a landmark, so its position must survive the call.
  vision.ball.pos = VecPosition(1, 2, 3, CARTESIAN);
  vision.setFlagPos("left");
  EXPECT_EQ(3.5, vision.F1L.distance);
  EXPECT_EQ(20, vision.F1L.theta);
  EXPECT_TRUE(vision.F1L.seen);
  EXPECT_EQ(1, vision.ball.pos.x);
  EXPECT_EQ(3, vision.ball.pos.z);
}

}  // namespace
