// The lab's push while walking: the practice server with physics gives it,
// the real server cannot, and a run there says so instead of measuring a walk
// that was never pushed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "tests/support/RealLabTest.h"

namespace {

// The tests run with the action files unless told otherwise.
class WalkEngineLabTest : public RealLabTest {
 protected:
  void SetUp() override {
    setenv("VELMARK_WALK", "engine", 1);
    RealLabTest::SetUp();
  }
  void TearDown() override {
    unsetenv("VELMARK_WALK");
    RealLabTest::TearDown();
  }
};

// The practice server with physics in the real server's place.
class PracticeLabTest : public WalkEngineLabTest {
 protected:
  void SetUp() override {
    setenv("SIMSPARK_SERVER", "bash " VELMARK_SOURCE_DIR "/scripts/field-server.sh", 1);
    setenv("VELMARK_FIELD", VELMARK_FIELD_BINARY, 1);
    WalkEngineLabTest::SetUp();
  }
  void TearDown() override {
    unsetenv("SIMSPARK_SERVER");
    unsetenv("VELMARK_FIELD");
    WalkEngineLabTest::TearDown();
  }
};

TEST_F(PracticeLabTest, ThePracticeServerPushesTheWalkingRobotSideways) {
  TrialResult row;
  runLab({"enginePushR", "--start=-4,0,0"}, row);
  ASSERT_TRUE(row.ok) << row.error;
  // Pushed to the right in mid-walk, it stayed on its feet and went on a long
  // way ahead; the push turns it, so where it ends sideways depends on that.
  EXPECT_GT(row.figures.forward, 2.0);
  EXPECT_EQ(0, row.figures.falls);
  EXPECT_FALSE(row.figures.fallenAtEnd);
}

TEST_F(WalkEngineLabTest, APushTrialOnTheRealServerIsAnErrorRow) {
  TrialResult row;
  runLab({"enginePushL", "--start=-4,0,0"}, row);
  EXPECT_FALSE(row.ok);
  EXPECT_NE(std::string::npos, row.error.find("the server did not push the robot")) << row.error;
}

}  // namespace
