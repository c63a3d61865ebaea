// Two teams on one real server in lock-step: velmark-game against this build
// walking from its files, and a player of the other team that dies mid-game.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <sstream>

#include "field/Summary.h"
#include "game/GameResult.h"
#include "game/RealGame.h"
#include "game/TwoTeamReport.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/TestAddress.h"
#include "tests/support/TextFile.h"

namespace {

// Plays whole two-team games and checks how they are reported. One test starts the game program as
// a child process and judges it by its exit status, printed text and result files; the other
// drives a RealGame in this process, so that it can kill one player during play. Both take their
// folder from logsFor, which empties it first, so files found there afterwards come from this run.
// The fixture skips both when no real server is found.
std::string logsFor(const std::string& name) {
  std::string logs = std::string(VELMARK_TEST_LOGS) + "/" + name;
  std::filesystem::remove_all(logs);
  std::filesystem::create_directories(logs);
  return logs;
}

class RealTwoTeamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (RealServer::find(why).empty()) GTEST_SKIP() << "real server tests skipped: " << why;
  }
};

TEST_F(RealTwoTeamsTest, TwoTeamsRegisterOnOppositeSidesTheLeftKicksOffAndBothAreSummedUp) {
  std::string logs = logsFor("TwoTeams");
  PlayerProcess game(VELMARK_GAME_BINARY,
                     {"--against=files", "--seconds=30", "--lock-step", "--motions=" VELMARK_MOTIONS_DIR,
                      std::string("--addresses=") + kTestAddressBlock, "--logs=" + logs, "--svg=" + logs + "/picture.svg",
                      "--truth=" + logs + "/truth.csv", "--replay=" + logs + "/game.replay",
                      "--result=" + logs + "/result.json"});
  ASSERT_EQ(0, game.wait(300)) << game.out() << game.err();
  std::string out = game.out();
  EXPECT_NE(std::string::npos, out.find("left:  Karvenlo (this build)\n")) << out;
  EXPECT_NE(std::string::npos, out.find("right: Karvenlo-files (")) << out;
  // Narrowed to the rest of this one line, so that mode names printed elsewhere cannot affect the
  // order check below.
  std::string modes = out.substr(out.find("play modes:"));
  modes = modes.substr(0, modes.find('\n'));
  EXPECT_NE(std::string::npos, modes.find("s KickOff_Left")) << modes;
  EXPECT_LT(modes.find("s KickOff_Left"), modes.find("s PlayOn")) << modes;
  EXPECT_NE(std::string::npos, out.find("right team Karvenlo-files:\n")) << out;

  GameResult result;
  std::string error;
  ASSERT_TRUE(GameResult::fromJson(readFile(logs + "/result.json"), result, error)) << error;
  EXPECT_NEAR(30, result.seconds, 0.5);
  EXPECT_EQ("", result.error);
  EXPECT_EQ("Karvenlo", result.left.name);
  EXPECT_EQ("Karvenlo-files", result.right.name);
  for (const TeamResult* team : {&result.left, &result.right}) {
    ASSERT_EQ(6u, team->players.size()) << team->name;
    for (const PlayerResult& p : team->players) {
      EXPECT_EQ("exit 0", p.ended) << team->name << " " << p.unum;
      EXPECT_GT(p.figures.reports, 0u) << team->name << " " << p.unum;
    }
  }
  // Every goal in the score needs its own entry in the list; a goalless game passes with 0 and an
  // empty list.
  EXPECT_EQ(result.left.goals + result.right.goals, static_cast<int>(result.goals.size()));
  EXPECT_TRUE(std::filesystem::exists(logs + "/left/player-6.log"));
  EXPECT_TRUE(std::filesystem::exists(logs + "/right/player-6.log"));
  // Only truth.csv was named on the command line; the right team's file gets "-right" before the
  // extension.
  EXPECT_TRUE(std::filesystem::exists(logs + "/truth-right.csv"));
  EXPECT_TRUE(std::filesystem::exists(logs + "/game.replay"));
}

TEST_F(RealTwoTeamsTest, APlayerThatDiesMidGameIsNamedAndTheGameGoesOn) {
  std::string logs = logsFor("PlayerDies");
  RealGameOptions o;
  o.lockStep = true;
  o.player = VELMARK_BINARY;
  o.motions = VELMARK_MOTIONS_DIR;
  o.logs = logs + "/left";
  o.opponentLogs = logs + "/right";
  o.addressPrefix = kTestAddressBlock;
  o.environment = {"VELMARK_TEAM=Karvenlo"};
  o.twoTeams = true;
  // Both teams run the same binary and motions, so VELMARK_TEAM is what tells their players apart.
  o.opponent = TeamSetup{"Rivals", "this build", VELMARK_BINARY, VELMARK_MOTIONS_DIR, {"VELMARK_TEAM=Rivals"}, ""};
  RealGame game(o);
  ASSERT_TRUE(game.start()) << game.error;
  EXPECT_EQ("Karvenlo", game.scene.teamLeft);
  EXPECT_EQ("Rivals", game.scene.teamRight);
  ASSERT_TRUE(game.waitForStartPositions()) << game.error;
  // The server's spot for a new robot lies in its half too: only the beam puts it at its start.
  for (int unum = 1; unum <= 6; ++unum) {
    // Start positions are given for the left team; the right team's are turned half round the
    // centre, so both signs flip: a start of (-6, 0.5) is expected at (6, -0.5).
    VecPosition start = Summary::startPosition(unum), at = game.scene.findRobot(unum, false)->torso.pos;
    EXPECT_NEAR(-start.getX(), at.getX(), 0.2) << unum;
    EXPECT_NEAR(-start.getY(), at.getY(), 0.2) << unum;
  }
  ASSERT_TRUE(game.kickOff()) << game.error;
  ASSERT_TRUE(game.play(5)) << game.error;
  // Guards the index below. SIGKILL cannot be caught, so the player gets no chance to exit by
  // itself.
  ASSERT_EQ(6u, game.opponent.team.players.size());
  ::kill(game.opponent.team.players[2].pid, SIGKILL);
  ASSERT_TRUE(game.play(15)) << game.error;
  EXPECT_GE(game.playTime(), 15);
  // Asked before stop(), while the killed player is the only one expected to have ended; the
  // report takes this text over.
  std::string ended = game.playersEnded();
  game.stop();
  EXPECT_EQ("right 3 killed", ended);
  std::ostringstream out;
  GameResult result = TwoTeamReport::report(game, ended, logs + "/picture.svg", logs + "/truth.csv", out);
  EXPECT_NE(std::string::npos, out.str().find("ended during the game: right 3 killed\n")) << out.str();
  // Players are stored from index 0, so index 2 is number 3, the killed one, and index 3 a
  // teammate that ended normally.
  EXPECT_EQ("killed", result.right.players[2].ended);
  EXPECT_EQ("exit 0", result.right.players[3].ended);
}

}  // namespace
