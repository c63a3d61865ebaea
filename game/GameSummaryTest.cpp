#include "game/GameSummary.h"

#include <gtest/gtest.h>

namespace {

// Player `unum` walking along x at 0.5 m/s from x = 0 at time 0, sampled
// every 0.04 s up to 10 s.
PlayerTrack walker(int unum, double startX) {
  PlayerTrack t;
  t.unum = unum;
  for (int k = 0; k <= 250; ++k) {
    const double time = k * 0.04;
    t.samples.push_back({time, VecPosition(startX + 0.5 * time, 0, 0.35), 0, 1});
  }
  return t;
}

MatchRecord withBallAt(double x) {
  MatchRecord record;
  for (int k = 0; k <= 250; ++k) record.ball.push_back({k * 0.04, VecPosition(x, 0, 0.04)});
  return record;
}

TEST(GameSummaryFirstReach, TheNearestWalkerReachesFirstCountedFromTheKickOff) {
  MatchRecord record = withBallAt(3);
  record.players = {walker(4, 0), walker(6, 1)};
  const BallReach reach = GameSummary::firstReach(record, 1, 10);
  EXPECT_EQ(6, reach.unum);
  // Player 6 comes within 0.3 m at x = 2.7, 3.4 s after time 0.
  EXPECT_NEAR(3.4 - 1, reach.seconds, 0.05);
}

TEST(GameSummaryFirstReach, NobodyWhenTheBallStaysOutOfReachOrTheWindowEndsFirst) {
  MatchRecord record = withBallAt(8);
  record.players = {walker(6, 0)};
  EXPECT_EQ(-1, GameSummary::firstReach(record, 0, 10).unum);
  MatchRecord near = withBallAt(3);
  near.players = {walker(6, 0)};
  EXPECT_EQ(-1, GameSummary::firstReach(near, 0, 5).unum);
  EXPECT_EQ(-1, GameSummary::firstReach(MatchRecord(), 0, 5).unum);
}

TEST(GameSummaryFirstReach, StandingAtTheBallAtTheStartIsNoReach) {
  // The ball seen at the centre spot beside the player, then put 3 m ahead.
  MatchRecord record = withBallAt(3);
  record.ball[0].pos = VecPosition(0.1, 0, 0.04);
  record.players = {walker(6, 0)};
  const BallReach reach = GameSummary::firstReach(record, 0, 10);
  EXPECT_EQ(6, reach.unum);
  EXPECT_NEAR(5.4, reach.seconds, 0.05);
}

}  // namespace
