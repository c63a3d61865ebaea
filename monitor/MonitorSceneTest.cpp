/*
 * Checks the scene reader in two ways: fixture tests replay a recorded session into a scene, and
 * plain tests feed it short hand-written messages. A replay stops at a point found by searching
 * the commands sent during the recording, so tests do not depend on fixed message numbers. Replays
 * start at message 0, a full scene, because change messages only make sense on top of one.
 */
#include "monitor/MonitorScene.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

/// The recorded messages and, keyed by their position, the commands sent.
struct Recording {
  std::vector<std::string> messages;
  // Runs parallel to messages: the same index belongs to both.
  std::vector<std::string> sentBefore;  // the command sent just before each message, or ""
};

// A "#sent " line is held back and stored with the next message line, then cleared so that later
// messages get "". Of several such lines in a row only the last is kept. A file that cannot be
// opened gives an empty recording.
Recording load(const std::string& name) {
  Recording r;
  std::ifstream in("testdata/" + name);
  std::string pending;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#sent ", 0) == 0) {
      pending = line.substr(6);
      continue;
    }
    r.messages.push_back(line);
    r.sentBefore.push_back(pending);
    pending.clear();
  }
  return r;
}

bool isFull(const std::string& message) { return message.find("(RSG 0 1)") != std::string::npos; }

/// Reads messages [0, end) into `scene`, expecting each to be taken.
void readUpTo(MonitorScene& scene, const Recording& r, size_t end) {
  // The end is exclusive, and a failed assertion leaves only this helper, not the calling test.
  // Calling it again on the same scene replays from message 0, whose full scene replaces what was
  // there.
  for (size_t i = 0; i < end; ++i) ASSERT_TRUE(scene.read(r.messages[i])) << "message " << i;
}

// Matches part of the command, so "(ball" finds a placement whatever its coordinates. Gives the
// message count when no command matches.
size_t indexAfter(const Recording& r, const std::string& command) {
  for (size_t i = 0; i < r.messages.size(); ++i) {
    if (r.sentBefore[i].find(command) != std::string::npos) return i;
  }
  return r.messages.size();
}

class MonitorSceneTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a missing or cut recording is
  // reported before a test indexes into it.
  void SetUp() override { rec = load("one-robot.txt"); ASSERT_GT(rec.messages.size(), 200u); }
  Recording rec;
  MonitorScene scene;
};

TEST_F(MonitorSceneTest, EmptyFieldHasTheBallAndNoRobots) {
  EXPECT_TRUE(scene.needsFullScene);
  ASSERT_TRUE(scene.read(rec.messages[0]));
  EXPECT_FALSE(scene.needsFullScene);
  EXPECT_TRUE(scene.ballKnown);
  EXPECT_NEAR(scene.ball.getX(), 0, 1e-6);
  EXPECT_NEAR(scene.ball.getY(), 0, 1e-6);
  EXPECT_NEAR(scene.ball.getZ(), 0.042, 0.001);
  EXPECT_TRUE(scene.robots.empty());
  EXPECT_EQ(scene.playMode, 0);
  EXPECT_EQ(scene.playModeName, "BeforeKickOff");
  // Modes are counted from 0, as "BeforeKickOff" for mode 0 shows.
  EXPECT_EQ(scene.playModeNameOf(14), "Goal_Right");
  EXPECT_EQ(scene.scoreLeft, 0);
  EXPECT_EQ(scene.scoreRight, 0);
}

