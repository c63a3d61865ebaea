/*
 * Pins down the steering rules mostly by signs, orderings and bounds, so gains can be retuned
 * without touching the expectations as long as those relations hold. The swing limit is the
 * exception: its cut speeds are checked as numbers. Each test feeds fixed poses, errors or
 * velocities to the steering functions and inspects the returned velocity or aim point. The tests
 * share only a constant pose, so they can run in any order.
 */
#include "behaviour/WalkSteering.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The dead band of 1e-9 makes rounding residue count as zero: the cosine of 90 degrees comes out
// near 6e-17, not 0.
int sign(double v) { return v > 1e-9 ? 1 : (v < -1e-9 ? -1 : 0); }

// The player at the origin facing +y (90 degrees); targets in field
// coordinates, so "ahead" is +y and "left" is -x.
const FieldPose kFacingUp = {VecPosition(0, 0), 90};

struct PointCase {
  const char* where;
  VecPosition target;
  // Negative values mean backwards, to the right and turning right.
  int forward, left, turn;  // expected signs
};

// The far cases lie beyond the last half metre and may turn; the near ones must step without
// turning. Directly left is a bearing of 90 degrees, past the 60 at which forward speed ends,
// hence 0. The target far behind lies at -91.9 degrees in the field; less the heading of 90 that
// is -181.9, which must wrap to +178.1 and so turn left.
TEST(WalkSteeringToPoint, SignsFollowWhereTheTargetLies) {
  const PointCase cases[] = {
      {"far ahead", VecPosition(0, 3), 1, 0, 0},
      {"far ahead, a little left", VecPosition(-0.5, 3), 1, 0, 1},
      {"far ahead, a little right", VecPosition(0.5, 3), 1, 0, -1},
      {"far to the left", VecPosition(-3, 0), 0, 0, 1},
      {"far to the right", VecPosition(3, 0), 0, 0, -1},
      {"far behind, to the left", VecPosition(-0.1, -3), 0, 0, 1},
      {"near beside, left", VecPosition(-0.3, 0), 0, 1, 0},
      {"near beside, right", VecPosition(0.3, 0), 0, -1, 0},
      {"near behind", VecPosition(0, -0.3), -1, 0, 0},
      {"near ahead", VecPosition(0, 0.3), 1, 0, 0},
  };
  for (const PointCase& c : cases) {
    const WalkVelocity v = steering::toPoint(kFacingUp, c.target);
    EXPECT_EQ(c.forward, sign(v.forward)) << c.where;
    EXPECT_EQ(c.left, sign(v.left)) << c.where;
    EXPECT_EQ(c.turn, sign(v.turn)) << c.where;
  }
}

TEST(WalkSteeringToPoint, WalksSlowerWithALargerBearingAndNearTheTarget) {
  const double straight = steering::toPoint(kFacingUp, VecPosition(0, 4)).forward;
  // The bearing here is atan(2/4), about 27 degrees to the left: enough to slow the walk, but
  // short of the 60 that would stop it.
  const double oblique = steering::toPoint(kFacingUp, VecPosition(-2, 4)).forward;
  EXPECT_GT(straight, oblique);
  EXPECT_GT(oblique, 0);
  const double near = steering::toPoint(kFacingUp, VecPosition(0, 0.1)).forward;
  const double nearer = steering::toPoint(kFacingUp, VecPosition(0, 0.02)).forward;
  EXPECT_GT(straight, near);
  EXPECT_GT(near, nearer);
  // The approach has no minimum speed, unlike the side step, which keeps above 0.05 even for a
  // centimetre.
  EXPECT_LT(nearer, 0.05);
}

TEST(WalkSteeringToPoint, ATurnWhileWalkingSlowsTheWalk) {
  // Bearings of about 6, 18 and 34 degrees, all below 60, so forward speed and turn rate can both
  // be nonzero.
  for (double x : {-0.3, -1.0, -2.0}) {
    const WalkVelocity v = steering::toPoint(kFacingUp, VecPosition(x, 3));
    EXPECT_LE(v.forward * std::fabs(v.turn), 0.2 + 1e-9) << x;
  }
}

TEST(WalkSteeringWithinSwing, AFastTurnWaitsForTheRunToSlowAndTheRunForTheTurn) {
  const WalkVelocity turnOnSpot{0, 0, -2.5};
  const WalkVelocity running{0.7, 0, 0};
  const WalkVelocity cut = steering::withinSwing(turnOnSpot, running);
  // At 0.7 m/s the limit leaves 0.2 / 0.7, about 0.29 rad/s, of the wished 2.5; the cut keeps the
  // sign of the turn.
  EXPECT_NEAR(-0.2 / 0.7, cut.turn, 1e-9);
  EXPECT_EQ(turnOnSpot.turn, steering::withinSwing(turnOnSpot, WalkVelocity()).turn);
  const WalkVelocity run{0.7, 0.1, 0};
  const WalkVelocity turning{0, 0, 2};
  // Turning at 2 rad/s leaves 0.2 / 2 = 0.1 m/s forward, while the sideways speed must pass
  // through unchanged.
  EXPECT_NEAR(0.1, steering::withinSwing(run, turning).forward, 1e-9);
  EXPECT_EQ(0.1, steering::withinSwing(run, turning).left);
  const WalkVelocity back{-0.3, 0, 0};
  EXPECT_NEAR(-0.1, steering::withinSwing(back, turning).forward, 1e-9);
}

