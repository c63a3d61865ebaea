/*
 * Checks the monitor side of the practice server: the scene text FieldMonitor::write produces, the
 * orders FieldMonitor::readOrders accepts, and both at work through a running server. The text
 * tests build a Game and Robots by hand and need no network. The fixture tests send orders on the
 * monitor's link and then run cycles with step(), while the player answers with (syn) because the
 * server is in lock-step. Effects are looked for in the server's own state and in the scenes the
 * monitor gets back.
 */
#include "field/FieldMonitor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "field/FieldServer.h"
#include "field/Game.h"
#include "field/Robot.h"
#include "field/TestClient.h"
#include "tests/support/TestAddress.h"
#include "monitor/MonitorScene.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The numbers of the "(nd TRF (SLT ...)" that ends where `end` is, with where
// it starts; empty when no such node ends there.
std::string transformEndingAt(const std::string& text, size_t end, size_t* start) {
  // The end index is one past the node's closing parenthesis. The head holds no closing
  // parenthesis itself, so a match starts early enough that the length taken below cannot go
  // negative.
  const std::string head = "(nd TRF (SLT ";
  if (end == 0 || text[end - 1] != ')') return "";
  const size_t at = text.rfind(head, end - 1);
  if (at == std::string::npos) return "";
  const std::string numbers = text.substr(at + head.size(), end - 1 - at - head.size());
  // A parenthesis among the numbers means the last head found belongs to a node that closed
  // earlier, not to one ending here.
  if (numbers.find_first_of("()") != std::string::npos) return "";
  *start = at;
  return numbers;
}

TEST(FieldMonitor, WritesTheBallAndEachRobotsTorsoAsTheRealServerNestsThem) {
  Game game(0);
  game.setPlayMode("PlayOn");
  // The goal changes the play mode as well as the score, so the text below has play_mode 13 and
  // not PlayOn's 3. The number is the mode's place in the play_modes list, counted from 0.
  game.scoreGoal(true);
  Robot r;
  r.team = "Karvenlo";
  r.unum = 3;
  r.side = Side::Left;
  r.initialised = true;
  r.place(-2, 1, 90);
  Robot other = r;
  other.side = Side::Right;
  other.unum = 1;
  Robot waiting;  // not registered yet: not shown
  std::string teams[2] = {"Karvenlo", ""};
  std::string out;
  FieldMonitor::write(game, teams, {&r, &other, &waiting}, VecPosition(1, 2, 0.042), out);
  EXPECT_EQ(0u, out.find("((FieldLength 18)(FieldWidth 12)")) << out;
  EXPECT_TRUE(contains(out, "(play_modes BeforeKickOff KickOff_Left KickOff_Right PlayOn "));
  EXPECT_TRUE(contains(out, "(score_left 1)(score_right 0)(play_mode 13)(team_left Karvenlo))(RSG 0 1)(("))
      << out;
  EXPECT_TRUE(contains(out, "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 1 2 0.042 1)(nd StaticMesh "
                            "(setVisible 1) (load models/soccerball.obj)"));
  // Facing +y: the torso's right axis is +x, its forward axis +y, up +z.
  const std::string mesh =
      "(nd StaticMesh (setVisible 1) (load models/naobody0.obj) (sSc 0.1 0.1 0.1)"
      "(resetMaterials matLeft matNum3 naowhite))))(nd TRF";
  // The mesh sits in two nested transforms: its own ends where the mesh text starts, and the
  // torso's ends where that inner one starts. Searching backwards twice therefore gives the
  // torso's matrix.
  const size_t meshAt = out.find(mesh);
  ASSERT_NE(std::string::npos, meshAt) << out;
  size_t innerAt = 0, outerAt = 0;
  ASSERT_FALSE(transformEndingAt(out, meshAt, &innerAt).empty()) << out;
  const std::string torso = transformEndingAt(out, innerAt, &outerAt);
  ASSERT_FALSE(torso.empty()) << out;
  double v[16];
  std::istringstream in(torso);
  for (double& x : v) in >> x;
  // The matrix is written column by column: counted from 0, numbers 4 to 6 are the forward axis
  // and 12 to 14 the position. For a heading of 90 the forward axis is (0, 1, 0), and atan2(1, 0)
  // is 90 degrees.
  EXPECT_NEAR(90, std::atan2(v[5], v[4]) * 180 / M_PI, 1e-6) << "heading as beams count";
  EXPECT_NEAR(-2, v[12], 1e-9);
  EXPECT_NEAR(0.385, v[14], 1e-9);
  EXPECT_FALSE(contains(out, "matNum0"));
  // Four parentheses close the materials, the mesh and the two transforms, as after the first
  // robot; the fifth closes the scene.
  EXPECT_TRUE(contains(out, "(resetMaterials matRight matNum1 naowhite)))))")) << "the last node ends the scene";
  EXPECT_EQ(std::count(out.begin(), out.end(), '('), std::count(out.begin(), out.end(), ')'));
}

