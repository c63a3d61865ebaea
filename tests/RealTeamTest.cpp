// Team Karvenlo against the real server in lock-step, through velmark-game's
// RealGame: registration and beams, the kick-off, an attacker at a ball, and
// getting up.
#include <gtest/gtest.h>

#include <filesystem>

#include "field/SvgPicture.h"
#include "field/Summary.h"
#include "game/GameSummary.h"
#include "game/PlayerFigures.h"
#include "game/RealGame.h"
#include "monitor/MonitorCommands.h"
#include "tests/support/TestAddress.h"

namespace {

RealGameOptions lockStepOptions(std::vector<int> unums) {
  RealGameOptions o;
  o.lockStep = true;
  o.unums = unums;
  o.player = VELMARK_BINARY;
  o.motions = VELMARK_MOTIONS_DIR;
  o.logs = std::string(VELMARK_TEST_LOGS) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::filesystem::create_directories(o.logs);
  o.addressPrefix = kTestAddressBlock;
  o.firstAddress = 1;
  o.lastAddress = 254;
  return o;
}

class RealTeamTest : public ::testing::Test {
 protected:
  /// Leaves the ground truth and a picture beside the players' logs.
  static void keepTruth(RealGame& game, const RealGameOptions& o) {
    double from = game.kickOffTime, to = game.record.lastTime;
    game.record.saveCsv(o.logs + "/truth.csv");
    SvgPicture::saveTracks(o.logs + "/tracks.svg", GameSummary::tracks(game.record, from, to),
                           GameSummary::ballPath(game.record, from, to));
  }

  void SetUp() override {
    std::string why;
    if (RealServer::find(why).empty()) GTEST_SKIP() << "real server tests skipped: " << why;
  }

  /// Starts the players, waits for their beams and kicks off.
  void kickOff(RealGame& game) {
    ASSERT_TRUE(game.start()) << game.error;
    ASSERT_TRUE(game.waitForStartPositions()) << game.error;
    ASSERT_TRUE(game.kickOff()) << game.error;
  }

  /// Plays until `done` or `seconds` of play after the kick-off.
  template <typename Condition>
  bool playUntil(RealGame& game, double seconds, Condition done) {
    while (game.playTime() < seconds) {
      if (!game.step(100)) return false;
      if (done()) return true;
    }
    return false;
  }
};

TEST_F(RealTeamTest, SixPlayersRegisterAndAreBeamedToTheirStartPositions) {
  RealGame game(lockStepOptions({1, 2, 3, 4, 5, 6}));
  ASSERT_TRUE(game.start()) << game.error;
  ASSERT_TRUE(game.waitForStartPositions()) << game.error;
  for (int unum = 1; unum <= 6; ++unum) {
    const RobotPose* robot = game.scene.findRobot(unum, true);
    ASSERT_NE(robot, nullptr) << unum;
    EXPECT_NEAR(robot->torso.heading, 0, 5) << unum;
    EXPECT_GT(robot->torso.uprightness, 0.9) << unum;
  }
  EXPECT_EQ(game.scene.teamLeft, "Karvenlo");
}

TEST_F(RealTeamTest, PlayerSixKicksOffAndTheBallMoves) {
  RealGame game(lockStepOptions({1, 2, 3, 4, 5, 6}));
  ASSERT_NO_FATAL_FAILURE(kickOff(game));
  VecPosition centre(0, 0, game.scene.ball.getZ());
  int nearest = 0;
  auto moved = [&] {
    // The kick-off kick moves the ball some centimetres; the referee may put
    // it back there after a second touch by the taker.
    if (game.scene.ball.getDistanceTo(centre) < 0.01) return false;
    double best = 1e9;
    for (const RobotPose& robot : game.scene.robots) {
      double d = robot.torso.pos.getDistanceTo(game.scene.ball);
      if (d < best) best = d, nearest = robot.unum;
    }
    return true;
  };
  ASSERT_TRUE(playUntil(game, 60, moved)) << "the ball still lies on the centre spot";
  EXPECT_EQ(nearest, 6);
}

// The attacker turns, walks about 25 s to the ball, lines up behind it and
// kicks or walks it on: the ball was 0.5 m on after 21-68 s in most lock-step
// runs, after 105-108 s in the slowest (it arrived beside the ball and took
// long to line up), so the test gives it 150 s.
TEST_F(RealTeamTest, AttackerAloneReachesABallTwoMetresAwayAndMovesItTowardsTheGoal) {
  RealGameOptions o = lockStepOptions({6});
  RealGame game(o);
  ASSERT_NO_FATAL_FAILURE(kickOff(game));
  const RobotPose* robot = game.scene.findRobot(6, true);
  ASSERT_NE(robot, nullptr);
  VecPosition ball = robot->torso.pos + VecPosition(1.2, 1.6);
  ball.setZ(0.042);
  ASSERT_TRUE(game.monitor.send(MonitorCommands::playMode("PlayOn")));
  ASSERT_TRUE(game.monitor.send(MonitorCommands::ballPlacement(ball, VecPosition(0, 0, 0))));
  double reachedAt = -1;
  auto done = [&] {
    const RobotPose* r = game.scene.findRobot(6, true);
    VecPosition d = r->torso.pos - game.scene.ball;
    d.setZ(0);
    if (reachedAt < 0 && d.getMagnitude() < 0.35) reachedAt = game.playTime();
    return game.scene.ball.getX() > ball.getX() + 0.5;
  };
  bool pushed = playUntil(game, 150, done);
  keepTruth(game, o);
  EXPECT_GE(reachedAt, 0) << "never came within 0.35 m of the ball";
  EXPECT_TRUE(pushed) << "the ball is at " << game.scene.ball.getX() << ", " << game.scene.ball.getY();
}

}  // namespace

namespace {

TEST_F(RealTeamTest, RobotPutOnItsBackGetsUp) {
  RealGameOptions o = lockStepOptions({4});
  RealGame game(o);
  ASSERT_NO_FATAL_FAILURE(kickOff(game));
  ASSERT_TRUE(game.monitor.send(MonitorCommands::playMode("PlayOn")));
  // The ball shot again and again at its chest from the front pushes it over backwards.
  auto lying = [&] {
    const RobotPose* r = game.scene.findRobot(4, true);
    if (r->torso.uprightness < PlayerFigures::kDown) return true;
    VecPosition chest = r->torso.pos + VecPosition(0.25, 0, 0.05).rotate(r->torso.heading);
    game.monitor.send(MonitorCommands::ballPlacement(chest, VecPosition(-12, 0, 0).rotate(r->torso.heading)));
    return false;
  };
  ASSERT_TRUE(playUntil(game, 10, lying)) << "the robot did not fall";
  double fellAt = game.playTime();
  ASSERT_TRUE(game.monitor.send(MonitorCommands::ballPlacement(VecPosition(6, -4, 0.042), VecPosition(0, 0, 0))));
  auto standing = [&] { return game.scene.findRobot(4, true)->torso.uprightness > PlayerFigures::kUp; };
  bool up = playUntil(game, fellAt + 30, standing);
  keepTruth(game, o);
  EXPECT_TRUE(up) << "still lying " << game.playTime() - fellAt << " s after the fall";
}

}  // namespace
