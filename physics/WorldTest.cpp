/*
 * Checks the simulated world through its public calls: place the ball and robots, step, then read
 * positions back. The rolling test compares with a figure from the real server, while the others
 * check bouncing, blocking by a robot and repeatability. One step is 0.02 s, so 50 steps make a
 * second.
 */
#include "physics/World.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace physics {
namespace {

// On the real server a ball sent from the centre at 2 m/s comes to rest at x = 1.35388.
TEST(World, BallRollsAndComesToRestAsOnTheRealServer) {
  World world;
  world.placeBall(VecPosition(0, 0, World::kBallRadius), VecPosition(2, 0, 0));
  // 600 steps are 12 s, time enough for the ball to stop.
  for (int i = 0; i < 50 * 12; ++i) world.step();
  VecPosition at = world.ballPosition();
  EXPECT_NEAR(1.35388, at.x, 1e-4);
  EXPECT_NEAR(0, at.y, 1e-6);
  EXPECT_NEAR(0.0403, at.z, 1e-4) << "sunk into the soft ground as there";
  EXPECT_LT(world.ballVelocity().getMagnitude(), 0.02) << "at rest";
}

TEST(World, ABallDroppedBounces) {
  World world;
  world.placeBall(VecPosition(0, 0, 1));
  double lowest = 1, highAfter = 0;
  for (int i = 0; i < 50; ++i) {
    world.step();
    double z = world.ballPosition().z;
    if (z < lowest) lowest = z;
    // Heights count only once the ball has been near the ground, or the drop height of 1 m would
    // pass as the bounce. Without losses a bounce of 0.8 would bring the centre back to about
    // 0.042 + 0.64 * 0.958 = 0.66 m.
    if (lowest < 0.05 && z > highAfter) highAfter = z;
  }
  EXPECT_GT(highAfter, 0.3) << "a bounce of 0.8";
}

TEST(World, ABallRollingAtARobotStopsAtItsLegs) {
  World world;
  NaoBody& robot = world.addRobot();
  robot.placeUpright(2, 2, 0);
  world.placeBall(VecPosition(3, 1.945, World::kBallRadius), VecPosition(-1.5, 0, 0));
  double nearest = 10;
  // In these 2 s an unslowed ball would travel 3 m, from x = 3 past the robot at x = 2 to x = 0.
  for (int i = 0; i < 100; ++i) {
    world.step();
    nearest = std::min(nearest, world.ballPosition().x);
  }
  EXPECT_GT(nearest, 2.0) << "never through the right leg";
  EXPECT_LT(nearest, 2.2) << "it got there";
}

// The same commands in two worlds give the same motion, to the last bit.
TEST(World, SameCommandsSameMotion) {
  World a, b;
  NaoBody* robots[2][2] = {{&a.addRobot(), &a.addRobot()}, {&b.addRobot(), &b.addRobot()}};
  for (auto& pair : robots) {
    pair[0]->placeUpright(0, 0, 0);
    // The robots stand about 0.25 m apart, well inside kReach, so contacts between them are tested
    // too.
    pair[1]->placeUpright(0.25, 0.05, 180);
  }
  a.placeBall(VecPosition(0.1, 0.3, 0.042), VecPosition(0, -1, 0));
  b.placeBall(VecPosition(0.1, 0.3, 0.042), VecPosition(0, -1, 0));
  for (int i = 0; i < 300; ++i) {
    for (auto& pair : robots) {
      for (NaoBody* r : pair) r->setSpeed(12 + i % 7, std::sin(i * 0.1) * 4);
    }
    // Stepping the worlds in turn would also show up state that leaked from one to the other.
    a.step();
    b.step();
  }
  for (int r = 0; r < 2; ++r) {
    for (int link = 0; link < robot::kLinkCount; ++link) {
      Frame fa = robots[0][r]->frame(static_cast<robot::Link>(link));
      Frame fb = robots[1][r]->frame(static_cast<robot::Link>(link));
      // Exact comparison is intended here; a tolerance would hide small differences in the order
      // of the sums.
      EXPECT_EQ(fa.origin.x, fb.origin.x);
      EXPECT_EQ(fa.origin.y, fb.origin.y);
      EXPECT_EQ(fa.z.x, fb.z.x);
    }
  }
  EXPECT_EQ(a.ballPosition().x, b.ballPosition().x);
}

}  // namespace
}  // namespace physics
