/*
 * Exercises the path from motion files to messages: initMove turns a duration into cycles, the
 * keyframe and action loaders set targets and gains, and move() sends the controller's speeds. The
 * expected messages hold exact speed text, so a change in gains, entry order or number formatting
 * shows up here. The last tests play an action file, partly through whole body cycles.
 */
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "body/BodyTestFixture.h"

namespace {

using MotionTest = BodyTest;

TEST_F(MotionTest, InitMoveTruncatesTheExtendedPrecisionQuotient) {
  struct Case {
    double seconds;
    int cycles;
  };
  const int most = std::numeric_limits<int>::max();
  const int least = std::numeric_limits<int>::min();
  // 0.02 is stored slightly above its value, so 1 / 0.02 lies just under 50 and is cut to 49. In
  // 0.1 the rounding up is larger in proportion, so the quotient passes 5 and gives 5. Huge
  // durations end at the limits of int, and a NaN counts as 0.
  const Case cases[] = {{0.3, 14},          {0.5, 24},       {1, 49},     {0.06, 2},
                        {0.04, 2},          {0.1, 5},        {0.2, 10},   {0.01, 0},
                        {0, 0},             {-0.1, -5},      {1e300, most}, {-1e300, least},
                        {std::nan(""), 0}};
  world->cycle = 70;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    agent->initMove(c.seconds);
    EXPECT_EQ(c.cycles, agent->moveCyclesLeft);
    // One cycle behind the current one, so that move() may step in the very cycle that starts the
    // pose.
    EXPECT_EQ(69, agent->lastMoveCycle);
  }
}

TEST_F(MotionTest, InitMoveClearsTheControllerMemoryOfActiveJointsOnly) {
  agent->LKneePitchCommand(0.5);
  for (jointsFlag& command : agent->jointCommands) command.prevError = command.errorIntegral = 3;
  agent->initMove(0.2);
  EXPECT_EQ(0, agent->jointCommands[19].prevError);
  EXPECT_EQ(0, agent->jointCommands[19].errorIntegral);
  EXPECT_EQ(3, agent->jointCommands[18].prevError);
  EXPECT_EQ(3, agent->jointCommands[18].errorIntegral);
}

TEST_F(MotionTest, KeyframeFileSetsTargetsUntilMove) {
  // REM is unknown but still takes its 5, so the pairs after it stay aligned.
  writeFile("kickL1.txt", "LKP 0.5 REM 5\n\tRSP -0.2 LKP 0.25\nMOVE 0.1 LHP 0.7\n");
  world->cycle = 300;
  EXPECT_TRUE(agent->loadMoveFromFile("kickL1.txt"));
  EXPECT_TRUE(agent->jointCommands[19].active);
  EXPECT_EQ(-0.25, agent->jointCommands[19].target);  // the last value wins
  EXPECT_EQ(0.2, agent->jointCommands[2].target);
  EXPECT_FALSE(agent->jointCommands[18].active);  // after MOVE: never read
  EXPECT_EQ(1, agent->unknownMotionKeys);  // REM
  EXPECT_EQ(5, agent->moveCyclesLeft);
  EXPECT_EQ(299, agent->lastMoveCycle);
  EXPECT_EQ(300, agent->keyframeLoadCycle);
  EXPECT_FALSE(agent->moveFile.is_open());
}

TEST_F(MotionTest, KeyframeDurationBeyondTheNumbersStillStartsAPose) {
  // The stream reads 1e400 as the largest double, and fails after it.
  writeFile("long.txt", "LKP 0.5 MOVE 1e400");
  // The end key is acted on although its value failed the stream, so MOVE still starts a pose,
  // with its cycles cut to the largest int.
  agent->loadMoveFromFile("long.txt");
  EXPECT_EQ(std::numeric_limits<int>::max(), agent->moveCyclesLeft);
  EXPECT_TRUE(agent->jointCommands[19].active);
}

TEST_F(MotionTest, KeyframeFileWithoutMoveStartsNoPose) {
  writeFile("pose.txt", "RKP 0.3 LAR 1e-1");
  world->cycle = 40;
  agent->moveCyclesLeft = 7;
  agent->loadMoveFromFile("pose.txt");
  EXPECT_TRUE(agent->jointCommands[13].active);
  EXPECT_EQ(-0.3, agent->jointCommands[13].target);
  EXPECT_EQ(0.1, agent->jointCommands[21].target);
  EXPECT_EQ(7, agent->moveCyclesLeft);
  EXPECT_EQ(40, agent->keyframeLoadCycle);
}

