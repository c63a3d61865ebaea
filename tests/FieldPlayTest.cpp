// Players against the practice server in lock-step: each cycle starts only
// when every player has answered the last, so these runs are deterministic and
// as fast as the players.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "field/FieldServer.h"
#include "field/Summary.h"
#include "geometry/Angles.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/PracticeServerTest.h"
#include "world/WorldModel.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kField = VELMARK_FIELD_BINARY;
const std::vector<int> kTeam = {1, 2, 3, 4, 5, 6};

// Registration at 10 plus this wait puts the kick-off before cycle 50, where
// the field players start their head scan.
const double kKickOffWait = 0.5;

class FieldPlayTest : public PracticeServerTest {
 protected:
  // Starts the server on `address` and a player process for each number, and
  // waits until the server counts `robots` robots (more than the processes
  // when the test plays one itself).
  void startPlayers(const std::string& address, const std::vector<int>& unums, size_t robots = 0) {
    FieldOptions o;
    o.kickOffWait = kKickOffWait;
    startServer(o, address, unums, robots);
  }
  void startTeam(const std::string& address) { startPlayers(address, kTeam); }

  // Runs the server up to cycle `last`, each cycle followed by the in-process
  // player's pass when there is one.
  void runTo(long last) {
    while (server->cycle() < last) {
      ASSERT_TRUE(server->step()) << "cycle " << server->cycle() + 1;
      if (inProcess_) passInProcess();
    }
  }

  // One pass of the player's main loop on the message of this cycle.
  void passInProcess() {
    receiveInProcess();
    Agent::getSingleton()->agentLoop();
    Connection::getSingleton()->PutMSG("(syn)");
  }
};

TEST_F(FieldPlayTest, PlayersRunInLockStepAndEndWhenTheServerStops) {
  startTeam("127.0.0.172");
  runTo(30);
  server->finish();
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const PlayerRecord& r = server->records[i];
    EXPECT_TRUE(r.robot) << "sent the scene command first";
    EXPECT_EQ(30, r.cycles);
    EXPECT_GE(r.messages, 30) << "at least one (syn) per cycle";
    EXPECT_EQ("server stopped", r.ended);
    EXPECT_EQ(1, players[i]->wait());
    EXPECT_EQ("connection to the server lost\n", players[i]->err());
  }
}

TEST_F(FieldPlayTest, InterruptEndsEachPlayerWithStatusZero) {
  startTeam("127.0.0.173");
  runTo(5);
  for (auto& p : players) p->signal(SIGINT);
  // Each player ends after its pass in progress; the server then runs on
  // until every player has left.
  int cycles = 0;
  while (server->step()) ASSERT_LT(++cycles, 10);
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(0, players[i]->wait());
    EXPECT_EQ("", players[i]->err());
    EXPECT_EQ("closed by the player", server->records[i].ended);
  }
}

TEST_F(FieldPlayTest, PlayersRegisterAtCycleTenAndAreBeamedToTheirStart) {
  startTeam("127.0.0.174");
  runTo(30);
  for (int unum : kTeam) {
    SCOPED_TRACE(unum);
    const PlayerRecord* r = recordOf(unum);
    ASSERT_NE(nullptr, r) << "registered with its number";
    EXPECT_TRUE(r->robot);
    EXPECT_EQ(10, r->initCycle);
    EXPECT_EQ("Karvenlo", r->team);
    EXPECT_EQ(Side::Left, r->side);
    EXPECT_TRUE(Summary::atStartPosition(*r));
    const Robot* robot = robotOf(unum);
    EXPECT_DOUBLE_EQ(r->beamX, robot->position.x) << "the truth is where it beamed to";
    EXPECT_DOUBLE_EQ(r->beamY, robot->position.y);
    EXPECT_DOUBLE_EQ(0, robot->heading);
  }
  EXPECT_EQ("BeforeKickOff", server->game().playMode());
}

TEST_F(FieldPlayTest, FieldPlayersStartTheirHeadScanAtCycleFifty) {
  startTeam("127.0.0.177");
  runTo(50);
  EXPECT_NE("BeforeKickOff", server->game().playMode());
  // A command of the pass of cycle n moves the joints in the server's cycle n + 1.
  for (int unum : kTeam) EXPECT_EQ(0, robotOf(unum)->angle[0]) << unum;
  runTo(51);
  const double firstScanStep = Rad2Deg(1.28026 * 0.02);
  EXPECT_EQ(0, robotOf(1)->angle[0]) << "the goalkeeper does not scan";
  for (int unum = 2; unum <= 6; ++unum) {
    EXPECT_NEAR(firstScanStep, robotOf(unum)->angle[0], 1e-9) << unum;
  }
}

TEST_F(FieldPlayTest, ReportedPositionsMatchTheTruthOnceLocalized) {
  startTeam("127.0.0.178");
  runTo(700);
  // Every player's particle filter starts where it is beamed, so its reports
  // are within 0.05 m of the truth from its first position message on.
  // Player 6 stands with the ball before its right foot and shoots; no
  // position message is said while its kick runs (122 cycles).
  const struct {
    int unum;
    size_t settledFrom;
    size_t reports;
  } kCases[] = {{1, 1, 34}, {2, 1, 34}, {3, 1, 34}, {4, 1, 34}, {5, 1, 34}, {6, 1, 28}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.unum);
    const std::vector<double>& errors = recordOf(c.unum)->reportErrors;
    ASSERT_GE(errors.size(), c.reports) << "a position message every 20 cycles";
    for (size_t k = c.settledFrom - 1; k < errors.size(); ++k) {
      EXPECT_LT(errors[k], 0.05) << "position message " << k + 1 << " of " << errors.size();
    }
  }
}

