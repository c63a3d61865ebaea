/*
 * Calls the agent's turning, walking, side steps and head turn directly and compares the open
 * motion file, the action stack, the joint targets and the printed text with what is expected. The
 * tests write the small motion files they need and end a motion by closing the stream, because no
 * new motion starts while a file plays. The walk depends on shallWalk and the walk phases, which
 * outlive a call, so the order of calls within a test matters. Where no motion file was written,
 * actionFileName is checked instead, since it is set even when the open fails.
 */
#include <limits>
#include <string>

#include "behaviour/BehaviourTestFixture.h"
#include "geometry/Angles.h"

namespace {

// Entries of the command table.
const int kHeadYaw = 0;
// The pose files written here give RER a different value each, 0.2 in initialstate.txt and 0.3 in
// initialstateforwalk.txt, so this entry tells which pose was loaded.
const int kRElbowRoll = 5;
const int kLKneePitch = 19;

const char* const kClosed = "  Clooooooooooooooooooooooooooooooosed\n";

class LocomotionTest : public BehaviourTest {
 protected:
  void SetUp() override {
    BehaviourTest::SetUp();
    world->cycle = 200;
  }

  // What the motion file that is open now was started for; "" when none is.
  std::string playing() const {
    // The name outlives the file, so it counts only while the stream is open.
    return agent->actionFile.is_open() ? agent->actionFileName : std::string();
  }