TEST_F(MotionTest, ValueThatIsNoNumberCountsAsZeroAndEndsTheFile) {
  writeFile("bad.txt", "LHR 0.4 RHR abc LHR 0.9 MOVE 1");
  agent->moveCyclesLeft = 7;
  // RHR takes 0 for abc, and the failed stream ends the loop, so neither the second LHR nor MOVE
  // is read.
  agent->loadMoveFromFile("bad.txt");
  EXPECT_EQ(0.4, agent->jointCommands[17].target);
  EXPECT_TRUE(agent->jointCommands[11].active);
  EXPECT_EQ(0.0, agent->jointCommands[11].target);
  EXPECT_EQ(7, agent->moveCyclesLeft);
}

// Values read exactly as a stream's ">>" into a double reads them: the knee
// target, the keys without meaning (the rest of a word a number did not fill
// is read as the next key) and the pose's cycles agree with the library's own
// reading of the same text.
TEST_F(MotionTest, ValuesReadAsTheStreamReadsThem) {
  // In the first text the number stops at 0.5 and XYZ becomes the next key. Its value, MOVE, is no
  // number, so reading ends with one unknown key and no pose.
  const char* const kTexts[] = {
      "LKP 0.5XYZ MOVE 1",  "LKP 0x1A MOVE 1",    "LKP 1e MOVE 1",      "LKP +.5 MOVE 1",
      "LKP 007.25 MOVE 1",  "LKP -0 MOVE 1",      "LKP 1e+5x MOVE 1",   "LKP . MOVE 1",
      "LKP 1.2.3 MOVE 1",   "LKP -1e400 MOVE 1",  "LKP 2E-3 MOVE 0.06", "LKP 00.5e1 MOVE 1",
      "LKP 1e-400 MOVE 1",  "LKP 12abc MOVE 1",   "LKP -- MOVE 1",      "LKP 5e-x MOVE 1",
      "LKP 0.25 MOVE 0.1x", "LKP 0.75 MOVE",      "LKP 3 MOVE 1e3e",    "LKP 1E5E MOVE 1",
      "LKP 1e-310 MOVE 1",  "LKP 0.1000000000000000055511151231257827 MOVE 0.3",
      "LKP -0.0199999999999999999 MOVE 2.675e-1",
  };
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    writeFile("values.txt", text);
    // 99 and -7 match the -99 and -7 the reference reading starts from, so a value neither side
    // sets still compares equal.
    agent->jointCommands[19].target = 99;
    agent->unknownMotionKeys = 0;
    agent->moveCyclesLeft = -7;
    agent->loadMoveFromFile("values.txt");

    std::istringstream in(text);
    std::string key;
    double knee = -99;
    int unknown = 0;
    int cycles = -7;
    while (in >> key) {
      double value = 0;
      in >> value;
      if (key == "MOVE") {
        // A separate agent converts the duration, so the comparison concerns the number read and
        // not initMove's rounding.
        BasicAgent reference;
        reference.initMove(value);
        cycles = reference.moveCyclesLeft;
        break;
      }
      if (key == "LKP") {
        knee = value;
      } else {
        ++unknown;
      }
    }
    EXPECT_EQ(-knee, agent->jointCommands[19].target);
    EXPECT_EQ(unknown, agent->unknownMotionKeys);
    EXPECT_EQ(cycles, agent->moveCyclesLeft);
  }
}

