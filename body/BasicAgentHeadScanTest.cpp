/*
 * Checks the head's two controls: the yaw scan, which sends table rows as messages of their own,
 * and the pitch speed, which is only stored and then starts each later message. The scan's place
 * is kept in headScanIndex, so the tests set or read it to follow pauses and wrapping.
 */
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"

namespace {

using HeadScanTest = BodyTest;
using Frames = std::vector<std::string>;

TEST_F(HeadScanTest, SendsOneRowEverySecondCycle) {
  link();
  auto scan = [this](int cycle) {
    world->cycle = cycle;
    return sentBy([this] { agent->headYawDasti(); });
  };
  EXPECT_EQ(Frames{filled("(he1 1.28026)")}, scan(50));
  EXPECT_EQ(Frames{}, scan(51));
  EXPECT_EQ(Frames{filled("(he1 1.30695)")}, scan(52));
  // The odd cycle used up no row: three calls advanced the index by two.
  EXPECT_EQ(2, agent->headScanIndex);
}

TEST_F(HeadScanTest, RowsCloseTheirRunsAndTheTableWraps) {
  link();
  struct Case {
    int row;
    const char* command;
  };
  const Case cases[] = {
      {18, "(he1 10)"},       {19, "(he1 -1.30407)"}, {41, "(he1 -1.5516)"},
      {69, "(he1 -10)"},      {70, "(he1 1.29058)"},  {109, "(he1 10)"},
      {110, "(he1 1.28026)"},
  };
  world->cycle = 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    agent->headScanIndex = c.row;
    EXPECT_EQ(Frames{filled(c.command)}, sentBy([this] { agent->headYawDasti(); }));
  }
  // Sending the last row leaves the index at 110, and the next call resets it before reading the
  // table.
  agent->headScanIndex = 109;
  sentBy([this] { agent->headYawDasti(); });
  EXPECT_EQ(Frames{filled("(he1 1.28026)")}, sentBy([this] { agent->headYawDasti(); }));
}

TEST_F(HeadScanTest, FallPausesTheScanWhichResumesWithTheNextRow) {
  link();
  agent->unum = 3;
  world->playMode = "PlayOn";
  agent->headScanIndex = 41;  // rows 0 to 40 sent
  agent->fallState = 2;
  agent->sequenceIdle = false;  // a sequence runs that is not yet due
  // Getting up from the front does its first step more than 9 cycles after the start, so cycle 90
  // sends the idle fill alone. The cycle is even, so it is the fall that stops the scan.
  agent->sequenceStartCycle = 90;
  EXPECT_EQ(Frames{kFill}, bodyCycle(90));
  agent->fallState = 0;
  EXPECT_EQ(filled("(he1 -1.5516)"), bodyCycle(92).at(0));
}

TEST_F(HeadScanTest, HeadPitchSpeedStartsEveryMessageUntilTheHeadIsWhereItIsHeld) {
  link();
  // The speed is 5 times the error in radians, bounded to 3 either way. From 0 to -30 degrees that
  // is 5 * -0.523599 = -2.61799, while from 40 degrees it would be about -6.1 and is cut to -3.
  const struct {
    double target;  // degrees, up positive
    double pitch;
    const char* speed;
  } cases[] = {
      {-30, 0, "(he2 -2.61799)"}, {-30, -30, "(he2 0)"}, {-30, -45, "(he2 1.309)"},
      {-30, -28, "(he2 -0.174533)"}, {-30, 40, "(he2 -3)"},  // bounded
      {0, 0, "(he2 0)"},  // level: the message is the plain fill's
      {0, -30, "(he2 2.61799)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pitch);
    agent->headPitchTarget = c.target;
    agent->findJoint("hj2")->angle = c.pitch;
    agent->holdHeadPitch();
    const std::string zeros = std::string(kFill).substr(std::string("(he2 0)").size());
    EXPECT_EQ((Frames{c.speed + zeros + "(he1 1)", c.speed + zeros + "(end)"}), sentBy([this] {
                agent->sendCommand("(he1 1)");
                agent->sendCommand("(end)");
              }));
  }
}

}  // namespace
