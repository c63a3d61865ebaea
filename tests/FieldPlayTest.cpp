// A team of six players against the practice server in lock-step.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include "field/FieldServer.h"
#include "field/Summary.h"
#include "tests/support/PlayerProcess.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kField = VELMARK_FIELD_BINARY;
const int kTeam = 6;

class FieldPlayTest : public ::testing::Test {
 protected:
  // Starts the server on `address` and six players against it, and waits
  // until each has asked for its robot.
  void startTeam(const std::string& address) {
    FieldOptions o;
    o.host = address;
    o.lockStep = true;
    o.noise = false;
    o.dropAfter = 20;
    server.reset(new FieldServer(o));
    ASSERT_TRUE(server->start());
    for (int unum = 1; unum <= kTeam; ++unum) {
      players.emplace_back(new PlayerProcess(
          kPlayer, {"--host=" + address, "--unum=" + std::to_string(unum)}));
    }
    ASSERT_TRUE(server->waitForRobots(kTeam, 20));
  }

  void runCycles(int cycles) {
    for (int i = 0; i < cycles; ++i) ASSERT_TRUE(server->step()) << "cycle " << i + 1;
  }

  std::unique_ptr<FieldServer> server;
  std::vector<std::unique_ptr<PlayerProcess>> players;
};

TEST_F(FieldPlayTest, PlayersRunInLockStepAndEndWhenTheServerStops) {
  startTeam("127.0.0.172");
  runCycles(30);
  server->finish();
  for (int i = 0; i < kTeam; ++i) {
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
  runCycles(5);
  for (auto& p : players) p->signal(SIGINT);
  // Each player ends after its pass in progress; the server then runs on
  // until every player has left.
  int cycles = 0;
  while (server->step()) ASSERT_LT(++cycles, 10);
  for (int i = 0; i < kTeam; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(0, players[i]->wait());
    EXPECT_EQ("", players[i]->err());
    EXPECT_EQ("closed by the player", server->records[i].ended);
  }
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
  std::ifstream log(std::string(logs) + "/player-2.log");
  std::stringstream text;
  text << log.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("connection to the server lost\n")) << text.str();
  std::filesystem::remove_all(logs);
}

// Needs the body cycle (init at cycle 10, beam before kick-off): enable it
// when that has landed.
TEST_F(FieldPlayTest, DISABLED_PlayersRegisterAtCycleTenAndAreBeamedToTheirStart) {
  startTeam("127.0.0.174");
  runCycles(30);
  std::vector<const Robot*> robots = server->robots();
  for (int i = 0; i < kTeam; ++i) {
    SCOPED_TRACE(i + 1);
    const PlayerRecord& r = server->records[i];
    EXPECT_TRUE(r.initialised);
    EXPECT_EQ(10, r.initCycle);
    EXPECT_EQ("Karvenlo", r.team);
    EXPECT_EQ(Side::Left, r.side);
    EXPECT_TRUE(Summary::atStartPosition(r));
    EXPECT_DOUBLE_EQ(r.beamX, robots[i]->position.x) << "the truth is where it beamed to";
    EXPECT_DOUBLE_EQ(r.beamY, robots[i]->position.y);
  }
}

}  // namespace
