#include "world/PlayerMap.h"

#include <gtest/gtest.h>

namespace {

const int kNow = 300;
const int kMaxAge = 50;
const int kOwnUnum = 4;

// Opponents 2 at (2, 2) and 5 at (-1, 1), the second as old as still counts;
// opponent 6 right on the ball at (0.2, -0.1), too old; teammate 3 on the
// line from the ball along +x; the player's own foot, seen as its teammate 4.
class PlayerMapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    put(7, 2, 2, kNow);
    put(10, -1, 1, kNow - kMaxAge);
    put(11, 0.2, -0.1, kNow - kMaxAge - 1);
    put(2, 0.5, 0, kNow);
    put(3, 0.1, 0.1, kNow);
  }

  // Writes only what a heard report writes: the position and the cycle.
  void put(int place, double x, double y, int cycle) {
    players[place].info.pos = VecPosition(x, y, 0, CARTESIAN);
    players[place].info.cycle = cycle;
  }

  PlayerMap::Table players;
  PlayerMap map{players, kNow, kOwnUnum, kMaxAge};
};

TEST_F(PlayerMapTest, NearestFreshPlayerOfATeam) {
  struct Case {
    PlayerMap::Team team;
    VecPosition point;
    int place;
  };
  const Case cases[] = {
      {PlayerMap::kOpponents, VecPosition(0, 0), 10},  // not the stale one on the spot
      {PlayerMap::kOpponents, VecPosition(3, 0.5), 7},
      {PlayerMap::kTeammates, VecPosition(0, 0), 2},   // not the own foot at (0.1, 0.1)
      {PlayerMap::kTeammates, VecPosition(-5, 5), 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << " at " << c.point.x << "," << c.point.y);
    EXPECT_EQ(c.place, map.nearest(c.team, c.point));
  }
  PlayerMap::Table empty;
  EXPECT_EQ(-1, PlayerMap(empty, kNow, kOwnUnum, kMaxAge).nearest(PlayerMap::kOpponents, VecPosition(0, 0)));
}

TEST_F(PlayerMapTest, PlayerInACorridor) {
  struct Case {
    PlayerMap::Team team;
    VecPosition from, to;
    double halfWidth;
    bool blocked;
  };
  const Case cases[] = {
      {PlayerMap::kOpponents, VecPosition(0, 0), VecPosition(9, 0), 0.3, false},  // a teammate and a stale one on it
      {PlayerMap::kTeammates, VecPosition(0, 0), VecPosition(9, 0), 0.3, true},
      {PlayerMap::kOpponents, VecPosition(0, 0), VecPosition(9, 0), 1.5, true},   // (-1, 1): 1.41 m from the start
      {PlayerMap::kOpponents, VecPosition(0, 0), VecPosition(4, 4), 0.3, true},   // (2, 2) on the diagonal
      {PlayerMap::kOpponents, VecPosition(3, 0), VecPosition(9, 0), 1.5, false},  // (2, 2): 2.24 m behind the start
      {PlayerMap::kOpponents, VecPosition(2, 1.7), VecPosition(2, 1.7), 0.31, true},  // no length: a point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << " to " << c.to.x << "," << c.to.y << " width " << c.halfWidth);
    EXPECT_EQ(c.blocked, map.inCorridor(c.team, c.from, c.to, c.halfWidth));
  }
}

TEST_F(PlayerMapTest, PlayersWithinReach) {
  struct Case {
    PlayerMap::Team team;
    VecPosition point;
    double reach;
    int count;
  };
  const Case cases[] = {
      {PlayerMap::kOpponents, VecPosition(0, 0), 1.0, 0},
      {PlayerMap::kOpponents, VecPosition(0, 0), 1.5, 1},
      {PlayerMap::kOpponents, VecPosition(0.5, 1.5), 2.2, 2},
      {PlayerMap::kOpponents, VecPosition(2, 2), 0, 1},  // on the spot counts
      {PlayerMap::kTeammates, VecPosition(0, 0), 1.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << " reach " << c.reach);
    EXPECT_EQ(c.count, map.within(c.team, c.point, c.reach));
  }
}

TEST_F(PlayerMapTest, FreshnessByAgeTeamAndPlace) {
  struct Case {
    PlayerMap::Team team;
    int place;
    int cycle;
    bool fresh;
  };
  const Case cases[] = {
      {PlayerMap::kOpponents, 6, kNow, true},
      {PlayerMap::kOpponents, 6, kNow - kMaxAge, true},
      {PlayerMap::kOpponents, 6, kNow - kMaxAge - 1, false},
      {PlayerMap::kOpponents, 6, kNow + 1, false},  // from before the clock restarted
      {PlayerMap::kOpponents, 6, 0, false},         // never written
      {PlayerMap::kTeammates, 6, kNow, false},      // an opponent's place
      {PlayerMap::kOpponents, 5, kNow, false},      // a teammate's place
      {PlayerMap::kTeammates, 0, kNow, true},
      {PlayerMap::kTeammates, kOwnUnum - 1, kNow, false},
      {PlayerMap::kOpponents, kOwnUnum + 5, kNow, true},  // the opponent with the own number
      {PlayerMap::kOpponents, 12, kNow, false},
      {PlayerMap::kTeammates, -1, kNow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.team << " place " << c.place << " cycle " << c.cycle);
    PlayerMap::Table table;
    if (c.place >= 0 && c.place < 12) table[c.place].info.cycle = c.cycle;
    EXPECT_EQ(c.fresh, PlayerMap(table, kNow, kOwnUnum, kMaxAge).fresh(c.team, c.place));
  }
}

}  // namespace