// The project's reader of the real server's monitor takes these scenes too.
TEST(FieldMonitor, TheRealServersMonitorReaderReadsTheScene) {
  Game game(0);
  game.setPlayMode("PlayOn");
  Robot standing, lying;
  standing.team = "Karvenlo";
  standing.unum = 3;
  standing.side = Side::Left;
  standing.initialised = true;
  standing.place(-2, 1, 37);
  lying = standing;
  lying.team = "Other";
  lying.unum = 1;
  lying.side = Side::Right;
  lying.place(4, -1, 180);
  lying.lay(Posture::Back);
  std::string teams[2] = {"Karvenlo", "Other"}, out;
  FieldMonitor::write(game, teams, {&standing, &lying}, VecPosition(1, 2, 0.042), out);
  MonitorScene scene;
  ASSERT_TRUE(scene.read(out)) << out;
  EXPECT_FALSE(scene.needsFullScene);
  EXPECT_EQ("PlayOn", scene.playModeName);
  EXPECT_EQ("Other", scene.teamRight);
  ASSERT_TRUE(scene.ballKnown);
  EXPECT_DOUBLE_EQ(2, scene.ball.y);
  const RobotPose* three = scene.findRobot(3, true);
  ASSERT_NE(nullptr, three);
  EXPECT_NEAR(37, three->torso.heading, 1e-4) << "six digits a number";
  EXPECT_NEAR(0.385, three->torso.pos.z, 1e-9);
  EXPECT_NEAR(1, three->torso.uprightness, 1e-9);
  const RobotPose* one = scene.findRobot(1, false);
  ASSERT_NE(nullptr, one);
  EXPECT_NEAR(0, one->torso.uprightness, 1e-9) << "lying";
}

TEST(FieldMonitor, ReadsTheCommandsOfAMonitor) {
  using Order = FieldMonitor::Order;
  std::vector<Order> orders;
  ASSERT_TRUE(FieldMonitor::readOrders(
      "(ball (pos 1 2 0.042) (vel 3 0 0))(agent (unum 3) (team Left) (move 1 2 0.4 -90))"
      "(agent (unum 4) (team Right) (pos 1 2 0.5))(playMode PlayOn)(kickOff Right)(reqfullstate)"
      "(dropBall)(push (unum 5) (team Right) (vel 0.1 -0.5 0))",
      orders));
  // Eight entries for eight commands: one that is not known still takes its place in the list, so
  // the indexes below follow the text.
  ASSERT_EQ(8u, orders.size());
  EXPECT_EQ(Order::Ball, orders[0].kind);
  EXPECT_TRUE(orders[0].hasPos && orders[0].hasVel);
  EXPECT_DOUBLE_EQ(3, orders[0].vel.x);
  EXPECT_EQ(Order::AgentMove, orders[1].kind);
  EXPECT_EQ(3, orders[1].unum);
  EXPECT_TRUE(orders[1].leftTeam);
  EXPECT_DOUBLE_EQ(-90, orders[1].turn);
  EXPECT_EQ(Order::AgentPosition, orders[2].kind);
  EXPECT_FALSE(orders[2].leftTeam);
  EXPECT_DOUBLE_EQ(0.5, orders[2].pos.z);
  EXPECT_EQ(Order::PlayMode, orders[3].kind);
  EXPECT_EQ("PlayOn", orders[3].name);
  EXPECT_EQ(Order::KickOff, orders[4].kind);
  EXPECT_FALSE(orders[4].leftTeam);
  EXPECT_EQ(Order::FullState, orders[5].kind);
  EXPECT_EQ(Order::Unknown, orders[6].kind) << "taken and ignored";
  EXPECT_EQ(Order::Push, orders[7].kind);
  EXPECT_EQ(5, orders[7].unum);
  EXPECT_FALSE(orders[7].leftTeam);
  EXPECT_DOUBLE_EQ(-0.5, orders[7].vel.y);
  // What is wrong in turn: a push without velocity, a letter for a number, an unknown mode, a ball
  // with neither position nor velocity, a position of two numbers, an unknown side twice, and a
  // parenthesis left open.
  for (const char* bad : {"(push (unum 2) (team Left))", "(push (unum 2) (team Left) (vel 0 x 0))",
                          "(playMode Nonsense)", "(ball)", "(ball (pos 1 2))",
                          "(agent (unum 3) (team Up) (pos 1 2 3))", "(kickOff Middle)", "(ball"}) {
    EXPECT_FALSE(FieldMonitor::readOrders(bad, orders)) << bad;
  }
}

