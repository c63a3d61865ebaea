#include "field/Robot.h"

#include <gtest/gtest.h>

namespace {

TEST(Robot, AccelerometerReadsHowTheRobotLies) {
  // The player reads y > 6 as lying on the back, y < -6 on the front, x < -6 on
  // the right side and x > 6 on the left side.
  struct Case {
    Posture posture;
    double x, y, z;
  } cases[] = {
      {Posture::Upright, 0, 0, 9.81},  {Posture::Back, 0, 9.81, 0},     {Posture::Front, 0, -9.81, 0},
      {Posture::RightSide, -9.81, 0, 0}, {Posture::LeftSide, 9.81, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.posture));
    Robot r;
    r.place(2, 1, 137);
    r.posture = c.posture;
    VecPosition a = r.accelerometer();
    EXPECT_NEAR(c.x, a.x, 1e-9);
    EXPECT_NEAR(c.y, a.y, 1e-9);
    EXPECT_NEAR(c.z, a.z, 1e-9);
    EXPECT_EQ(c.posture == Posture::Upright, r.foot(true).touching);
  }
}

TEST(Robot, JointsFollowTheirSpeedsWithinTheirLimits) {
  Robot r;
  r.setSpeed(0, 1.0);    // he1, rad/s
  r.setSpeed(1, 100.0);  // he2: clipped to 6.13954 rad/s
  r.setSpeed(13, -20);   // rle4: clipped, then stops at -130 degrees
  r.stepJoints(0.02);
  EXPECT_NEAR(1.1459156, r.angle[0], 1e-6);
  EXPECT_NEAR(7.0356, r.angle[1], 1e-3);
  for (int i = 0; i < 100; ++i) r.stepJoints(0.02);
  EXPECT_DOUBLE_EQ(45, r.angle[1]);
  EXPECT_DOUBLE_EQ(-130, r.angle[13]);
  r.setSpeed(1, -1);
  r.stepJoints(0.02);
  EXPECT_LT(r.angle[1], 45);
}

TEST(Robot, CameraStandsAtHeadHeightAndFollowsTheHead) {
  Robot r;
  r.place(-1, 0, 90);
  VecPosition camera = r.cameraPosition();
  EXPECT_NEAR(-1, camera.x, 1e-9);
  EXPECT_NEAR(0.54, camera.z, 1e-9);
  r.angle[0] = 90;   // head turned left: looks along -x
  r.angle[1] = -30;  // and down
  BodyAxes view = r.cameraAxes();
  EXPECT_NEAR(-0.8660254, view.forward.x, 1e-6);
  EXPECT_NEAR(0, view.forward.y, 1e-9);
  EXPECT_NEAR(-0.5, view.forward.z, 1e-9);
  r.posture = Posture::Back;
  EXPECT_NEAR(0.05, r.cameraPosition().z, 1e-9);  // lying on its back, looking up
}

TEST(Robot, RightTeamSeesItsOwnGoalAtMinusX) {
  Robot r;
  r.side = Side::Right;
  r.place(6.15, -0.5, 180);
  VecPosition own = r.toTeamFrame(r.position);
  EXPECT_DOUBLE_EQ(-6.15, own.x);
  EXPECT_DOUBLE_EQ(0.5, own.y);
  EXPECT_DOUBLE_EQ(0, r.teamHeading());
}

}  // namespace