TEST_F(MonitorSceneTest, JoiningRobotIsFoundOnceRegisteredAndBeamed) {
  size_t kickOff = indexAfter(rec, "kickOff");
  readUpTo(scene, rec, kickOff);
  // The side is part of the search: number 3 exists on the left only.
  EXPECT_EQ(scene.findRobot(3, false), nullptr);
  const RobotPose* robot = scene.findRobot(3, true);
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(scene.robots.size(), 1u);
  EXPECT_EQ(scene.teamLeft, "Karvenlo");
  // Beamed to (-6.15, 0.5) facing +x.
  EXPECT_NEAR(robot->torso.pos.getX(), -6.15, 0.05);
  EXPECT_NEAR(robot->torso.pos.getY(), 0.5, 0.05);
  EXPECT_NEAR(robot->torso.pos.getZ(), 0.37, 0.05);
  EXPECT_NEAR(robot->torso.heading, 0, 3);
  EXPECT_GT(robot->torso.uprightness, 0.95);
}

TEST_F(MonitorSceneTest, KickOffChangesPlayModeAndStartsTheClock) {
  size_t kickOff = indexAfter(rec, "kickOff");
  readUpTo(scene, rec, kickOff);
  EXPECT_EQ(scene.time, 0);
  // Starts over from message 0 and goes on through ten messages from the kick-off command on.
  readUpTo(scene, rec, kickOff + 10);
  EXPECT_EQ(scene.playModeName, "KickOff_Left");
  EXPECT_GT(scene.time, 0);
}

TEST_F(MonitorSceneTest, PlacedBallRollsAlongX) {
  size_t placed = indexAfter(rec, "(ball");
  readUpTo(scene, rec, placed + 3);
  // A copy, since the second replay overwrites scene.ball.
  VecPosition early = scene.ball;
  EXPECT_NEAR(early.getX(), 1, 0.2);
  EXPECT_NEAR(early.getY(), 1, 0.01);
  readUpTo(scene, rec, placed + 25);
  EXPECT_GT(scene.ball.getX(), early.getX() + 0.3);
  EXPECT_NEAR(scene.ball.getY(), 1, 0.05);
}

TEST_F(MonitorSceneTest, MovedRobotStandsWhereItWasPutAndFacesTheGivenWay) {
  // The server's own angle 90 turns the torso to face -x.
  size_t moved = indexAfter(rec, "(agent (unum 3) (team Left) (move -2 1 0.4 90))");
  readUpTo(scene, rec, moved + 3);
  const RobotPose* robot = scene.findRobot(3, true);
  ASSERT_NE(robot, nullptr);
  EXPECT_NEAR(robot->torso.pos.getX(), -2, 0.1);
  EXPECT_NEAR(robot->torso.pos.getY(), 1, 0.1);
  // Comparing the normalized difference keeps the wrap at 180 degrees harmless: a heading of -179
  // gives -359, which is 1 degree off.
  EXPECT_NEAR(VecPosition::normalizeAngle(robot->torso.heading - 180), 0, 5);
}

TEST_F(MonitorSceneTest, ChangesAndFullScenesAgree) {
  size_t full = indexAfter(rec, "reqfullstate");
  ASSERT_TRUE(isFull(rec.messages[full]));
  readUpTo(scene, rec, full);
  MonitorScene fresh;
  ASSERT_TRUE(fresh.read(rec.messages[full]));
  // Both scenes end on the same full message, one after all the messages before it and one with no
  // past, so a difference would mean that earlier state had leaked through.
  ASSERT_TRUE(scene.read(rec.messages[full]));
  const RobotPose* a = scene.findRobot(3, true);
  const RobotPose* b = fresh.findRobot(3, true);
  ASSERT_TRUE(a && b);
  EXPECT_NEAR(a->torso.pos.getDistanceTo(b->torso.pos), 0, 1e-9);
  EXPECT_NEAR(scene.ball.getDistanceTo(fresh.ball), 0, 1e-9);
}

