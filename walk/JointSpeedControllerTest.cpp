#include "walk/JointSpeedController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct SpeedCase {
  const char* what;
  double gain, angle, lastSpeed, target;
  double speed;  // rad/s
};

class JointSpeedControllerTest : public ::testing::TestWithParam<SpeedCase> {};

// The last speed still acts over the step under way, so the new one starts
// from where that one takes the joint.
TEST_P(JointSpeedControllerTest, AimsTwoStepsAheadFromWhereTheLastSpeedTakesTheJoint) {
  const SpeedCase& c = GetParam();
  JointSpeedController controller(c.gain, 6.0);
  EXPECT_NEAR(c.speed, controller.speed(c.angle, c.lastSpeed, c.target), 1e-9);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, JointSpeedControllerTest,
    ::testing::Values(SpeedCase{"atRest", 1, 0.5, 0, 0.5, 0},
                      SpeedCase{"fromRest", 1, 0, 0, 0.02, 1},
                      // Moving at 1 rad/s, the joint reaches 0.02 by itself.
                      SpeedCase{"alreadyOnItsWay", 1, 0, 1, 0.02, 0},
                      SpeedCase{"overshootAhead", 1, 0, 2, 0.02, -1},
                      SpeedCase{"gainBelowOne", 0.5, 0, 0, 0.02, 0.5},
                      SpeedCase{"clippedUp", 1, 0, 0, 1, 6},
                      SpeedCase{"clippedDown", 1, 0, 0, -1, -6},
                      SpeedCase{"targetNotANumber", 1, 0, 0, kNaN, 0},
                      SpeedCase{"angleNotANumber", 1, kNaN, 0, 0.1, 0},
                      SpeedCase{"lastSpeedInfinite", 1, 0, kInf, 0.1, 0}),
    [](const ::testing::TestParamInfo<SpeedCase>& info) { return std::string(info.param.what); });

}  // namespace
