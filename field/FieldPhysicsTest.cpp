// The practice server with physics, driven cycle by cycle by bare clients.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "field/FieldServer.h"
#include "field/TestClient.h"
#include "tests/support/TestAddress.h"

namespace {

const char* const kScene = "(scene rsg/agent/nao/nao.rsg)";

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class FieldPhysicsTest : public ::testing::Test {
 protected:
  ~FieldPhysicsTest() override {
    for (const std::string& f : files_) std::remove(f.c_str());
  }

  std::string tempFile(const std::string& text) {
    char path[] = "/tmp/velmark-field-physics-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    close(fd);
    files_.push_back(path);
    std::ofstream(path) << text;
    return path;
  }

  // A physics server in lock-step on an address of its own playing `script`, with one
  // registered robot of the left team, number 1, spawned at (-8.2, 5.2).
  void start(const std::string& script, const std::string& truth = "") {
    client.reset();
    server.reset();
    address = claimTestAddress();
    FieldOptions o;
    o.host = address.address;
    o.lockStep = true;
    o.physics = true;
    o.noise = false;
    o.dropAfter = 20;
    o.kickOffWait = 1000;
    o.script = tempFile(script);
    o.truth = truth;
    server.reset(new FieldServer(o));
    ASSERT_TRUE(server->start());
    client = std::make_unique<TestClient>(address.address);
    ASSERT_TRUE(client->connected());
    client->send(kScene);
    client->send("(init (unum 1)(teamname Karvenlo))(syn)");
    ASSERT_TRUE(server->waitForRobots(1, 20));
  }

  // Runs cycles up to `last`, the client answering each with `reply` and
  // "(syn)"; returns the last message it got.
  std::string runTo(long last, const std::string& reply = "") {
    std::string message;
    while (server->cycle() < last) {
      EXPECT_TRUE(server->step());
      EXPECT_TRUE(client->read(message));
      client->send(reply + "(syn)");
    }
    return message;
  }

  const Robot& robot() const { return *server->robots()[0]; }

  AddressClaim address;  // held while the server runs
  std::unique_ptr<FieldServer> server;
  std::unique_ptr<TestClient> client;

 private:
  std::vector<std::string> files_;
};

TEST_F(FieldPhysicsTest, ARobotLeftStandingWithZeroSpeedsStaysUpForTenSeconds) {
  start("");
  // Spawned 1.5 cm above its soles, it drops in free fall: the accelerometer reads 0.
  // What a cycle's step did reaches the player a message later, as on the real server.
  std::string message = runTo(3);
  EXPECT_TRUE(contains(message, "(time (now 0.04))")) << message;
  EXPECT_TRUE(contains(message, "(ACC (n torso) (a -0.00 -0.00 -0.00))")) << message;
  message = runTo(20);
  EXPECT_TRUE(contains(message, "(FRP (n rf) (c ")) << message;
  EXPECT_TRUE(contains(message, "(FRP (n lf) (c ")) << message;
  message = runTo(500);
  EXPECT_FALSE(robot().lying());
  EXPECT_NEAR(0.385, robot().torsoCentre().z, 0.01);
  EXPECT_GT(robot().axes().up.z, 0.999);
  EXPECT_NEAR(-8.2, robot().position.x, 0.01);
  EXPECT_NEAR(5.2, robot().position.y, 0.01);
  EXPECT_TRUE(contains(message, "(ACC (n torso) (a 0.00 0.00 9.81))")) << message;
  EXPECT_TRUE(contains(message, "(GYR (n torso) (rt 0.00 0.00 0.00))")) << message;
  EXPECT_EQ(0, server->records[0].falls);
}

TEST_F(FieldPhysicsTest, ScriptEventsPlaceTheBodies) {
  start("10 move left 1 -2 1 90\n20 knock left 1 right\n60 standup left 1\n");
  runTo(10);
  EXPECT_NEAR(-2, robot().position.x, 1e-6);
  EXPECT_NEAR(90, robot().heading, 1e-6);
  EXPECT_NEAR(0.4, robot().torsoCentre().z, 0.01) << "placed as a beam places it";
  std::string message = runTo(50);
  EXPECT_TRUE(robot().lying());
  EXPECT_LT(robot().torsoCentre().z, 0.15) << "down on the ground, on its shoulder";
  EXPECT_LT(robot().accelerometer().x, -6) << "on its right side: " << message;
  EXPECT_FALSE(contains(message, "(FRP (n lf)")) << "the left foot is in the air";
  runTo(70);
  EXPECT_FALSE(robot().lying());
  EXPECT_EQ(1, server->records[0].falls);
  EXPECT_EQ(1, server->records[0].getUps);
}

TEST_F(FieldPhysicsTest, TheBallIsHeldBeforeTheKickOffAndRollsInPlay) {
  start("5 ball 2 2\n10 playmode PlayOn\n11 ball 1 -1\n");
  runTo(5);
  EXPECT_NEAR(0, server->ball.x, 1e-9) << "on the centre spot before the kick-off";
  runTo(100);
  EXPECT_NEAR(1, server->ball.x, 1e-3);
  EXPECT_NEAR(-1, server->ball.y, 1e-3);
  EXPECT_NEAR(0.04, server->ball.z, 0.002) << "resting on the ground";
}

TEST_F(FieldPhysicsTest, AGoalCountsWhenTheWholeBallIsOverTheLineBetweenThePosts) {
  start("5 playmode PlayOn\n"
        "10 ball 9.04 0.5\n"    // not yet over the line
        "20 ball 9.1 0.5\n"     // a goal for the left team
        "400 ball -9.1 -1.2\n"  // beside the post: out, back onto the line
        "410 ball -9.1 -1.0\n");  // a goal for the right team
  runTo(19);
  EXPECT_EQ("PlayOn", server->game().playMode());
  std::string message = runTo(20);
  EXPECT_EQ("Goal_Left", server->game().playMode());
  message = runTo(21);
  EXPECT_TRUE(contains(message, "(sl 1) (sr 0)")) << message;
  EXPECT_TRUE(contains(message, "(pm Goal_Left)")) << message;
  runTo(171);
  EXPECT_EQ("KickOff_Right", server->game().playMode());
  EXPECT_NEAR(0, server->ball.x, 1e-6) << "back on the centre spot";
  runTo(400);
  EXPECT_EQ("KickOff_Right", server->game().playMode()) << "nobody touched the ball";
  EXPECT_NEAR(-8.958, server->ball.x, 1e-3);
  EXPECT_NEAR(-1.2, server->ball.y, 1e-3);
  runTo(410);
  EXPECT_EQ("Goal_Right", server->game().playMode());
  EXPECT_EQ(1, server->game().scoreLeft());
  EXPECT_EQ(1, server->game().scoreRight());
}

// Lock-step with physics: the same script and the same commands give the same
// game, to the last digit of the ground truth.
TEST_F(FieldPhysicsTest, SameScriptAndCommandsSameGame) {
  const std::string script = "5 playmode PlayOn\n30 ball -8 5.3\n150 knock left 1 back\n";
  std::string truths[2];
  for (int run = 0; run < 2; ++run) {
    truths[run] = tempFile("");
    start(script, truths[run]);
    for (long c = 1; c <= 300; c += 10) {
      double speed = std::sin(c * 0.05) * 3;
      char reply[96];
      std::snprintf(reply, sizeof(reply), "(lle3 %.3f)(rle3 %.3f)(lae1 %.3f)", speed, speed, -speed);
      runTo(c + 9, reply);
    }
    server->finish();
    server.reset();
  }
  std::ifstream a(truths[0]), b(truths[1]);
  std::stringstream ta, tb;
  ta << a.rdbuf();
  tb << b.rdbuf();
  EXPECT_GT(ta.str().size(), 1000u);
  EXPECT_EQ(ta.str(), tb.str());
}

// As on the real server, a kick-off lasts until a robot touches the ball.
TEST_F(FieldPhysicsTest, AKickOffEndsWhenARobotTouchesTheBall) {
  start("10 move left 1 -1 0 0\n"
        "20 playmode KickOff_Left\n"
        "100 ball -0.9 0\n");  // against its feet
  runTo(99);
  EXPECT_EQ("KickOff_Left", server->game().playMode()) << "nobody touched the ball yet";
  runTo(102);
  EXPECT_EQ("PlayOn", server->game().playMode());
}

// Nobody touches it: after 15 s the referee drops the ball and moves the
// robots near it towards their own goal.
TEST_F(FieldPhysicsTest, AnUntouchedKickOffEndsWithADroppedBallAndTheRobotsMovedAway) {
  start("10 move left 1 -1 0.5 0\n"
        "20 playmode KickOff_Right\n");
  runTo(768);
  EXPECT_EQ("KickOff_Right", server->game().playMode());
  EXPECT_NEAR(-1, robot().position.x, 0.05);
  runTo(772);
  EXPECT_EQ("PlayOn", server->game().playMode());
  EXPECT_LE(robot().position.x, -2.2 + 0.05);
  EXPECT_GE(robot().position.x, -4.2 - 0.05);
  EXPECT_NEAR(0.5, robot().position.y, 0.05);
  EXPECT_FALSE(robot().lying()) << "moved, not tipped over";
  runTo(800);
  EXPECT_FALSE(robot().lying());
}

// The left team's robot touches the ball; then the ball goes off the field
// elsewhere than into a goal: the right team gets a set piece. As on the real
// server it waits a second, then the ball is held on its spot with the left
// team kept away, and after 15 s untaken the ball is dropped.
TEST_F(FieldPhysicsTest, ABallOffTheFieldGivesTheOtherTeamASetPiece) {
  const struct {
    const char* name;
    const char* out;  // where the ball is put off the field
    const char* mode;
    double spotX, spotY;
    bool robotCleared;  // the robot stands in the right penalty area
  } cases[] = {
      {"over the side line", "2 6.2", "KickIn_Right", 2, 5.958, false},
      {"over the other team's goal line", "9.3 3", "goal_kick_right", 8, 0, true},
      {"over its own goal line", "-9.3 3", "corner_kick_right", -8.958, 3.483, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    start(std::string("10 move left 1 7.8 0.5 0\n"
                      "15 playmode PlayOn\n"
                      "20 ball 7.9 0.5\n"  // against its feet
                      "40 ball ") + c.out + "\n");
    runTo(41);
    EXPECT_EQ(c.mode, server->game().playMode());
    runTo(100);
    EXPECT_EQ(c.mode, server->game().playMode());
    EXPECT_NEAR(c.spotX, server->ball.x, 0.01);
    EXPECT_NEAR(c.spotY, server->ball.y, 0.01);
    if (c.robotCleared) {
      EXPECT_LE(robot().position.x, 7.2 - 2.2 + 0.05);
      EXPECT_GE(robot().position.x, 7.2 - 4.4 - 0.05);
    } else {
      EXPECT_NEAR(7.8, robot().position.x, 0.05);
    }
    runTo(40 + 751);
    EXPECT_EQ("PlayOn", server->game().playMode()) << "dropped after 15 s";
  }
}

}  // namespace
