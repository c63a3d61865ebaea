#include "world/PlayerMap.h"

#include <gtest/gtest.h>

namespace {

const int kNow = 300;
const int kMaxAge = 50;

// An opponent (or teammate) table with two opponents and a teammate seen
// now, and one opponent seen too long ago.
class PlayerMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    put(true, 2, 2, 2, kNow);
    put(true, 5, -1, 1, kNow - kMaxAge);
    put(false, 3, 0.5, 0, kNow);       // a teammate right beside the ball line
    put(true, 6, 0.2, -0.1, kNow - kMaxAge - 1);  // stale, right on the ball
  }

  void put(bool opponent, int unum, double x, double y, int cycle) {
    PlayerSighting& s = players[(opponent ? 6 : 0) + unum - 1];
    s.isOpponent = opponent ? 1 : 0;
    s.unum = unum;
    s.info.pos = VecPosition(x, y, 0, CARTESIAN);
    s.info.cycle = cycle;
  }

  PlayerMap::Table players;
  PlayerMap map{players, kNow, kMaxAge};
};

TEST_F(PlayerMapTest, NearestFreshOpponent) {
  struct Case {
    VecPosition point;
    int unum;  // 0: none
  };
  const Case cases[] = {
      {VecPosition(0, 0), 5},     // the stale one at (0.2, -0.1) and the teammate do not count
      {VecPosition(3, 0.5), 2},
      {VecPosition(-1, 1), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point.x);
    const PlayerSighting* s = map.nearestOpponent(c.point);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(c.unum, s->unum);
    EXPECT_EQ(1, s->isOpponent);
  }
  PlayerMap::Table empty;
  EXPECT_EQ(nullptr, PlayerMap(empty, kNow, kMaxAge).nearestOpponent(VecPosition(0, 0)));
}

TEST_F(PlayerMapTest, OpponentInCorridor) {
  struct Case {
    VecPosition from, to;
    double halfWidth;
    bool blocked;
  };
  const Case cases[] = {
      {VecPosition(0, 0), VecPosition(9, 0), 0.3, false},  // teammate on it, stale opponent ignored
      {VecPosition(0, 0), VecPosition(9, 0), 1.5, true},   // (-1, 1) is 1.41 m from the start
      {VecPosition(0, 0), VecPosition(4, 4), 0.3, true},   // (2, 2) lies on the diagonal
      {VecPosition(3, 0), VecPosition(9, 0), 1.5, false},  // (2, 2) is beyond the start
      {VecPosition(2, 1.7), VecPosition(2, 1.7), 0.31, true},  // a line of no length is its point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y << " width " << c.halfWidth);
    EXPECT_EQ(c.blocked, map.opponentInCorridor(c.from, c.to, c.halfWidth));
  }
}

TEST_F(PlayerMapTest, OpponentsWithinReach) {
  struct Case {
    VecPosition point;
    double reach;
    int count;
  };
  const Case cases[] = {
      {VecPosition(0, 0), 1.0, 0},
      {VecPosition(0, 0), 1.5, 1},
      {VecPosition(0.5, 1.5), 2.2, 2},
      {VecPosition(2, 2), 0, 1},  // on the spot counts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reach);
    EXPECT_EQ(c.count, map.opponentsWithin(c.point, c.reach));
  }
}

TEST_F(PlayerMapTest, AgeAndPlacesNeverWritten) {
  struct Case {
    int cycle;
    bool fresh;
  };
  // A sighting from a cycle after now (the clock restarted) is no fresh one either.
  const Case cases[] = {{kNow, true}, {kNow - kMaxAge, true}, {kNow - kMaxAge - 1, false}, {kNow + 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cycle);
    PlayerSighting s;
    s.isOpponent = 1;
    s.unum = 4;
    s.info.cycle = c.cycle;
    EXPECT_EQ(c.fresh, map.freshOpponent(s));
  }
  PlayerSighting neverWritten;
  neverWritten.isOpponent = 1;
  EXPECT_FALSE(PlayerMap(players, 10, kMaxAge).freshOpponent(neverWritten));
}

}  // namespace
