/*
 * Checks which messages a body cycle sends, and in what order, as the cycle number, play mode,
 * uniform number and fall state change. Most expectations compare whole lists of messages, so an
 * extra, missing or reordered one fails the test. State left behind, such as the remaining pose
 * cycles, shows whether a step was skipped.
 */
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"
#include "localization/Particle_filtering.h"

namespace {

using CycleTest = BodyTest;
using Frames = std::vector<std::string>;

bool sendsHeadYaw(const Frames& frames) {
  for (const std::string& frame : frames) {
    if (frame.find("(he1 ") != std::string::npos) return true;
  }
  return false;
}

TEST_F(CycleTest, RegistersAtCycleTenOnly) {
  link();
  agent->unum = 3;
  EXPECT_EQ(Frames{kFill}, bodyCycle(9));
  EXPECT_EQ("", world->teamName);
  // Registration has to clear this before the get-up step of the same cycle, or the robot would
  // start rising from its front. The message list also fixes the order: init first, then the
  // motion step.
  agent->fallState = 2;
  EXPECT_EQ((Frames{filled("(init (unum 3)(teamname Karvenlo))"), kFill}), bodyCycle(10));
  EXPECT_EQ("Karvenlo", world->teamName);
  EXPECT_EQ(0, agent->fallState);
  EXPECT_EQ(Frames{kFill}, bodyCycle(11));
}

TEST_F(CycleTest, RegistersWithTheTeamNameItWasGiven) {
  link();
  agent->unum = 2;
  agent->teamName = "Other_2-b";
  EXPECT_EQ((Frames{filled("(init (unum 2)(teamname Other_2-b))"), kFill}), bodyCycle(10));
  EXPECT_EQ("Other_2-b", world->teamName);
}

TEST_F(CycleTest, BeamsBeforeKickOffFromCycleTwentyAndStops) {
  link();
  world->playMode = "BeforeKickOff";
  world->cycle = 19;
  agent->LKneePitchCommand(0.5);
  agent->initMove(1);
  // A pose of 1 s gives 49 cycles, as 1 / 0.02 falls just below 50 and is truncated. The speed is
  // therefore 0.5 / (49 * 0.02) = 0.510204 rad/s, negative because pitch joints store the negated
  // target.
  EXPECT_EQ(Frames{filled("(lle4 -0.510204)")}, bodyCycle(19));
  agent->accelerometer = VecPosition(0, 9.81, 0);  // lying, but not looked at
  EXPECT_EQ("number of distribution particles is: 400\nBEAAM (beam -8.6 0 -0)\n", printedBy([this] {
              EXPECT_EQ(Frames{filled("(beam -8.6 0 -0)")}, bodyCycle(20));
            }));
  EXPECT_EQ(0, agent->fallState);
  // Cycle 19 took one of the 49 cycles. The beam returns before move(), so the count stays at 48.
  EXPECT_EQ(48, agent->moveCyclesLeft);  // no motion step
}

TEST_F(CycleTest, BeamNeedsTheExactPlayModeText) {
  link();
  struct Case {
    const char* playMode;
    bool beams;
  };
  const Case cases[] = {
      {"BeforeKickOff", true}, {"beforekickoff", true}, {"beforeKickOff", false},
      {"BeforeKickOff ", false}, {"PlayOn", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.playMode);
    world->playMode = c.playMode;
    Frames frames;
    printedBy([&] { frames = bodyCycle(25); });
    EXPECT_EQ(c.beams ? filled("(beam -8.6 0 -0)") : kFill, frames.at(0));
  }
}

TEST_F(CycleTest, BeamTablePlacesEachPlayer) {
  link();
  struct Case {
    int unum;
    const char* beam;
    double startX, startY;
  };
  const Case cases[] = {
      {1, "(beam -8.6 0 -0)", -8.6, 0},         {2, "(beam -6.15 -0.50 -0)", -6.15, -0.5},
      {3, "(beam -6.15 0.50 -0)", -6.15, 0.5},  {4, "(beam -3 3 -0)", -3, 3},
      {5, "(beam -.28 2.0 -0)", -0.28, 2.0},   {6, "(beam -.15 0.05 -0)", -0.15, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.unum);
    agent->unum = c.unum;
    std::string printed;
    Frames frames;
    printed = printedBy([&] { frames = sentBy([this] { agent->sendBeamInfo(); }); });
    EXPECT_EQ(Frames{filled(c.beam)}, frames);
    EXPECT_EQ(std::string("number of distribution particles is: 400\nBEAAM ") + c.beam + "\n", printed);
    EXPECT_EQ(c.startX, agent->startX);
    EXPECT_EQ(c.startY, agent->startY);
    const Particle_filtering& filter = agent->particleFilters[c.unum - 1];
    // One coordinate is read from the estimate and the other from the last of the 400 particles,
    // so the reset has to reach both.
    EXPECT_EQ(c.startX, filter.estimate.x);
    EXPECT_EQ(c.startY, filter.particles[399].pos.y);
    // The rotation text "-0" parses to negative zero, which compares equal to 0.
    EXPECT_EQ(0, agent->beamAngle);
    EXPECT_EQ(world->cycle, agent->beamCycle);
  }
}

TEST_F(CycleTest, UniformNumberOutsideTheBeamTableIsNotBeamed) {
  link();
  // Seven is the first number past the six table rows. There are twelve filters, so it is the
  // table that sets the limit, and the early return leaves nothing printed or sent.
  agent->unum = 7;
  EXPECT_EQ("", printedBy([this] { EXPECT_EQ(Frames{}, sentBy([this] { agent->sendBeamInfo(); })); }));
}

TEST_F(CycleTest, SayWrapsThePayload) {
  link();
  EXPECT_EQ(Frames{filled("(say P,3,-6.15,0.5)")},
            sentBy([this] { agent->sendSay("P,3,-6.15,0.5"); }));
}

TEST_F(CycleTest, ScanGoesBeforeTheMotionStep) {
  link();
  agent->unum = 2;
  world->playMode = "PlayOn";
  EXPECT_EQ(Frames{kFill}, bodyCycle(49));
  EXPECT_EQ((Frames{filled("(he1 1.28026)"), kFill}), bodyCycle(50));
  EXPECT_EQ(Frames{kFill}, bodyCycle(51));
}

TEST_F(CycleTest, GoalkeeperNeverScansAndKeepsItsHeadLevel) {
  link();
  agent->unum = 1;
  // If the goalkeeper held its head pitch, this target would replace the zero head-pitch speed
  // that starts kFill. Comparing whole messages therefore covers the pitch as well as the yaw.
  agent->headPitchTarget = BasicAgent::kHeadPitch;
  for (int cycle = 40; cycle < 70; ++cycle) {
    SCOPED_TRACE(cycle);
    const Frames frames = bodyCycle(cycle);
    EXPECT_FALSE(sendsHeadYaw(frames));
    EXPECT_EQ(Frames{kFill}, frames);
  }
}

TEST_F(CycleTest, LyingOnTheSideRollsInsteadOfScanningOrDetecting) {
  link();
  writeFile("JumpR2.txt", "RKP 0.1 MOVE 0.5");
  agent->unum = 2;
  agent->fallState = 3;
  agent->accelerometer = VecPosition(9.81, 0, 0);  // would read as the left side
  Frames frames;
  // Nothing is printed because fall detection runs only when fallState is 0, so the misleading
  // accelerometer reading is ignored.
  EXPECT_EQ("", printedBy([&] { frames = bodyCycle(60); }));
  EXPECT_EQ(Frames{kFill}, frames);
  EXPECT_EQ(3, agent->fallState);  // the roll waits for cycle 100
  // With jumpCycle at 0 the roll is allowed once the cycle exceeds 99. The cycle is even, so only
  // the fall state holds back the scan.
  frames = bodyCycle(160);
  EXPECT_FALSE(sendsHeadYaw(frames));
  EXPECT_EQ(1, agent->fallState);
  // The 0.5 s pose truncates to 24 cycles, and the motion step after the get-up takes the first of
  // them at once.
  EXPECT_EQ(23, agent->moveCyclesLeft);  // JumpR2.txt took its first step
}

}  // namespace
