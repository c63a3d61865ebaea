// The get-up from the front on the real server: a robot tipped over onto its
// front in different ways comes to lie in slightly different poses, and the
// get-up has to stand from each of them.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RealLabTest.h"

namespace {

// The runs of a test one after the other, each on a server of its own at the
// test's address, in lock-step; the tests may run at once.
const char* const kFirstSequenceAddress = "--address=127.0.1.23";
const char* const kRetryAddress = "--address=127.0.1.61";

TEST_F(RealLabTest, FrontGetUpStandsFromSeveralWaysOfLyingWithItsFirstSequence) {
  // Hip and ankle pitch of the tipping pose: the lab's own tip first, then
  // tips from which the body, pushed up evenly, used to stay flat.
  const char* const tips[] = {"--tip=0.4,-0.8",  "--tip=0.15,-0.8", "--tip=0.3,-1.0",
                              "--tip=0.43,-1.2", "--tip=0.2,-1.0",  "--tip=0.4,-1.2"};
  for (const char* tip : tips) {
    SCOPED_TRACE(tip);
    TrialResult row;
    runLab({"getupFront", tip, kFirstSequenceAddress}, row);
    ASSERT_TRUE(row.figures.lay);
    EXPECT_TRUE(row.figures.gotUp && !row.figures.fallenAtEnd);
    // Up within the time a get-up has, a little more allowed.
    EXPECT_LT(row.figures.getUpSeconds, 6.5);
  }
}

TEST_F(RealLabTest, FrontGetUpStandsFromLyingHipsUpWhenItMayTryAgain) {
  // Tipped so, the robot comes to lie with its hips up, where a first
  // sequence may fail; the player, trying again as in a game, stands within
  // two sequences.
  TrialResult row;
  runLab({"getupFront", "--tip=0.43,-0.6", "--retry=20", kRetryAddress}, row);
  ASSERT_TRUE(row.figures.lay);
  EXPECT_TRUE(row.figures.gotUp && !row.figures.fallenAtEnd);
  EXPECT_LT(row.figures.getUpSeconds, 13.5);
}

}  // namespace
