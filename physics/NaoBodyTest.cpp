#include "physics/NaoBody.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/Angles.h"
#include "physics/World.h"

namespace physics {
namespace {

const double kRobotMass = 4.6071;
// A step lasts 0.02 s, the factor used in the joint angle checks.
const int kSecond = 50;  // steps

class NaoBodyTest : public ::testing::Test {
 protected:
  NaoBodyTest() : robot(world.addRobot()) {}

  void run(int steps) {
    for (int i = 0; i < steps; ++i) world.step();
  }
  int joint(const char* effector) const {
    for (int j = 0; j < robot::kJointCount; ++j) {
      if (std::string(robot::joints()[j].effector) == effector) return j;
    }
    return -1;
  }

  // Must stay declared above robot: members are initialised in this order, and robot refers to
  // what this world creates.
  World world;
  NaoBody& robot;
};

TEST(NaoDescription, MassesAddUpToTheRobot) {
  double total = 0;
  for (const robot::LinkInfo& link : robot::links()) total += link.mass;
  EXPECT_NEAR(kRobotMass, total, 1e-9);
}

TEST_F(NaoBodyTest, StandsOnBothFeetWithZeroSpeeds) {
  robot.placeUpright(-2, 1, 0);
  run(10 * kSecond);
  Frame torso = robot.frame(robot::kTorso);
  EXPECT_NEAR(0.385, torso.origin.z, 0.01) << "on its soles";
  EXPECT_GT(torso.z.z, 0.999) << "upright";
  EXPECT_NEAR(-2, torso.origin.x, 0.01);
  EXPECT_NEAR(1, torso.origin.y, 0.01);
  EXPECT_NEAR(1, torso.y.x, 1e-3) << "facing +x";
  VecPosition acc = robot.accelerometer();
  EXPECT_NEAR(9.81, acc.z, 0.05);
  EXPECT_NEAR(0, acc.x, 0.05);
  EXPECT_NEAR(0, acc.y, 0.05);
}

TEST_F(NaoBodyTest, FeetCarryTheWeight) {
  robot.placeUpright(2, 2, 90);
  // A robot at rest falls asleep and its feet keep their last reading; a
  // moving head keeps it awake.
  for (int i = 0; i < kSecond; ++i) {
    // Changing the sign at each step keeps the speed non-zero, which wakes the head, while the
    // head stays close to its place.
    robot.setSpeed(joint("he1"), i % 2 == 0 ? 0.1 : -0.1);
    world.step();
  }
  const FootSensor& left = robot.foot(true);
  const FootSensor& right = robot.foot(false);
  ASSERT_TRUE(left.touching);
  ASSERT_TRUE(right.touching);
  // 4.6071 kg times 9.81 is about 45.2 N, carried by both feet together.
  EXPECT_NEAR(kRobotMass * 9.81, left.force.z + right.force.z, 0.5);
  EXPECT_NEAR(left.force.z, right.force.z, 1.0) << "shared between the feet";
  EXPECT_NEAR(-0.01, left.centre.z, 0.002) << "on the sole, in the foot's frame";
}

TEST_F(NaoBodyTest, LiesOnItsBackWithTheAccelerometerAlongItsForwardAxis) {
  // Lying on its back the robot's forward axis points up; heading +x.
  robot.placeOnGround(2, 2, VecPosition(0, -1, 0), VecPosition(0, 0, 1), VecPosition(-1, 0, 0));
  run(2 * kSecond);
  Frame torso = robot.frame(robot::kTorso);
  EXPECT_LT(torso.origin.z, 0.15);
  EXPECT_GT(torso.y.z, 0.9);
  VecPosition acc = robot.accelerometer();
  EXPECT_GT(acc.y, 9.0);
  EXPECT_NEAR(0, acc.z, 1.0);
}

// Falls driven by the joints, measured on the real server: the robot spawned at
// (-8.2, 5.2), idle for 100 cycles, then joints at a speed for 15 cycles and 0
// after; where the accelerometer reads once the robot lies still.
TEST_F(NaoBodyTest, FallsComeToRestAsOnTheRealServer) {
  const struct {
    const char* name;
    std::vector<const char*> effectors;
    double speed;
    VecPosition restingAcc;
  } kCases[] = {
      {"thighs forward: onto its front", {"lle3", "rle3"}, 6, VecPosition(0, -5.22, -8.31)},
      {"knees and toes: onto its back", {"lle4", "rle4", "lle5", "rle5"}, -6, VecPosition(0, 9.07, -3.73)},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh world, so one fall cannot influence the next; the fixture's own robot
    // is not used.
    World w;
    NaoBody& r = w.addRobot();
    r.placeUpright(-8.2, 5.2, 0);
    for (int cycle = 1; cycle <= 400; ++cycle) {
      for (const char* e : c.effectors) {
        // Set before the step, so the speed acts in cycles 101 to 115: 15 steps of 0.02 s at 6
        // rad/s command 1.8 rad. The 285 cycles from 116 on leave 5.7 s to come to rest.
        if (cycle == 101) r.setSpeed(joint(e), c.speed);
        if (cycle == 116) r.setSpeed(joint(e), 0);
      }
      w.step();
    }
    // The expected vectors are about 9.81 long, as gravity alone gives, so their direction tells
    // how the torso lies.
    EXPECT_NEAR(c.restingAcc.x, r.accelerometer().x, 0.01);
    EXPECT_NEAR(c.restingAcc.y, r.accelerometer().y, 0.01);
    EXPECT_NEAR(c.restingAcc.z, r.accelerometer().z, 0.01);
  }
}

TEST_F(NaoBodyTest, JointsTurnAtTheCommandedSpeedUpToTheirLimit) {
  robot.placeUpright(2, 2, 0);
  int yaw = joint("he1");
  int knee = joint("lle4");
  robot.setSpeed(yaw, 1.0);
  robot.setSpeed(knee, -100);  // clipped to 6.14 rad/s
  run(5);
  // 0.1 s at 1 rad/s is 0.1 rad, about 5.7 degrees; the clipped knee turns about 35 degrees in the
  // same time.
  EXPECT_NEAR(Rad2Deg(5 * 0.02), robot.angle(yaw), 0.5);
  EXPECT_NEAR(-Rad2Deg(5 * 0.02 * 6.13954), robot.angle(knee), 3.0);
  robot.setSpeed(yaw, 6);
  // A second at 6 rad/s would be some 344 degrees, far past the stop, so the stop must be what
  // holds the head.
  run(kSecond);
  EXPECT_NEAR(120, robot.angle(yaw), 5.0) << "held at its stop";
}

TEST_F(NaoBodyTest, PlacingKeepsTheJointAngles) {
  int pitch = joint("lle3");
  robot.setSpeed(pitch, 2);
  run(10);
  robot.setSpeed(pitch, 0);
  double before = robot.angle(pitch);
  robot.placeUpright(3, -2, 180);
  EXPECT_NEAR(before, robot.angle(pitch), 1e-6);
  Frame torso = robot.frame(robot::kTorso);
  EXPECT_NEAR(3, torso.origin.x, 1e-9);
  EXPECT_NEAR(kPlacedHeight, torso.origin.z, 1e-9);
  EXPECT_NEAR(-1, torso.y.x, 1e-9) << "facing -x";
}

}  // namespace
// Mirrored commands must move the robot mirror-symmetrically: any lean or
// turn off its middle plane comes from a wrongly mirrored axis, anchor or
// limit, or from an order-dependent contact, and shows as a sideways walk
// that turns one way more than the other.
TEST_F(NaoBodyTest, MirroredCommandsKeepTheRobotOnItsMiddlePlane) {
  robot.placeUpright(0, 0, 0);
  run(kSecond);
  struct Pair { const char *left, *right; double amplitude, mirror; };
  const Pair pairs[] = {{"lle1", "rle1", 0.3, 1},  {"lle2", "rle2", 0.3, -1},
                        {"lle3", "rle3", 0.6, 1},  {"lle4", "rle4", -1.2, 1},
                        {"lle5", "rle5", 0.6, 1},  {"lle6", "rle6", 0.3, -1},
                        {"lae2", "rae2", 0.5, -1}};
  for (int i = 0; i < 4 * kSecond; ++i) {
    const double phase = 2 * M_PI * i / kSecond;
    for (const Pair& p : pairs) {
      const double speed = p.amplitude * M_PI * std::cos(phase);
      robot.setSpeed(joint(p.left), speed);
      robot.setSpeed(joint(p.right), p.mirror * speed);
    }
    run(1);
  }
  Frame torso = robot.frame(robot::kTorso);
  EXPECT_NEAR(0, torso.origin.y, 1e-6) << "off the middle plane";
  EXPECT_NEAR(0, torso.x.x, 1e-6) << "turned";
  EXPECT_NEAR(0, torso.x.z, 1e-6) << "leaning sideways";
  EXPECT_GT(std::abs(robot.angle(joint("lle2"))), 1) << "the legs moved";
}

}  // namespace physics
