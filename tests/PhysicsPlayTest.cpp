// The player's own motions and a team on the practice server with physics, in
// lock-step. The in-process robot plays motion files through the player's
// readers and joint controller; this program runs in the folder of the motion
// files.
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "field/FieldServer.h"
#include "field/Summary.h"
#include "physics/NaoBody.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/PracticeServerTest.h"
#include "world/WorldModel.h"

namespace {

const long kPlayOn = 40;  // the script's kick-off; the robots have beamed by then
const long kSettle = 10;  // cycles the robot stands after its last beam before a trial

class PhysicsPlayTest : public PracticeServerTest {
 protected:
  // A physics server of its own playing `script` (one event a line), player
  // processes for `unums`, and with `inProcess` > 0 one more robot of that
  // number played by this process.
  void start(const std::string& script, const std::vector<int>& unums, int inProcess = 0) {
    writeScript(script);
    if (inProcess > 0) playInProcess(inProcess);
    FieldOptions o;
    o.physics = true;
    o.kickOffWait = 1000;  // the script kicks off
    startServer(o, unums);
  }

  // Runs the server to cycle `last`; the in-process robot runs its body cycle
  // and, from play-on, whatever `drive` asks of it.
  template <typename Drive>
  void runTo(long last, Drive drive) {
    while (server->cycle() < last) {
      ASSERT_TRUE(server->step()) << "cycle " << server->cycle() + 1;
      if (!inProcess_) continue;
      receiveInProcess();
      Agent* agent = Agent::getSingleton();
      if (server->cycle() > kPlayOn + kSettle) drive(*agent);
      agent->basicAgentLoop();
      Connection::getSingleton()->PutMSG("(syn)");
    }
  }
  void runTo(long last) {
    runTo(last, [](Agent&) {});
  }
};

// Plays the motions of `names` one after the other, each when the last has ended.
class MotionList {
 public:
  explicit MotionList(std::vector<std::string> names) : names_(std::move(names)) {}
  void operator()(Agent& agent) {
    if (agent.actionFile.is_open() || next_ >= names_.size()) return;
    agent.doActionFile4(names_[next_++]);
  }
  bool done(const Agent& agent) const { return next_ >= names_.size() && !agent.actionFile.is_open(); }