TEST_F(MotionTest, FileNamesFirstCharacterChoosesTheGains) {
  struct Case {
    const char* name;
    double kP, kI, kD;
  };
  // The first character alone decides, and its case counts: bx is treated like back3, but Front2
  // is not treated like front2.
  const Case cases[] = {
      {"front2.txt", 1.53, 0.002, 0.0098},
      {"back3.txt", 1.53, 0.002, 0.0098},
      {"bx.txt", 1.53, 0.002, 0.0098},
      {"kickL1.txt", 1.0, 0.0, 0.0},
      {"Front2.txt", 1.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    agent->kP = agent->kI = agent->kD = 7;
    agent->loadMoveFromFile(c.name);  // missing files: the gains are set all the same
    EXPECT_EQ(c.kP, agent->kP);
    EXPECT_EQ(c.kI, agent->kI);
    EXPECT_EQ(c.kD, agent->kD);
  }
}

TEST_F(MotionTest, KeyframeLoadWhileAnActionFilePlaysIsReported) {
  writeFile("walkloop1.txt", "");
  agent->actionFile.open("walkloop1.txt");
  agent->actionFileName = "walkloop1";
  EXPECT_EQ("loadmovefromFile1 says: myACtionFile is open: walkloop1\n",
            printedBy([this] { agent->loadMoveFromFile("kickR1.txt"); }));
  agent->actionFile.close();
  EXPECT_EQ("", printedBy([this] { agent->loadMoveFromFile("kickR1.txt"); }));
}

TEST_F(MotionTest, StepSendsTheControllerSpeeds) {
  link();
  agent->LHipRollCommand(0.2);
  world->cycle = 60;
  agent->initMove(0.2);
  // Ten cycles remain, so the error is 0.2 / 10 = 0.02 rad, and with a proportional gain of 1 the
  // speed is 0.02 / 0.02 = 1.
  EXPECT_EQ(std::vector<std::string>{filled("(lle2 1)")}, sentBy([this] { agent->move(); }));
  EXPECT_EQ(9, agent->moveCyclesLeft);
  EXPECT_EQ(60, agent->lastMoveCycle);
  EXPECT_DOUBLE_EQ(0.02, agent->jointCommands[17].setpoint);

  // Get-up gains; the perceived angle stays 0, so the error grows.
  agent->kP = 1.53;
  agent->kI = 0.002;
  agent->kD = 0.0098;
  // Starting again clears the controller memory and lets move() step a second time in cycle 60.
  // The terms 1.53 * 0.02 + 0.002 * 0.0004 + 0.0098 * 0.02 / 0.02 add up to 0.0404008, and divided
  // by 0.02 that is 2.02004.
  agent->initMove(0.2);
  EXPECT_EQ(std::vector<std::string>{filled("(lle2 2.02004)")}, sentBy([this] { agent->move(); }));
  world->cycle = 61;
  // Nine cycles remain, so the error is 0.2 / 9 = 0.02222. The derivative term shrinks because it
  // sees just the change from 0.02, and the sum 0.0350906 / 0.02 gives 1.75453.
  EXPECT_EQ(std::vector<std::string>{filled("(lle2 1.75453)")}, sentBy([this] { agent->move(); }));
}

TEST_F(MotionTest, StepStartsFromThePerceivedAngleInDegrees) {
  link();
  agent->findJoint("llj4")->angle = -5;  // the knee bent by 5 degrees
  agent->LKneePitchCommand(-0.2);        // target 0.2 rad in the perceptor's sense
  agent->RShoulderRollCommand(0);
  // Over four cycles the knee's error is (0.2 + 0.0872665) / 4 = 0.0718166 rad, and divided by
  // 0.02 that is 3.59083. The shoulder is already at its target but still sends a 0, ahead of the
  // knee because entries go out in command table order.
  agent->initMove(0.08);
  EXPECT_EQ(std::vector<std::string>{filled("(rae2 0)(lle4 3.59083)")},
            sentBy([this] { agent->move(); }));
}

TEST_F(MotionTest, OneStepPerCycleAndIdleSendsTheFill) {
  link();
  agent->RHipRollCommand(0.1);
  world->cycle = 80;
  agent->initMove(0.04);
  EXPECT_EQ(1u, sentBy([this] { agent->move(); agent->move(); }).size());
  EXPECT_EQ(1, agent->moveCyclesLeft);
  EXPECT_TRUE(agent->jointCommands[11].active);

  world->cycle = 81;
  EXPECT_EQ(1u, sentBy([this] { agent->move(); }).size());
  EXPECT_EQ(0, agent->moveCyclesLeft);
  for (const jointsFlag& command : agent->jointCommands) EXPECT_FALSE(command.active);

  // Idle: the fill every cycle, even twice in one cycle.
  world->cycle = 82;
  EXPECT_EQ((std::vector<std::string>{kFill, kFill}),
            sentBy([this] { agent->move(); agent->move(); }));
  // Idle calls return before the cycle is recorded, which is why both of them got through.
  EXPECT_EQ(81, agent->lastMoveCycle);
}

TEST_F(MotionTest, PoseOfZeroCyclesPlaysNothing) {
  link();
  writeFile("short.txt", "LKP 0.5 MOVE 0.01");
  agent->loadMoveFromFile("short.txt");
  EXPECT_EQ(std::vector<std::string>{kFill}, sentBy([this] { agent->move(); }));
  // 0.01 s is cut to 0 cycles. The flags are cleared after a pose's last step, and there was none,
  // so the knee stays pending for the next pose.
  EXPECT_TRUE(agent->jointCommands[19].active);
}

// The goalkeeper, upright and after kick-off: the body cycle only reads action
// frames and steps the motion.
class ActionFileTest : public BodyTest {
 protected:
  void SetUp() override {
    BodyTest::SetUp();
    world->playMode = "PlayOn";
    agent->unum = 1;
    // LHP is no action key, and the number after move is ignored: each frame lasts 0.04 s, which
    // is two cycles.
    writeFile("walkloop1.txt",
              "LKneePitchCommand 0.4 LHP 9 RAnkleRollCommand -0.1 move 0\n"
              "LKneePitchCommand 0.2 move 1\n");
    agent->actionFile.open("walkloop1.txt");
    agent->actionFileName = "walkloop1";
    agent->actionFileActive = true;
  }
};

TEST_F(ActionFileTest, FramesPlayOnOddCyclesAndTheEndClosesTheFile) {
  link();
  std::string printed = printedBy([this] {
    EXPECT_EQ(std::vector<std::string>{kFill}, bodyCycle(30));
    // Over two cycles the knee's error is -0.4 / 2 = -0.2, so its speed is (0.14 * -0.2 + 0.5 *
    // -0.004) / 0.02 = -1.5. The ankle, with an error of -0.05, gets -0.375.
    EXPECT_EQ(std::vector<std::string>{filled("(rle6 -0.375)(lle4 -1.5)")}, bodyCycle(31));
    EXPECT_EQ(0.14, agent->kP);
    EXPECT_EQ(0.5, agent->kI);
    EXPECT_EQ(0.0, agent->kD);
    EXPECT_EQ(1u, bodyCycle(32).size());
    EXPECT_EQ(-0.4, agent->jointCommands[19].target);
    bodyCycle(33);
    EXPECT_EQ(-0.2, agent->jointCommands[19].target);
    // The end is noticed by the read after the last frame, here in cycle 35.
    EXPECT_TRUE(agent->actionFileActive);
    bodyCycle(34);
    bodyCycle(35);
  });
  EXPECT_EQ("walkloop1  Clooooooooooooooooooooooooooooooosed\n", printed);
  EXPECT_FALSE(agent->actionFileActive);
  EXPECT_EQ(1, agent->unknownMotionKeys);  // LHP is a keyframe key
  EXPECT_FALSE(agent->actionFile.is_open());
}

TEST_F(ActionFileTest, FramesWaitForKeyframesKicksAndFalls) {
  struct Case {
    const char* what;
    int cycle;
    int keyframeLoadCycle;
    int slowKick;
    int fallState;
  };
  // The first two cases fall one cycle short of the 30-cycle pause. In the other two the pause is
  // over, and the kick or the fall alone holds the frame back.
  const Case cases[] = {
      {"before cycle 30", 29, 0, 0, 0},
      {"29 cycles after a keyframe", 229, 200, 0, 0},
      {"a kick runs", 301, 200, 1, 0},
      {"lying", 301, 200, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world->cycle = c.cycle;
    agent->keyframeLoadCycle = c.keyframeLoadCycle;
    agent->slowKick = c.slowKick;
    agent->fallState = c.fallState;
    agent->loadMoveFromFile();
    EXPECT_FALSE(agent->jointCommands[19].active);
  }
  world->cycle = 230;
  agent->keyframeLoadCycle = 200;
  agent->slowKick = agent->fallState = 0;
  agent->loadMoveFromFile();
  EXPECT_EQ(-0.4, agent->jointCommands[19].target);  // the first frame was kept
}

TEST_F(ActionFileTest, UnopenedFileEndsAtOnce) {
  agent->actionFile.close();
  world->cycle = 31;
  // A closed stream yields no key, so the call takes the same path as at the end of a file, with
  // the same message.
  EXPECT_EQ("walkloop1  Clooooooooooooooooooooooooooooooosed\n",
            printedBy([this] { agent->loadMoveFromFile(); }));
  EXPECT_FALSE(agent->actionFileActive);
}

}  // namespace