  // The body's reader reaching the end of the playing file.
  void endMotion() { agent->actionFile.close(); }
};

// Each range of the turn table includes its lower bound and excludes its upper one: 14 starts
// turnL15 and 27 already takes turnL40, while -14 is done and -27 takes turnR15. Errors are
// wrapped first: 90 asked at heading 350 is -260, which becomes 100 and takes turnL60.
TEST_F(LocomotionTest, TurnToDegPicksTheTurnFileForTheHeadingError) {
  const char* const turnFiles[] = {"turnL15.txt", "turnL40.txt", "turnL60.txt",
                                   "turnR15.txt", "turnR40.txt", "turnR60.txt"};
  for (const char* file : turnFiles) writeFile(file, "RHipRollCommand 0.1 move 1\n");
  struct Case {
    double deg;
    double heading;
    const char* started;  // "" when the turn is done
    const char* printed;
  };
  const Case cases[] = {
      {90, 350, "turnL60", ""},
      {0, 20, "turnR15", ""},
      {10, 24, "", "turnToDeg popeed itself\n"},
      {38, 24, "turnL15", ""},
      {24 + 27, 24, "turnL40", ""},
      {74, 24, "turnL60", ""},
      {0, 27, "turnR15", ""},
      {0, 50, "turnR40", ""},
      {0, 50.5, "turnR60", ""},
      {0, 13.9, "", "turnToDeg popeed itself\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.deg - c.heading);
    endMotion();
    clearStack();
    fill(agent, {turnToDeg_state, goBehindBall_state}, agent->ballState);
    agent->myDegree = c.heading;
    std::string printed = printedBy([&] { agent->turnToDeg(c.deg); });
    EXPECT_EQ(c.started, playing());
    if (*c.started != '\0') {
      // The line comes from loading the initial pose, which a one-shot motion does after opening
      // its own file.
      EXPECT_EQ("loadmovefromFile1 says: myACtionFile is open: " + std::string(c.started) + "\n",
                printed);
      // The entry stays on the stack, so the heading is checked again once the turn file is over.
      EXPECT_EQ((States{turnToDeg_state, goBehindBall_state}), stack());
    } else {
      EXPECT_EQ(c.printed, printed);
      EXPECT_EQ(States{goBehindBall_state}, stack());
    }
  }
}

TEST_F(LocomotionTest, TurnToDegWaitsForThePlayingFileAndComplainsWhenNotOnTop) {
  writeFile("walkloop2.txt", "");
  agent->actionFile.open("walkloop2.txt");
  agent->actionFileName = "walkloop2";
  fill(agent, {turnToDeg_state}, agent->ballState);
  EXPECT_EQ("turnToDeg returned fileOpen\n", printedBy([this] { agent->turnToDeg(90); }));
  EXPECT_EQ("walkloop2", agent->actionFileName);
  EXPECT_EQ(States{turnToDeg_state}, stack());

  endMotion();
  clearStack();
  fill(agent, {walk_state}, agent->ballState);
  EXPECT_EQ("eror action not compatible in turn Dest function\n",
            printedBy([this] { agent->turnToDeg(0); }));
  EXPECT_EQ(States{walk_state}, stack());
}

// turnToPos accepts 14 degrees on both sides, while turnToDeg would still turn at exactly +14.
// Azimuth 0 at heading 346 gives -346, wrapped to 14, and needs no turn; 345.9 gives 14.1 and
// does. turnDest is stored either way.
TEST_F(LocomotionTest, TurnToPosTurnsWhenMoreThanFourteenDegreesOff) {
  struct Case {
    VecPosition target;
    double heading;
    bool turns;
    double turnDest;
  };
  const Case cases[] = {
      {VecPosition(1, 0), 346, false, 0},  // exactly 14 degrees to the left
      {VecPosition(1, 0), 345.9, true, 0},
      {VecPosition(1, 0), 14, false, 0},   // exactly 14 to the right
      {VecPosition(0, -1), 0, true, 270},  // an azimuth below 0 counts from 360
      {VecPosition(-1, 0), 170, false, 180},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    clearStack();
    place(0, 0, c.heading);
    EXPECT_EQ(c.turns, agent->turnToPos(c.target));
    EXPECT_DOUBLE_EQ(c.turnDest, agent->turnDest);
    EXPECT_EQ(c.turns ? States{turnToDeg_state} : States{}, stack());
  }
}

// goToPos asks for a turn that is already waiting below it. The two entries expected show that the
// waiting turn moves up and is not pushed a second time.
TEST_F(LocomotionTest, GoToPosBringsAPendingTurnToTheTop) {
  fill(agent, {goToPos_state, turnToDeg_state}, agent->ballState);
  place(0, 0, 90);
  printedBy([this] { agent->doAction(); });
  EXPECT_EQ((States{turnToDeg_state, goToPos_state}), stack());
}

TEST_F(LocomotionTest, TurnToPosPushesNothingTowardsAPointWithoutAHeading) {
  // The step-back point behind a ball on the x axis has no y.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const VecPosition& target : {VecPosition(-1, nan), VecPosition(nan, nan)}) {
    clearStack();
    place(0, 0, 90);
    agent->turnDest = 45;
    EXPECT_FALSE(agent->turnToPos(target));
    EXPECT_EQ(States{}, stack());
    EXPECT_EQ(45, agent->turnDest);
  }
  fill(agent, {goToPos_state}, agent->ballState);
  // The distance is not a number either, so the test against walkdestAccuracy is false and goToPos
  // takes the branch for having arrived.
  agent->goToPos(VecPosition(-1, nan));
  EXPECT_EQ(States{}, stack()) << "the walk to that point ends at once";
}

TEST_F(LocomotionTest, GoToPosWalksUntilCloserThanTheAccuracy) {
  place(0, 0, 0);
  fill(agent, {goToPos_state}, agent->ballState);
  // A distance equal to the accuracy still walks: 0.4 starts a walk here, and 0.39 below counts as
  // arrived.
  EXPECT_EQ("gotoPos function!!!\ngotopos starting walk\n",
            printedBy([this] { agent->goToPos(VecPosition(0.4, 0)); }));
  EXPECT_TRUE(agent->shallWalk);
  EXPECT_EQ((States{walk_state, goToPos_state}), stack());

  // Arrived: the entry pops itself and a walk is pushed to end the walk.
  clearStack();
  // shallWalk is still true from the first part; without it the arrival would push no walk_state.
  fill(agent, {goToPos_state, goBehindBall_state}, agent->ballState);
  EXPECT_EQ("gotoPos function!!!\n", printedBy([this] { agent->goToPos(VecPosition(0.39, 0)); }));
  EXPECT_FALSE(agent->shallWalk);
  EXPECT_EQ((States{walk_state, goBehindBall_state}), stack());

  clearStack();
  fill(agent, {goBehindBall_state}, agent->ballState);
  EXPECT_EQ("gotoPos function!!!\neror action not compatible in goToPos function\n",
            printedBy([this] { agent->goToPos(VecPosition(0.1, 0)); }));
  EXPECT_EQ(States{goBehindBall_state}, stack());

  clearStack();
  EXPECT_EQ("", printedBy([this] { agent->goToPos(VecPosition(-3, 0)); }));
  EXPECT_EQ(States{turnToDeg_state}, stack());
  EXPECT_DOUBLE_EQ(180, agent->turnDest);
}

TEST_F(LocomotionTest, SideStepsNeedMoreThanEightCentimetres) {
  struct Case {
    bool right;
    double distance;
    const char* started;
  };
  const Case cases[] = {
      {false, 0.08, ""}, {false, 0.092, "sideL"}, {true, 0.08, ""}, {true, 0.081, "sideR"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // No side step files are written, so the name is checked and not the open file; clearing it
    // keeps the previous case's name from passing.
    agent->actionFileName = "";
    if (c.right) {
      agent->sideStepRToPos(c.distance);
    } else {
      agent->sideStepLToPos(c.distance);
    }
    EXPECT_EQ(c.started, agent->actionFileName);
  }
}

TEST_F(LocomotionTest, WalkStartsLoopsAndEnds) {
  const char* const walkFiles[] = {"walkstart.txt", "walkloop1.txt", "walkloop2.txt",
                                   "walkloop3.txt", "walkloop4.txt", "walkend.txt"};
  for (const char* file : walkFiles) writeFile(file, "LKneePitchCommand 0.7 move 1\n");
  writeFile("initialstateforwalk.txt", "RER 0.3 MOVE 0.5");
  agent->shallWalk = true;
  // The phase flags drive this order: walkstart clears walkPhase[0], each of the first three loops
  // clears the next flag, and walkloop4 sets all but walkPhase[0] again. That one stays false, so
  // walkloop1 follows walkloop4 and the start is not repeated.
  const char* const phases[] = {"walkstart", "walkloop1", "walkloop2", "walkloop3",
                                "walkloop4", "walkloop1", "walkloop2"};
  for (const char* phase : phases) {
    SCOPED_TRACE(phase);
    EXPECT_EQ("", printedBy([this] { agent->walk(); }));  // no pose loaded while a file is open
    EXPECT_EQ(phase, playing());
    EXPECT_TRUE(agent->walking);
    EXPECT_TRUE(agent->actionFileActive);
    EXPECT_TRUE(agent->actionStack.empty());
    // A step while the file plays waits for it.
    agent->walk();
    EXPECT_EQ(phase, playing());
    EXPECT_EQ(States{walk_state}, stack());
    clearStack();
    endMotion();
  }
  EXPECT_EQ(0.3, agent->jointCommands[kRElbowRoll].target);  // the walk's own initial pose

  // Ending sets the flags again, so a second call with shallWalk false finds no walk to end and
  // opens nothing, and the next real walk begins with walkstart.
  agent->shallWalk = false;
  EXPECT_EQ("!shalwalk is walking\n", printedBy([this] { agent->walk(); }));
  EXPECT_EQ("walkend", playing());
  EXPECT_FALSE(agent->walking);
  endMotion();
  EXPECT_EQ("!shallwalk start cancelled\n", printedBy([this] { agent->walk(); }));
  EXPECT_EQ("", playing());

  agent->shallWalk = true;
  agent->walk();
  EXPECT_EQ("walkstart", playing());
}

// goToPos arrives while a loop file plays: the walk ends when that file is
// over, and does not go on with the next loop file.
TEST_F(LocomotionTest, AWalkAskedToEndWhileAFilePlaysEndsAfterThatFile) {
  for (const char* file : {"walkstart.txt", "walkloop1.txt", "walkend.txt"}) {
    writeFile(file, "LKneePitchCommand 0.7 move 1\n");
  }
  agent->shallWalk = true;
  agent->walk();
  endMotion();
  agent->walk();
  ASSERT_EQ("walkloop1", playing());
  agent->shallWalk = false;  // arrived
  clearStack();
  agent->walk();
  EXPECT_FALSE(agent->shallWalk);
  EXPECT_EQ(States{walk_state}, stack());
  endMotion();
  clearStack();
  EXPECT_EQ("!shalwalk is walking\n", printedBy([this] { agent->walk(); }));
  EXPECT_EQ("walkend", playing());
}

// The first step clears walkPhase[0] even though no walkstart.txt was written. restoreState stops
// the walk but leaves that flag, so the next walk() asks for walkend; had the flag been set again,
// it would print the cancelled line and start no motion.
TEST_F(LocomotionTest, AResetKeepsTheWalkPhaseSoTheNextStepEndsTheWalk) {
  agent->shallWalk = true;
  agent->walk();
  agent->restoreState();
  EXPECT_FALSE(agent->walking);
  EXPECT_EQ("!shalwalk is walking\n", printedBy([this] { agent->walk(); }));
  EXPECT_EQ("walkend", agent->actionFileName);
}

TEST_F(LocomotionTest, AnotherMotionDuringAWalkOpensNeitherFile) {
  writeFile("walkend.txt", "LKneePitchCommand 0.7 move 1\n");
  writeFile("back.txt", "LKneePitchCommand 0.9 move 1\n");
  writeFile("initialstate.txt", "RER 0.2 MOVE 0.5");
  agent->shallWalk = true;
  agent->walking = true;
  // The flags as they stand after walkstart, walkloop1 and walkloop2, so this walk has to be ended
  // with walkend.
  agent->walkPhase[0] = agent->walkPhase[1] = agent->walkPhase[2] = false;
  // The nested call for walkend replaces the name, so the pose loaded for backward reports
  // walkend.
  EXPECT_EQ("!shalwalk is walking\nloadmovefromFile1 says: myACtionFile is open: walkend\n",
            printedBy([this] { agent->doActionFile4("backward"); }));
  EXPECT_FALSE(agent->shallWalk);
  EXPECT_FALSE(agent->walking);
  for (bool phase : agent->walkPhase) EXPECT_TRUE(phase);
  // Opening a stream that is already open sets its fail bit and leaves the first file attached.
  EXPECT_TRUE(agent->actionFile.fail());
  EXPECT_EQ(0.2, agent->jointCommands[kRElbowRoll].target);
  EXPECT_EQ(200, agent->keyframeLoadCycle);

  world->cycle = 231;
  EXPECT_EQ(std::string("walkend") + kClosed, printedBy([this] { agent->loadMoveFromFile(); }));
  EXPECT_FALSE(agent->actionFileActive);
  EXPECT_FALSE(agent->actionFile.is_open());
  EXPECT_EQ(0, agent->jointCommands[kLKneePitch].target);  // no frame of either file
}

TEST_F(LocomotionTest, MotionStartsOnlyWhenNoFileIsPlaying) {
  writeFile("walkloop2.txt", "");
  writeFile("turnL40.txt", "");
  agent->doActionFile4("walkloop2");
  agent->doActionFile4("turnL40");
  EXPECT_EQ("walkloop2", playing());

  endMotion();
  writeFile("initialstate.txt", "RER 0.2 MOVE 0.5");
  EXPECT_EQ("loadmovefromFile1 says: myACtionFile is open: turnL40\n",
            printedBy([this] { agent->doActionFile4("turnL40"); }));
  EXPECT_EQ("turnL40", playing());
  EXPECT_EQ(0.2, agent->jointCommands[kRElbowRoll].target);
}

TEST_F(LocomotionTest, UnknownMotionOpensNothingButEndsAWalk) {
  writeFile("initialstate.txt", "RER 0.2 MOVE 0.5");
  agent->shallWalk = true;
  // Names are matched with their case, so TurnL40 is unknown. The walk had not played walkstart,
  // so it is cancelled and no walkend is started.
  EXPECT_EQ("!shallwalk start cancelled\n", printedBy([this] { agent->doActionFile4("TurnL40"); }));
  EXPECT_EQ("TurnL40", agent->actionFileName);
  EXPECT_TRUE(agent->actionFileActive);
  EXPECT_FALSE(agent->actionFile.is_open());
  EXPECT_FALSE(agent->shallWalk);
  EXPECT_EQ(0, agent->jointCommands[kRElbowRoll].target);  // no initial pose
}

TEST_F(LocomotionTest, WalkDestinationFollowsTheBallOrKeepsAFixedPoint) {
  ballAt(2, 1);
  agent->setwalkDest(world->ballPos);
  ballAt(3, -1);
  EXPECT_EQ(VecPosition(3, -1), agent->walkDest());

  agent->setwalkDest(VecPosition(9, 0));
  ballAt(4, 0);
  EXPECT_EQ(VecPosition(9, 0), agent->walkDest());
  EXPECT_EQ(VecPosition(4, 0), world->ballPos);

  // A point equal to the ball's position follows the ball.
  agent->setwalkDest(VecPosition(4, 0));
  ballAt(5, 0);
  EXPECT_EQ(VecPosition(5, 0), agent->walkDest());
}

TEST_F(LocomotionTest, GoToPosStateWalksToTheWalkDestination) {
  place(0, 0, 0);
  // A point 0.2 m straight ahead needs no turn and is within the accuracy; shallWalk was not set,
  // so the arrival leaves no walk_state behind.
  agent->setwalkDest(VecPosition(0.2, 0));
  fill(agent, {goToPos_state}, agent->ballState);
  EXPECT_EQ("5\ndoAction -> goToPos_state\ngotoPos function!!!\n",
            printedBy([this] { agent->doAction(); }));
  EXPECT_TRUE(agent->actionStack.empty());
}

TEST_F(LocomotionTest, FaceBallTurnsTheHeadByTheBallsAngle) {
  world->vision.ball.theta = 30;
  agent->findJoint("hj1")->angle = 10;
  agent->faceBall();
  // The ball's angle is added to the neck's current one: 30 + 10 = 40 degrees, given to the joint
  // in radians.
  EXPECT_DOUBLE_EQ(Deg2Rad(40), agent->jointCommands[kHeadYaw].target);
  EXPECT_TRUE(agent->jointCommands[kHeadYaw].active);
  EXPECT_EQ(24, agent->moveCyclesLeft);
}

}  // namespace
