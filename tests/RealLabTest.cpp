// velmark-lab end to end against the real server: a short walk and a get-up
// each produce a row of what the lab measured. The motions' quality is not
// asserted here, only that the lab measured them.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "tests/support/RealLabTest.h"

namespace {

std::string head(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

TEST_F(RealLabTest, ShortWalkStartsWhereItWasPlacedAndGivesARow) {
  TrialResult row;
  runLab({"walk", "--loops=1", "--start=-2,1,45", "--address=127.0.1.21"}, row);
  EXPECT_EQ("walk", row.trial);
  EXPECT_TRUE(row.ok) << row.error;
  // walkstart, one loop file and walkend last some seconds.
  EXPECT_GT(row.figures.seconds, 1.0);
  EXPECT_LT(row.figures.seconds, 20.0);
  EXPECT_NEAR(-2, row.start.x, 0.1);
  EXPECT_NEAR(1, row.start.y, 0.1);
  EXPECT_NEAR(45, row.startHeading, 5);
  EXPECT_TRUE(std::isfinite(row.figures.forward));
  EXPECT_FALSE(row.figures.ballKnown);
  EXPECT_EQ(0u, head(row.svg).find("<svg"));
  EXPECT_EQ(0u, head(row.trackCsv).find("# motionSeconds"));
}

TEST_F(RealLabTest, GetUpTrialPutsTheRobotDownAndGivesARow) {
  TrialResult row;
  runLab({"getupBack", "--address=127.0.1.22"}, row);
  EXPECT_EQ("getupBack", row.trial);
  EXPECT_TRUE(row.ok) << row.error;
  EXPECT_TRUE(row.figures.lay);
  EXPECT_STREQ("back", row.figures.fellOnto);
  EXPECT_GE(row.figures.falls, 1);
  EXPECT_FALSE(row.detected.empty());  // the player's own fall detection ran
  // The get-up sequence from either side lasts 7 to 10 s.
  EXPECT_GT(row.figures.seconds, 5.0);
  if (row.figures.gotUp) {
    EXPECT_GT(row.figures.getUpSeconds, 0);
  }
}

// A turn asked for while walking ends the walk the player's way and is asked
// for again: the chain plays the turn between the two walks.
TEST_F(RealLabTest, ChainTrialTurnsBetweenTwoWalks) {
  TrialResult row;
  runLab({"walkIntoTurn", "--loops=1", "--address=127.0.1.47"}, row);
  EXPECT_EQ("walkIntoTurn", row.trial);
  EXPECT_TRUE(row.ok) << row.error;
  // Two walks of walkstart and one loop, a turn with its initial pose: more
  // than either alone.
  EXPECT_GT(row.figures.seconds, 5.0);
  EXPECT_GT(row.figures.headingChange, 20.0);
  EXPECT_GT(row.figures.forward, 0.1);
}

}  // namespace

// The walk engine, asked for its fastest walk ahead, walks forward for 10 s
// without falling and comes to a stand within two seconds of being asked.
TEST_F(RealLabTest, WalkEngineWalksForwardWithoutFalling) {
  setenv("VELMARK_WALK", "engine", 1);
  TrialResult row;
  runLab({"engineForward", "--start=-4,0,0", "--address=127.0.1.62"}, row);
  unsetenv("VELMARK_WALK");
  EXPECT_EQ("engineForward", row.trial);
  ASSERT_TRUE(row.ok) << row.error;
  EXPECT_EQ(0, row.figures.falls);
  EXPECT_FALSE(row.figures.fallenAtEnd);
  // The action files' walk makes about 0.2 m/s.
  EXPECT_GT(row.figures.forward, 4.0);
  EXPECT_GE(row.standSeconds, 0);
  EXPECT_LT(row.standSeconds, 2.0);
}