 private:
  std::vector<std::string> names_;
  size_t next_ = 0;
};

const std::string kKickOff = std::to_string(kPlayOn) + " playmode PlayOn\n";

TEST_F(PhysicsPlayTest, TheWalkFilesCarryTheRobotForward) {
  // Player 4 beams to (-3, 3) facing +x.
  start(kKickOff, {}, 4);
  runTo(kPlayOn);
  VecPosition from = robotOf(4)->position;
  std::vector<std::string> walk = {"walkstart"};
  for (int round = 0; round < 3; ++round) {
    for (const char* loop : {"walkloop1", "walkloop2", "walkloop3", "walkloop4"}) walk.push_back(loop);
  }
  walk.push_back("walkend");
  MotionList motions(walk);
  long end = kPlayOn + 2000;
  runTo(end, [&](Agent& a) { motions(a); });
  ASSERT_TRUE(motions.done(*Agent::getSingleton())) << "the walk ends within 40 s";
  const Robot* robot = robotOf(4);
  VecPosition moved = robot->position - from;
  EXPECT_FALSE(robot->lying());
  // The same walk on the real server (the motion lab, from (-3, 3) facing +x):
  // 1.964 m forward, 0.096 m to the right, 0.4 degrees to the right; the
  // practice server's own lab run 1.963 m, 0.111 m and 0.8 degrees. Started
  // here in a game after the kick-off, the walk's heading, which swings 5
  // degrees within every stride, ends about 6 degrees further right.
  EXPECT_NEAR(1.964, moved.x, 1.964 * 0.15) << "sideways " << moved.y;
  EXPECT_NEAR(-0.096, moved.y, 0.15);
  EXPECT_NEAR(-0.4, robot->heading, 8.0);
  EXPECT_EQ(0, recordOf(4)->falls);
}

TEST_F(PhysicsPlayTest, TheRightKickMovesTheBall) {
  // Player 6 beams to (-0.15, 0.05) facing +x: the ball on the centre spot
  // lies just ahead of its right foot.
  start(kKickOff, {}, 6);
  runTo(kPlayOn);
  VecPosition before = server->ball;
  bool started = false;
  runTo(kPlayOn + 400, [&](Agent& a) {
    if (!started || !a.sequenceFlags[BasicAgent::kSequenceIdle]) a.kickR();
    started = true;
  });
  VecPosition moved = server->ball - before;
  // The foot meets the ball at its edge: here it goes 0.5 m; with the ball 2 mm
  // to either side 1.1 to 1.3 m, and 1.2 m on the real server.
  EXPECT_GT(moved.getMagnitude(), 0.3) << "to " << server->ball.x << ", " << server->ball.y;
  EXPECT_GT(moved.x, 0) << "forward";
  EXPECT_FALSE(robotOf(6)->lying());
}

const long kKnock = 200;

// The player's get-up from the back, started by its own fall detection; each
// test knocks over a player on a server of its own, since ctest runs them at
// once.
class KnockedOntoItsBack : public PhysicsPlayTest {
 protected:
  void knockOver() {
    start(kKickOff + std::to_string(kKnock) + " knock left 1 back\n", {1});
    runTo(kKnock);
  }
};

TEST_F(KnockedOntoItsBack, LiesOnItsBackAndThePlayerNoticesIt) {
  ASSERT_NO_FATAL_FAILURE(knockOver());
  const Robot* robot = robotOf(1);
  EXPECT_TRUE(robot->lying());
  EXPECT_GT(robot->accelerometer().y, 6) << "the player reads more than 6 as on its back";
  runTo(kKnock + 50);
  // Lying still on its back the real server reads about (0, 9.8, 0) when flat.
  VecPosition acc = robot->accelerometer();
  EXPECT_NEAR(9.81, acc.y, 0.3);
  EXPECT_NEAR(0, acc.x, 0.3);
  EXPECT_GT(robot->axes().forward.z, 0.95) << "facing the sky";
  EXPECT_EQ(1, recordOf(1)->falls);
  // A player writing to a file holds its lines until it ends.
  players[0]->signal(SIGINT);
  for (int cycles = 0; server->step(); ++cycles) ASSERT_LT(cycles, 10);
  EXPECT_EQ(0, players[0]->wait());
  EXPECT_EQ(1u, occurrences(players[0]->out(), "bodystate: 1\n"));
}

TEST_F(KnockedOntoItsBack, ThePlayersGetUpStandsItUp) {
  ASSERT_NO_FATAL_FAILURE(knockOver());
  runTo(kKnock + 1000);
  EXPECT_FALSE(robotOf(1)->lying());
  EXPECT_EQ(1, recordOf(1)->getUps);
}

TEST_F(PhysicsPlayTest, ATeamOfSixPlaysAMinuteAndTheSummaryCountsFallsAndGetUps) {
  start("40 playmode KickOff_Left\n90 playmode PlayOn\n"
                       "500 knock left 4 front\n1500 standup left 4\n",
        {1, 2, 3, 4, 5, 6});
  runTo(3000);
  server->finish();
  for (int unum = 1; unum <= 6; ++unum) {
    SCOPED_TRACE(unum);
    const PlayerRecord* r = recordOf(unum);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ("server stopped", r->ended) << "played to the end";
    EXPECT_EQ(3000, r->cycles);
  }
  EXPECT_GE(recordOf(4)->falls, 1);
  EXPECT_GE(recordOf(4)->getUps, 1);
  std::ostringstream out;
  server->report(out);
  std::string summary = out.str();
  EXPECT_NE(std::string::npos, summary.find("walked_m falls get_ups")) << summary;
  EXPECT_NE(std::string::npos, summary.find("score: Karvenlo ")) << summary;
  for (auto& p : players) EXPECT_EQ(1, p->wait()) << "connection to the server lost";
}

}  // namespace
