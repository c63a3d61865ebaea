/*
 * Checks the world model's initial values, its replacement after being freed, and how setBallPos
 * picks one of six ball reports. The fixture gives each test a new singleton and frees it
 * afterwards, so nothing carries over between tests. Reports get positions that encode their
 * index, which lets a test read the chosen one back from ballPos.
 */
#include "world/WorldModel.h"

#include <gtest/gtest.h>

namespace {

class WorldModelTest : public ::testing::Test {
 protected:
  void SetUp() override { world = WorldModel::getSingleton(); }
  void TearDown() override { WorldModel::freeSingleton(); }

  // Sets the six ball reports to the given distances, report i at position (i + 1, -(i + 1), 7).
  void setReports(const double (&distances)[6]) {
    // All six distances are written because an untouched report has distance 0 and would beat any
    // positive one. Cycles are left as they are.
    for (int i = 0; i < 6; ++i) {
      world->ballByMate[i].distance = distances[i];
      world->ballByMate[i].pos = VecPosition(i + 1, -(i + 1), 7, CARTESIAN);
    }
  }

  WorldModel* world = nullptr;
};

TEST_F(WorldModelTest, StartsWithInitialValues) {
  EXPECT_EQ(0, world->cycle);
  EXPECT_EQ(0, world->serverTime);
  EXPECT_EQ(0, world->timeStep);
  EXPECT_EQ(0.02, world->gameTimeStep);
  EXPECT_EQ("", world->playMode);
  EXPECT_EQ("", world->teamSide);
  EXPECT_FALSE(world->hearFromSelf);
  EXPECT_FALSE(world->vision.ball.seen);
  EXPECT_EQ(0, world->players[11].unum);
  EXPECT_EQ(0, world->ballByMate[5].distance);
}

TEST_F(WorldModelTest, FreeSingletonStartsAFreshModel) {
  world->cycle = 42;
  WorldModel::freeSingleton();
  // The old pointer dangles after the free, so it is fetched again; TearDown then frees this new
  // model.
  world = WorldModel::getSingleton();
  EXPECT_EQ(0, world->cycle);
}

TEST_F(WorldModelTest, SetBallPosTakesNearestReport) {
  struct Case {
    const char* name;
    double distances[6];
    int chosen;  // index of the report whose x and y are taken
  };
  const Case cases[] = {
      {"start-up: all at 1000", {1000, 1000, 1000, 1000, 1000, 1000}, 0},
      {"tie keeps the lower number", {4, 9, 0.5, 3, 0.5, 2}, 2},
      {"last is nearest", {4, 9, 5, 3, 6, 2}, 5},
      {"1e7 itself is never chosen", {1e7, 2e7, 1e7, 9999999, 1e7, 1e7}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setReports(c.distances);
    // The model's cycle and all report cycles are still 0, so the limit is -150 and distance alone
    // decides.
    world->setBallPos();
    EXPECT_EQ(c.chosen + 1, world->ballPos.x);
    EXPECT_EQ(-(c.chosen + 1), world->ballPos.y);
    EXPECT_EQ(0, world->ballPos.z);
  }
}

// At cycle 1000: reports older than 150 cycles give way to fresher ones.
TEST_F(WorldModelTest, SetBallPosPrefersReportsOfTheLastThreeSeconds) {
  struct Case {
    const char* name;
    int cycles[6];
    int chosen;
  };
  const double distances[6] = {4, 0.5, 9, 3, 6, 2};
  // The limit is 1000 - 150 = 850: a report from 850 still counts, one from 849 loses to index 5
  // at distance 2.
  const Case cases[] = {
      {"all fresh", {1000, 1000, 1000, 1000, 1000, 990}, 1},
      {"the nearest 150 cycles old", {1000, 850, 1000, 1000, 1000, 990}, 1},
      {"the nearest 151 cycles old", {1000, 849, 1000, 1000, 1000, 990}, 5},
      {"all old: the nearest", {10, 849, 700, 0, 0, 0}, 1},
  };
  world->cycle = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setReports(distances);
    for (int i = 0; i < 6; ++i) world->ballByMate[i].cycle = c.cycles[i];
    world->setBallPos();
    EXPECT_EQ(c.chosen + 1, world->ballPos.x);
  }
}

TEST_F(WorldModelTest, SetBallPosKeepsBallWithoutReportBelow1e7) {
  // Fractional coordinates match no report's position, so any overwrite would show.
  world->ballPos = VecPosition(1.5, 2.5, 0, CARTESIAN);
  setReports({1e7, 1e8, 1e7, 1e7, 1e9, 1e7});
  world->setBallPos();
  EXPECT_EQ(1.5, world->ballPos.x);
  EXPECT_EQ(2.5, world->ballPos.y);
}

}  // namespace
