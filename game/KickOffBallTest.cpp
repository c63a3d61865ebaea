#include "game/KickOffBall.h"

#include <gtest/gtest.h>

#include "game/MatchRecord.h"

namespace {

const double kCycle = 0.02;

// A ball path sampled every cycle from 0 to `end` s, at `at(t)`.
template <typename Path>
MatchRecord recordOf(double end, Path at) {
  MatchRecord record;
  for (int i = 0; i * kCycle <= end; ++i) record.ball.push_back({i * kCycle, at(i * kCycle)});
  return record;
}

// Rolls from (x0, 0) to (x1, 0) between t0 and t1.
VecPosition roll(double t, double t0, double t1, double x0, double x1) {
  if (t <= t0) return VecPosition(x0, 0, 0.042);
  if (t >= t1) return VecPosition(x1, 0, 0.042);
  return VecPosition(x0 + (x1 - x0) * (t - t0) / (t1 - t0), 0, 0.042);
}

TEST(KickOffBall, RestsWhereTheKickSentItAfterItLeftTheSpot) {
  // Kick-off at 1 s; the ball waits on the spot until 3 s, then rolls 5 m in a second.
  MatchRecord record = recordOf(10, [](double t) { return roll(t, 3, 4, 0, 5); });
  KickOffBall ball = KickOffBall::of(record, 1);
  ASSERT_TRUE(ball.found);
  EXPECT_NEAR(5, ball.rest.getX(), 1e-9);
  EXPECT_NEAR(3, ball.seconds, 0.03);
}

TEST(KickOffBall, APauseShorterThanTheStillTimeIsNoRest) {
  MatchRecord record = recordOf(10, [](double t) {
    return t < 2.3 ? roll(t, 1, 2, 0, 2) : roll(t, 2.3, 3, 2, 4);  // 0.3 s at 2 m
  });
  KickOffBall ball = KickOffBall::of(record, 0);
  ASSERT_TRUE(ball.found);
  EXPECT_NEAR(4, ball.rest.getX(), 1e-9);
}

TEST(KickOffBall, NothingWhenTheBallStaysOnItsSpotOrNeverStops) {
  const struct {
    const char* name;
    double restX;  // where it rolls to by 9.9 s
  } cases[] = {{"nudged but not played", 0.2}, {"rolling to the end", 9.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchRecord record = recordOf(10, [&](double t) { return roll(t, 1, 9.9, 0, c.restX); });
    EXPECT_FALSE(KickOffBall::of(record, 0).found);
  }
  EXPECT_FALSE(KickOffBall::of(MatchRecord(), 0).found);
}

}  // namespace
