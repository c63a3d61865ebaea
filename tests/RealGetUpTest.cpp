// The get-ups on the real server: a robot tipped over onto its front, back or
// side in different ways comes to lie in slightly different poses, and the
// get-up has to stand from each of them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RealLabTest.h"

namespace {

// The runs of a test one after the other, each on a server of its own in
// lock-step on a free address; the tests may run at once.

// A run stands up within the time a get-up has, a little more allowed.
void expectStoodInTime(const TrialResult& row) {
  EXPECT_TRUE(row.figures.gotUp && !row.figures.fallenAtEnd);
  EXPECT_LT(row.figures.getUpSeconds, 6.5);
}

TEST_F(RealLabTest, FrontGetUpStandsFromSeveralWaysOfLyingWithItsFirstSequence) {
  // Hip and ankle pitch of the tipping pose: the lab's own tip first, then
  // tips from which the body, pushed up evenly, used to stay flat.
  const char* const tips[] = {"--tip=0.4,-0.8",  "--tip=0.15,-0.8", "--tip=0.3,-1.0",
                              "--tip=0.43,-1.2", "--tip=0.2,-1.0",  "--tip=0.4,-1.2"};
  for (const char* tip : tips) {
    SCOPED_TRACE(tip);
    TrialResult row;
    runLab({"getupFront", tip}, row);
    ASSERT_TRUE(row.figures.lay);
    expectStoodInTime(row);
  }
}

TEST_F(RealLabTest, FrontGetUpStandsFromLyingHipsUpWhenItMayTryAgain) {
  // Tipped so, the robot comes to lie with its hips up, where a first
  // sequence may fail; the player, trying again as in a game, stands within
  // two sequences.
  TrialResult row;
  runLab({"getupFront", "--tip=0.43,-0.6", "--retry=20"}, row);
  ASSERT_TRUE(row.figures.lay);
  EXPECT_TRUE(row.figures.gotUp && !row.figures.fallenAtEnd);
  EXPECT_LT(row.figures.getUpSeconds, 13.5);
}

TEST_F(RealLabTest, BackGetUpStandsFromSeveralWaysOfLyingWithItsFirstSequence) {
  // Legs swung forward a little or far, the feet flat or pulled up, and two
  // falls that go off straight to one side or the other.
  const char* const tips[] = {"--tip=-0.6,0.4", "--tip=-1.0,0.6", "--tip=-1.4,0.8",
                              "--tip=-0.8,0.8,-0.4", "--tip=-1.2,0.4,0.4"};
  for (const char* tip : tips) {
    SCOPED_TRACE(tip);
    TrialResult row;
    runLab({"getupBack", tip}, row);
    ASSERT_STREQ("back", row.figures.fellOnto);
    expectStoodInTime(row);
  }
}

TEST_F(RealLabTest, SideGetUpsStandFromSeveralWaysOfLyingOnTheSide) {
  // Tipped onto a side a little towards the back or the front, or with less
  // or more roll; pitched back further, a fall meant for the left side ends on
  // the back, and the player gets up from there.
  struct Case {
    const char* trial;
    const char* tip;
    const char* onto;
  };
  const Case cases[] = {{"getupLeft", "--tip=-0.5,0", "left"},
                        {"getupRight", "--tip=0.25,0,0.4", "right"},
                        {"getupRight", "--tip=-0.3,0.3,0.7", "right"},
                        {"getupLeft", "--tip=0,0.4", "back"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.trial) + " " + c.tip);
    TrialResult row;
    runLab({c.trial, c.tip}, row);
    ASSERT_STREQ(c.onto, row.figures.fellOnto);
    expectStoodInTime(row);
  }
}

}  // namespace
