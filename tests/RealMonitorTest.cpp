// The monitor's ground truth against a running real server: what the monitor
// places is read back where it was put.
#include <gtest/gtest.h>

#include "monitor/MonitorClient.h"
#include "monitor/MonitorCommands.h"
#include "monitor/MonitorScene.h"
#include "realserver/RealServer.h"
#include "tests/support/TestAddress.h"

namespace {

const int kMaxCycles = 1500;

/// A bare agent: it creates a robot body, registers it and then only steps the
/// lock-step server, so nothing but the monitor moves the robot.
class RealMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (RealServer::find(why).empty()) GTEST_SKIP() << "real server tests skipped: " << why;
    const std::string address = server.claimAddress(kTestAddressBlock, 1, 254);
    ASSERT_TRUE(server.start(address, true)) << server.error;
    ASSERT_TRUE(monitor.connect(address, 3200)) << monitor.error;
    ASSERT_TRUE(agent.connect(address, 3100)) << agent.error;
    ASSERT_TRUE(agent.send("(scene rsg/agent/nao/nao.rsg)"));
    ASSERT_TRUE(step());
    ASSERT_TRUE(agent.send("(init (unum 3)(teamname Karvenlo))"));
  }

  /// One simulation cycle, then whatever the monitor has sent meanwhile.
  bool step() {
    std::string message;
    if (!agent.receive(message, 10000) || !agent.send("(syn)")) return false;
    while (monitor.receive(message, 0)) {
      scene.read(message);
      if (scene.needsFullScene) monitor.send(MonitorCommands::fullStateRequest());
    }
    return monitor.isOpen();
  }

  /// Steps until `done` holds; false after kMaxCycles.
  template <typename Condition>
  bool stepUntil(Condition done) {
    for (int cycle = 0; cycle < kMaxCycles; ++cycle) {
      if (!step()) return false;
      if (done()) return true;
    }
    return false;
  }

  RealServer server;
  MonitorClient monitor, agent;
  MonitorScene scene;
};

TEST_F(RealMonitorTest, PlacedRobotAndBallAreReadBackWhereTheyWerePut) {
  ASSERT_TRUE(stepUntil([&] { return scene.findRobot(3, true) != nullptr; }));
  struct Place {
    VecPosition pos;
    double heading;
  } places[] = {{VecPosition(-2, 1, 0.4), 90}, {VecPosition(3.5, -2, 0.4), -150}, {VecPosition(-4, 0, 0.4), 0}};
  for (const Place& place : places) {
    ASSERT_TRUE(monitor.send(MonitorCommands::agentMove(3, true, place.pos, place.heading)));
    auto near = [&] {
      const RobotPose* robot = scene.findRobot(3, true);
      return robot && robot->torso.pos.getDistanceTo(place.pos) < 0.1;
    };
    ASSERT_TRUE(stepUntil(near)) << "robot not seen at " << place.pos.getX() << "," << place.pos.getY();
    const RobotPose* robot = scene.findRobot(3, true);
    EXPECT_NEAR(VecPosition::normalizeAngle(robot->torso.heading - place.heading), 0, 3);
    EXPECT_GT(robot->torso.uprightness, 0.95);
  }
  // Before the kick-off the referee holds the ball on the centre spot.
  ASSERT_TRUE(monitor.send(MonitorCommands::kickOff(true)));
  ASSERT_TRUE(stepUntil([&] { return scene.playModeName == "KickOff_Left"; }));
  VecPosition ball(2, -3, 0.042);
  ASSERT_TRUE(monitor.send(MonitorCommands::ballPlacement(ball, VecPosition(0, 0, 0))));
  ASSERT_TRUE(stepUntil([&] { return scene.ballKnown && scene.ball.getDistanceTo(ball) < 0.02; }));
}

}  // namespace
