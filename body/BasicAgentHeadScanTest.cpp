/*
 * Tests the head scan, which sends one table row of head yaw in every second cycle and keeps its
 * place in headScanIndex between calls. The tests set that index directly or let the calls advance
 * it.
 */
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"

namespace {

using HeadScanTest = BodyTest;
using Frames = std::vector<std::string>;

TEST_F(HeadScanTest, SendsOneRowEverySecondCycle) {
  link("127.0.0.55");
  auto scan = [this](int cycle) {
    world->cycle = cycle;
    return sentBy([this] { agent->headYawDasti(); });
  };
  EXPECT_EQ(Frames{filled("(he1 1.28026)")}, scan(50));
  EXPECT_EQ(Frames{}, scan(51));
  EXPECT_EQ(Frames{filled("(he1 1.30695)")}, scan(52));
  // Three calls moved the index by two: the odd cycle neither sends nor uses up a row.
  EXPECT_EQ(2, agent->headScanIndex);
}

TEST_F(HeadScanTest, RowsCloseTheirRunsAndTheTableWraps) {
  link("127.0.0.56");
  struct Case {
    int row;
    const char* command;
  };
  const Case cases[] = {
      {18, "(he1 10)"},       {19, "(he1 -1.30407)"}, {41, "(he1 -1.5516)"},
      {69, "(he1 -10)"},      {70, "(he1 1.29058)"},  {109, "(he1 10)"},
      {110, "(he1 1.28026)"},
  };
  // An even cycle, kept for all the cases so that each call sends its row.
  world->cycle = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    agent->headScanIndex = c.row;
    EXPECT_EQ(Frames{filled(c.command)}, sentBy([this] { agent->headYawDasti(); }));
  }
  // From row 109, the last one, the next call goes back to row 0.
  agent->headScanIndex = 109;
  sentBy([this] { agent->headYawDasti(); });
  EXPECT_EQ(Frames{filled("(he1 1.28026)")}, sentBy([this] { agent->headYawDasti(); }));
}

TEST_F(HeadScanTest, FallPausesTheScanWhichResumesWithTheNextRow) {
  link("127.0.0.57");
  agent->unum = 3;
  world->playMode = "PlayOn";
  agent->headScanIndex = 41;  // rows 0 to 40 sent
  agent->fallState = 2;
  agent->sequenceIdle = false;  // a sequence runs that is not yet due
  // The front sequence's first pose is due at 90 + 10, so cycle 90 sends the fill alone and the
  // index stays at 41.
  agent->sequenceStartCycle = 90;
  EXPECT_EQ(Frames{kFill}, bodyCycle(90));
  agent->fallState = 0;
  EXPECT_EQ(filled("(he1 -1.5516)"), bodyCycle(92).at(0));
}

}  // namespace