TEST_F(FieldPlayTest, ATeammatesBallReportIsTheBallAPlayerActsOn) {
  // Player 2 sees the ball from (-6.15, -0.5); player 6 stands with it at its
  // feet and sees it there, the head pitched down.
  playInProcess(2);
  startPlayers("127.0.0.179", {6}, 2);
  runTo(150);
  ASSERT_EQ("PlayOn", server->game().playMode()) << "reports are read in play-on only";
  WorldModel* world = WorldModel::getSingleton();
  const PolarInfo& own = world->ballByMate[1];
  const PolarInfo& fromMate = world->ballByMate[5];
  EXPECT_GT(own.distance, fromMate.distance);
  EXPECT_GT(fromMate.cycle, 100) << "player 6's reports keep coming";
  EXPECT_NEAR(0, fromMate.pos.x, 0.05);
  EXPECT_NEAR(0, fromMate.pos.y, 0.05);
  const VecPosition eye = robotOf(6)->cameraPosition();
  EXPECT_NEAR((eye - server->ball).getMagnitude(), fromMate.distance, 0.01);
  EXPECT_EQ(fromMate.pos.x, world->ballPos.x) << "the body cycle takes the nearest report";
  EXPECT_EQ(fromMate.pos.y, world->ballPos.y);
}

TEST_F(FieldPlayTest, ARobotOnItsBackGetsUpOnTheTimeline) {
  const long kKnock = 60;
  writeScript(std::to_string(kKnock) + " knock left 1 back\n");
  startPlayers("127.0.0.180", {1});
  // The fall is noticed with the tenth lying accelerometer reading.
  const long kNoticed = kKnock + 10;
  // Steps of the get-up from the back, in passes after the one that notices
  // the fall: a first pose at 51, then back2.txt, back3.txt and back4.txt.
  // What a pass sends moves the joints in the server's next cycle; the
  // position message rides in the motion step's message, so no pass stops them.
  const long kStarts[] = {51, 111, 171, 271};
  std::vector<long> starts;
  bool moving = false;
  std::string armsOnly;
  runTo(kKnock);
  for (long cycle = kKnock + 1; cycle <= kNoticed + 502; ++cycle) {
    runTo(cycle);
    const Robot* robot = robotOf(1);
    std::string joints;
    for (int j = 0; j < robot::kJointCount; ++j) {
      if (robot->speed[j] != 0) joints += std::string(robot::joints()[j].effector) + " ";
    }
    if (!joints.empty() && !moving) starts.push_back(cycle - kNoticed);
    if (starts.size() == 1 && armsOnly.empty()) armsOnly = joints;
    moving = !joints.empty();
  }
  // The first start, 51 passes after kNoticed, pins the pass that noticed the
  // fall.
  EXPECT_EQ(std::vector<long>(std::begin(kStarts), std::end(kStarts)), starts);
  EXPECT_EQ("rae1 lae1 ", armsOnly) << "the first pose moves the shoulders";
  // A player writing to a file holds its lines until it ends.
  players[0]->signal(SIGINT);
  for (int cycles = 0; server->step(); ++cycles) ASSERT_LT(cycles, 10);
  EXPECT_EQ(0, players[0]->wait());
  // After the last step the robot counts as upright, finds itself still lying
  // and starts again.
  EXPECT_EQ(2u, occurrences(players[0]->out(), "bodystate: 1\n"));
}

TEST(FieldProgram, SaysWhenItsPortIsTaken) {
  FieldOptions o;
  o.host = "127.0.0.175";
  FieldServer first(o);
  ASSERT_TRUE(first.start());
  PlayerProcess second(kField, {"--host=127.0.0.175", "--cycles=1"});
  EXPECT_EQ(1, second.wait());
  EXPECT_EQ("velmark-field: 127.0.0.175:3100 is already in use: another server (or practice "
            "server) is running there\n",
            second.err());
}

TEST(FieldProgram, StartsItsTeamRunsItsCyclesAndPrintsTheSummary) {
  char logs[] = "/tmp/velmark-field-logs-XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(logs));
  PlayerProcess field(kField, {"--host=127.0.0.176", "--sync", "--cycles=20", "--team=2",
                               std::string("--player=") + kPlayer, std::string("--logs=") + logs});
  EXPECT_EQ(0, field.wait());
  std::string out = field.out();
  EXPECT_NE(std::string::npos, out.find("velmark-field summary after 20 cycles (0.40 s)\n")) << out;
  EXPECT_NE(std::string::npos, out.find("players started: 1 exit 1, 2 exit 1 (logs in ")) << out;
  EXPECT_NE(std::string::npos, out.find("players' CPU seconds: 1 ")) << out;
  EXPECT_NE(std::string::npos, out.find("players' user and system CPU seconds: 1 ")) << out;
  std::ifstream log(std::string(logs) + "/player-2.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("connection to the server lost\n")) << text.str();
  std::filesystem::remove_all(logs);
}

}  // namespace