TEST(WalkSteeringToPoint, AsksNothingBeyondItsTopSpeeds) {
  for (int deg = 0; deg < 360; deg += 15) {
    // The radii 0.4 and 0.6 straddle the half metre where the rule changes, and 50 m shows up a
    // speed that grows with distance uncapped.
    for (double r : {0.05, 0.4, 0.6, 3.0, 50.0}) {
      const VecPosition target(r * std::cos(deg * M_PI / 180), r * std::sin(deg * M_PI / 180));
      const WalkVelocity v = steering::toPoint(kFacingUp, target);
      EXPECT_LE(v.forward, 1.0);
      EXPECT_GE(v.forward, -0.5);
      EXPECT_LE(std::fabs(v.left), 0.5);
      EXPECT_LE(std::fabs(v.turn), 1.5);
    }
  }
}

TEST(WalkSteeringLineUp, StepsSidewaysAndTurnsAtOnce) {
  // The spot 0.2 m to the right and a little ahead, to be faced towards +x.
  const WalkVelocity v = steering::lineUp(kFacingUp, VecPosition(0.2, 0.05), 0);
  EXPECT_GT(v.forward, 0);
  EXPECT_LT(v.left, 0);
  EXPECT_LT(v.turn, 0);
  // On the spot with the right heading the result must be exactly zero, so no residual speed moves
  // a player already lined up.
  const WalkVelocity there = steering::lineUp(kFacingUp, VecPosition(0, 0), 90);
  EXPECT_EQ(0, there.forward);
  EXPECT_EQ(0, there.left);
  EXPECT_EQ(0, there.turn);
}

TEST(WalkSteeringTurnBy, TurnsTheShortWayAndSlowsNearTheHeading) {
  EXPECT_GT(steering::turnBy(40).turn, steering::turnBy(10).turn);
  EXPECT_GT(steering::turnBy(10).turn, 0);
  EXPECT_LT(steering::turnBy(-10).turn, 0);
  EXPECT_EQ(steering::turnBy(170).turn, steering::turnBy(100).turn);  // both at the top rate
}

TEST(WalkSteeringSideStep, GoesTheWayAskedAtLeastAtACrawl) {
  EXPECT_GT(steering::sideStep(0.01).left, 0.05);
  EXPECT_LT(steering::sideStep(-0.01).left, -0.05);
  EXPECT_LE(steering::sideStep(5).left, 0.5);
  EXPECT_EQ(0, steering::sideStep(0.1).forward);
  EXPECT_LT(steering::backward().forward, 0);
}

struct CurveCase {
  const char* where;
  VecPosition me;
};

TEST(WalkSteeringCurveBehindBall, AimsBehindTheBallOnItsLineOrRoundIt) {
  const VecPosition ball(2, 0);  // to be played towards +x
  const CurveCase behind[] = {{"on the line", VecPosition(-2, 0)},
                               {"off to the left", VecPosition(-2, 2)},
                               {"off to the right", VecPosition(-1, -3)}};
  for (const CurveCase& c : behind) {
    const VecPosition p = steering::curveBehindBall(c.me, ball, 0);
    EXPECT_NEAR(0, p.y, 1e-9) << c.where;
    EXPECT_LT(p.x, ball.x) << c.where;
    // For the player at (-1, -3), 3 m off the line and 3 m short of the ball, the aim may lie at
    // most 3 m behind the ball.
    EXPECT_GE(p.x, c.me.x) << c.where;  // never behind the player
  }
  // Farther off the line, the aim lies farther behind the ball.
  EXPECT_LT(steering::curveBehindBall(VecPosition(-2, 2), ball, 0).x,
            steering::curveBehindBall(VecPosition(-2, 0.5), ball, 0).x);
  // In front of the ball: round it on the player's own side.
  const VecPosition leftRound = steering::curveBehindBall(VecPosition(3, 0.5), ball, 0);
  EXPECT_LT(leftRound.x, ball.x);
  // The sideways offset keeps the way back clear of the ball, which lies on y = 0; the player at y
  // = -0.5 must get it mirrored.
  EXPECT_GT(leftRound.y, 0.3);
  const VecPosition rightRound = steering::curveBehindBall(VecPosition(3, -0.5), ball, 0);
  EXPECT_LT(rightRound.y, -0.3);
}

}  // namespace
