/*
 * Checks the target course in two parts. The geometry test measures the legs and turns of the
 * laid-out points for several start headings. The step test drives the course with a player whose
 * position is set by hand, so that arrivals, the handing out of the next point and the final stand
 * can be followed without a simulation.
 */
#include "lab/TargetCourse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/Angles.h"
#include "tests/support/FreshPlayerTest.h"
#include "walk/WalkEngine.h"
#include "walk/WalkTestParameters.h"

namespace {

// Degrees from the +x axis, within -180 to 180, so differences between two results need wrapping.
double direction(const VecPosition& from, const VecPosition& to) {
  return Rad2Deg(std::atan2(to.y - from.y, to.x - from.x));
}

TEST(TargetCourse, EveryLegTurnsNinetyToOneEightyDegreesFromTheLastWhateverTheStart) {
  for (double heading : {0.0, 90.0, -135.0}) {
    const VecPosition start(-3, 1);
    const TargetCourse course(start, heading);
    double length = start.getDistanceTo(course.points[0]);
    EXPECT_NEAR(0, std::remainder(direction(start, course.points[0]) - heading, 360.0), 1e-9);
    for (int k = 1; k < TargetCourse::kPoints; ++k) {
      const double before = direction(k == 1 ? start : course.points[k - 2], course.points[k - 1]);
      const double after = direction(course.points[k - 1], course.points[k]);
      // Wrapping keeps a turn across the 180 degree seam small: from 180 to -90 the raw difference
      // is -270, which becomes 90.
      const double turn = std::fabs(std::remainder(after - before, 360.0));
      EXPECT_GE(turn, 90 - 1e-9) << "leg " << k;
      EXPECT_LE(turn, 180 + 1e-9) << "leg " << k;
      length += course.points[k - 1].getDistanceTo(course.points[k]);
    }
    EXPECT_NEAR(9, length, 1e-9);
  }
}

// The player with the walk computed every cycle, which it never steps here.
class TargetCourseStep : public FreshPlayerTest {
 protected:
  void SetUp() override {
    FreshPlayerTest::SetUp();
    agent->walkEngine = std::make_unique<WalkEngine>(walkTestParameters());
  }
};

TEST_F(TargetCourseStep, GivesGoToPosThePointsInTurnAndEndsStandingAtTheLast) {
  TargetCourse course(VecPosition(-3, 0), 0);
  agent->myPos = VecPosition(-3, 0);
  agent->myDegree = 0;
  EXPECT_FALSE(course.step(*agent));
  ASSERT_EQ(VecPosition(-1, 0), agent->walkDest());
  for (int k = 0; k < TargetCourse::kPoints; ++k) {
    EXPECT_EQ(k, course.reached);
    EXPECT_EQ(course.points[k], agent->walkDest());
    // Within the arrival distance: goToPos pops, and the next step counts the point.
    agent->myPos = course.points[k] + VecPosition(0.1, 0);
    // The step that counts a point also gives goToPos the next one, so the loop stops there and
    // the checks above hold for the next k.
    for (int pass = 0; pass < 3 && course.reached == k; ++pass) course.step(*agent);
  }
  EXPECT_EQ(TargetCourse::kPoints, course.reached);
  // Arrived, the walk comes to a stand before the course ends.
  EXPECT_FALSE(agent->walkRequest.walk && agent->walkRequest.velocity.forward != 0);
  // The cycle count is moved on by hand before each step, for one step more than kWalkHoldCycles.
  for (int pass = 0; pass <= Agent::kWalkHoldCycles; ++pass) ++world->cycle, course.step(*agent);
  EXPECT_FALSE(agent->walkRequest.walk);
  EXPECT_TRUE(course.step(*agent));
}

}  // namespace