TEST_F(MonitorSceneTest, ChangeAfterRobotJoinedDoesNotFitTheEmptyField) {
  ASSERT_TRUE(scene.read(rec.messages[0]));
  size_t kickOff = indexAfter(rec, "kickOff");
  // The refusal below means something only for a change message, since a full scene would be
  // accepted here.
  ASSERT_FALSE(isFull(rec.messages[kickOff]));
  EXPECT_FALSE(scene.read(rec.messages[kickOff]));
  EXPECT_TRUE(scene.needsFullScene);
  EXPECT_TRUE(scene.robots.empty());
  EXPECT_NEAR(scene.ball.getX(), 0, 1e-6);
  // The game state in front of the scene is still taken.
  EXPECT_EQ(scene.playModeName, "KickOff_Left");
}

TEST_F(MonitorSceneTest, LeavingRobotIsGoneFromTheLastFullScene) {
  readUpTo(scene, rec, rec.messages.size());
  EXPECT_TRUE(scene.robots.empty());
  EXPECT_FALSE(scene.needsFullScene);
}

TEST(MonitorScene, ChangeBeforeAnyFullSceneAsksForOne) {
  MonitorScene scene;
  // There are no nodes to change yet, so the read fails, but the time in front of the scene is
  // still taken.
  EXPECT_FALSE(scene.read("((time 1.5))(RDS 0 1)((nd(nd)))"));
  EXPECT_TRUE(scene.needsFullScene);
  EXPECT_EQ(scene.time, 1.5);
}

TEST(MonitorScene, MalformedMessagesAreRefusedAndChangeNothing) {
  const std::string full =
      "((time 2)(play_mode 3))(RSG 0 1)((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 4 5 0.04 1)"
      "(nd StaticMesh (load models/soccerball.obj))))";
  // The cases cover missing parts, an unknown scene header, a matrix with too few or unreadable
  // numbers, unclosed lists and an unknown node word. The RDS case fits the node tree and would
  // move the ball to (7, 7), so it shows that an unclosed list is noticed before its matrix takes
  // effect.
  const char* const bad[] = {
      "",
      "(",
      "((time 3))",
      "((time 3))(XYZ 0 1)(())",
      "((time 3))(RSG 0 1)((nd TRF (SLT 1 0 0)))",
      "((time 3))(RSG 0 1)((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 x 5 0.04 1)))",
      "((time 3))(RSG 0 1)((nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 nan 5 0.04 1)))",
      "((time 3))(RSG 0 1)((nd TRF (nd StaticMesh)",
      "((time 3))(RDS 0 1)((nd (SLT 1 0 0 0 0 1 0 0 0 0 1 0 7 7 0 1)(nd)) trailing",
      "((time 3))(RSG 0 1)((xy TRF))",
  };
  for (const char* message : bad) {
    // A new scene for each case keeps one message from affecting the next.
    MonitorScene scene;
    ASSERT_TRUE(scene.read(full));
    EXPECT_FALSE(scene.read(message)) << message;
    EXPECT_NEAR(scene.ball.getX(), 4, 1e-9) << message;
    EXPECT_NEAR(scene.ball.getY(), 5, 1e-9) << message;
  }
}

TEST(MonitorScene, AbsurdCountsAndNumbersAreNotTaken) {
  MonitorScene scene;
  scene.read("((score_left 2)(play_mode 3))(RSG 0 1)(("
             "nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)"
             "(nd StaticMesh (load models/naobody0.obj) (resetMaterials matNum99999999999999 matLeft)))))");
  // Converting 1e300 or nan to int is undefined in C++, so such values are expected to be passed
  // over, leaving the earlier 2 and 3 and the default half. The three nested nodes match the tree
  // read above.
  scene.read("((score_left 1e300)(play_mode -99999999999)(half nan))(RDS 0 1)((nd(nd(nd))))");
  EXPECT_EQ(scene.scoreLeft, 2);
  EXPECT_EQ(scene.playMode, 3);
  EXPECT_EQ(scene.half, 1);
  EXPECT_TRUE(scene.robots.empty());
}