// A physics server in lock-step on an address of its own, a monitor connected
// to it and one registered robot of the left team, number 2.
class FieldMonitorOnAServer : public ::testing::Test {
 protected:
  static FieldOptions physicsOptions(const std::string& host) {
    FieldOptions o;
    o.host = host;
    o.monitorPort = 3200;
    o.lockStep = true;
    o.physics = true;
    o.noise = false;
    o.kickOffWait = 1000;
    return o;
  }

  void SetUp() override {
    ASSERT_TRUE(server.start());
    monitorClient = std::make_unique<TestClient>(address.address, 3200);
    playerClient = std::make_unique<TestClient>(address.address);
    ASSERT_TRUE(monitorClient->connected());
    playerClient->send("(scene rsg/agent/nao/nao.rsg)");
    playerClient->send("(init (unum 2)(teamname Karvenlo))(syn)");
    ASSERT_TRUE(server.waitForRobots(1, 20));
  }

  const AddressClaim address = claimTestAddress();  // held while the server runs
  // Members are built in the order they are declared, so the address must come before the server
  // whose options use it. They go in reverse: the clients first, then the server, then the claim
  // on the address.
  FieldServer server{physicsOptions(address.address)};
  std::unique_ptr<TestClient> monitorClient;
  std::unique_ptr<TestClient> playerClient;
};

TEST_F(FieldMonitorOnAServer, AMonitorPlacesBallAndRobotAndSetsThePlayMode) {
  TestClient& monitor = *monitorClient;
  TestClient& player = *playerClient;
  std::string scene, message;
  ASSERT_TRUE(monitor.read(scene)) << "a full scene on connecting";
  EXPECT_TRUE(contains(scene, "(play_mode 0)"));
  ASSERT_TRUE(server.step());
  ASSERT_TRUE(player.read(message));
  monitor.send("(ball (pos 2 1 0.042) (vel 1 0 0))(agent (unum 2) (team Left) (move -1 1 0.4 0))"
               "(playMode PlayOn)");
  player.send("(syn)");
  // At 1 m/s the ball covers about 0.02 m in a cycle, so one cycle after the order is enough to
  // pass 2.01.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(server.step());
    ASSERT_TRUE(player.read(message));
    player.send("(syn)");
  }
  EXPECT_EQ("PlayOn", server.game().playMode());
  EXPECT_GT(server.ball.x, 2.01) << "rolling";
  const Robot& r = *server.robots()[0];
  EXPECT_NEAR(-1, r.position.x, 0.01);
  EXPECT_NEAR(90, r.heading, 0.5) << "a turn of 0 faces +y";
  // Scenes sent before the order took effect may still wait on the link with the old mode, so they
  // are read past until one has PlayOn, number 3.
  do {
    ASSERT_TRUE(monitor.read(scene));
  } while (!contains(scene, "(play_mode 3)"));
  EXPECT_TRUE(contains(scene, "matNum2"));
}

// The practice server's own shove: the torso takes the velocity, and the
// monitors are told how many robots were pushed.
TEST_F(FieldMonitorOnAServer, AMonitorPushesARobotOfThePhysicsServer) {
  TestClient& monitor = *monitorClient;
  TestClient& player = *playerClient;
  std::string scene, message;
  ASSERT_TRUE(monitor.read(scene));
  EXPECT_FALSE(contains(scene, "pushes")) << "nothing the real server would not send";
  ASSERT_TRUE(server.step());
  ASSERT_TRUE(player.read(message));
  const double before = server.robots()[0]->torsoCentre().y;
  monitor.send("(push (unum 2) (team Left) (vel 0 0.5 0))");
  player.send("(syn)");
  // Ten cycles are 0.2 s, in which a steady 0.5 m/s would give 0.1 m; the 0.01 asked for leaves
  // room for the feet to hold the robot back.
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(server.step());
    ASSERT_TRUE(player.read(message));
    player.send("(syn)");
  }
  EXPECT_GT(server.robots()[0]->torsoCentre().y - before, 0.01) << "pushed along +y";
  MonitorScene read;
  // One MonitorScene reads the messages in turn. The loop ends at the first push count other than
  // zero or at a scene whose time begins with 1, and the check after it tells the two apart.
  do {
    ASSERT_TRUE(monitor.read(scene));
    ASSERT_TRUE(read.read(scene));
  } while (read.pushes == 0 && !contains(scene, "(time 1"));
  EXPECT_EQ(1, read.pushes);
}

}  // namespace
