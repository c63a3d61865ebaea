// The get-up from the front on the real server: a robot tipped over onto its
// front in different ways comes to lie in slightly different poses, and the
// get-up has to stand from each of them with its first sequence.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RealLabTest.h"

namespace {

// The runs one after the other, each on a server of its own at this address,
// in lock-step.
const char* const kAddress = "--address=127.0.1.23";

TEST_F(RealLabTest, FrontGetUpStandsFromSeveralWaysOfLying) {
  // Hip and ankle pitch of the tipping pose: the lab's own tip first.
  const char* const tips[] = {"--tip=0.4,-0.8", "--tip=0.2,-0.8", "--tip=0.4,-1.0", "--tip=0.43,-0.6"};
  for (const char* tip : tips) {
    SCOPED_TRACE(tip);
    TrialResult row;
    runLab({"getupFront", tip, kAddress}, row);
    ASSERT_TRUE(row.figures.lay);
    EXPECT_TRUE(row.figures.gotUp && !row.figures.fallenAtEnd);
    // Up within the time a get-up has, a little more allowed.
    EXPECT_LT(row.figures.getUpSeconds, 6.5);
  }
}

}  // namespace
