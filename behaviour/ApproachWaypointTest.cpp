#include "behaviour/ApproachWaypoint.h"

#include <gtest/gtest.h>

namespace {

// The ball at the centre spot: its line to the goal is the x axis, and the
// point behind it lies at (-0.9, 0).
const VecPosition kBall(0, 0, 0);
const VecPosition kWaypoint(-0.9, 0, 0);

void expectNear(const VecPosition& expected, const VecPosition& actual) {
  EXPECT_NEAR(expected.x, actual.x, 1e-4);
  EXPECT_NEAR(expected.y, actual.y, 1e-4);
}

TEST(ApproachWaypointTest, APlayerBehindTheBallAndOffItsLineWalksToThePointBehindIt) {
  struct Case {
    const char* what;
    VecPosition me;
    bool mateNearBall;
    VecPosition target;
  };
  const Case cases[] = {
      {"behind, 56 degrees off the line", {-1, 1.5}, false, kWaypoint},
      {"behind, 44 degrees off the line", {-1.5, 1.45}, false, kBall},
      {"beside the ball", {0, -1.5}, false, kBall},
      {"on the goal side of the ball", {1, 1}, false, kBall},
      {"off the line, a teammate near the ball", {-1, 1.5}, true, kBall},
      {"off the line, within 1 m of the ball", {-0.5, 0.8}, false, kBall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApproachWaypoint way;
    expectNear(c.target, way.target(kBall, c.me, c.mateNearBall));
    EXPECT_EQ(c.target == kWaypoint, way.pending);
  }
}

// On its way the player comes nearer the ball's line, where a fresh choice
// would walk at the ball; the waypoint holds until one of its ends.
TEST(ApproachWaypointTest, TheWaypointHoldsUntilThePlayerIsThereOrTheBallHasMoved) {
  struct Case {
    const char* what;
    VecPosition me;    // on the second call
    VecPosition ball;  // on the second call
    bool mateNearBall;
    VecPosition target;
  };
  const Case cases[] = {
      {"on the way, nearer the line", {-1.2, 0.6}, kBall, false, kWaypoint},
      {"the ball moved 0.3 m", {-1.2, 0.6}, {0, 0.3}, false, kWaypoint},
      {"the ball moved 0.31 m: on the line now", {-1.2, 0.6}, {0.31, 0.31}, false, {0.31, 0.31}},
      {"the ball moved 0.31 m, a new waypoint", {-1, 1.8}, {0, 0.31}, false, {-0.89947, 0.34098}},
      {"there", {-0.7, 0.45}, kBall, false, kBall},
      {"a teammate came", {-1.2, 0.6}, kBall, true, kBall},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ApproachWaypoint way;
    way.target(kBall, VecPosition(-1, 1.5), false);
    expectNear(c.target, way.target(c.ball, c.me, c.mateNearBall));
  }
}

}  // namespace