TEST(MonitorScene, DeepNestingIsRefused) {
  std::string message = "((time 0))(RSG 0 1)(";
  // Recursion without a limit would go 100000 levels deep here; the test expects a plain false
  // instead.
  for (int i = 0; i < 100000; ++i) message += "(nd TRF ";
  MonitorScene scene;
  EXPECT_FALSE(scene.read(message));
}

TEST(MonitorScene, WorldPoseIsTheProductOfTheLocalMatrices) {
  // A parent moved to (1, 2, 0) and turned 90 degrees about z; the torso 0.5 m
  // along the parent's x, so at (1, 2.5, 0.3) in the world, facing 180 degrees.
  const std::string message =
      "((time 0)(play_modes BeforeKickOff PlayOn)(play_mode 1))(RSG 0 1)("
      "(nd TRF (SLT 0 1 0 0 -1 0 0 0 0 0 1 0 1 2 0 1)"
      "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0.5 0 0.3 1)"
      "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)"
      "(nd StaticMesh (load models/naobody0.obj) (resetMaterials matNum4 matRight naowhite))))))";
  MonitorScene scene;
  ASSERT_TRUE(scene.read(message));
  EXPECT_EQ(scene.playModeName, "PlayOn");
  const RobotPose* robot = scene.findRobot(4, false);
  ASSERT_NE(robot, nullptr);
  // The parent's turn takes (0.5, 0, 0.3) to (0, 0.5, 0.3), and its shift adds (1, 2, 0).
  // Multiplied in the opposite order, the matrices would give (1.5, 2, 0.3).
  EXPECT_NEAR(robot->torso.pos.getX(), 1, 1e-9);
  EXPECT_NEAR(robot->torso.pos.getY(), 2.5, 1e-9);
  EXPECT_NEAR(robot->torso.pos.getZ(), 0.3, 1e-9);
  EXPECT_NEAR(robot->torso.heading, 180, 1e-9);
  EXPECT_NEAR(robot->torso.uprightness, 1, 1e-9);
  EXPECT_NEAR(robot->torso.forwardUp, 0, 1e-9);
  EXPECT_NEAR(robot->torso.rightUp, 0, 1e-9);
  // No node loads the ball mesh.
  EXPECT_FALSE(scene.ballKnown);
}

TEST(MonitorScene, LyingTorsoTellsWhichSideIsUp) {
  // Torso matrices (columns: right, forward, up axes) of a robot facing +x.
  struct Case {
    // The sixteen matrix numbers as they stand in the message, column by column, with the position
    // last.
    const char* slt;
    double forwardUp, rightUp;
  } cases[] = {
      {"0 -1 0 0 0 0 1 0 -1 0 0 0 0 0 0.05 1", 1, 0},   // forward axis up: on the back
      {"0 -1 0 0 0 0 -1 0 1 0 0 0 0 0 0.05 1", -1, 0},  // on the front
      {"0 0 1 0 1 0 0 0 0 1 0 0 0 0 0.05 1", 0, 1},     // right axis up: on the left side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slt);
    MonitorScene scene;
    ASSERT_TRUE(scene.read(std::string("((time 0))(RSG 0 1)((nd TRF (SLT ") + c.slt +
                           ")(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)"
                           "(nd StaticMesh (load models/naobody0.obj) (resetMaterials matNum2 matLeft)))))"));
    const RobotPose* robot = scene.findRobot(2, true);
    ASSERT_NE(robot, nullptr);
    EXPECT_NEAR(robot->torso.uprightness, 0, 1e-9);
    EXPECT_NEAR(robot->torso.forwardUp, c.forwardUp, 1e-9);
    EXPECT_NEAR(robot->torso.rightUp, c.rightUp, 1e-9);
    // In the first two cases the forward axis is vertical and gives no heading, but the right axis
    // (0, -1, 0) still fits a robot facing +x. In the third the right axis is vertical and the
    // forward axis (1, 0, 0) gives 0.
    EXPECT_NEAR(robot->torso.heading, 0, 1e-9);
  }
}

}  // namespace
