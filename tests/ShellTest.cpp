#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/PlayerProcess.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TestAddress.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kSync = "(syn)";
const char* const kMotions = VELMARK_MOTIONS_DIR;
const char* const kBeam = "(beam -6.15 0.50 -0)";

TEST(PlayerShell, PrintsHelpAndEnds) {
  PlayerProcess player(kPlayer, {"--unum=2", "--help"});
  EXPECT_EQ(0, player.wait());
  std::string out = player.out();
  std::string greeting = out.substr(0, out.find('\n') + 1);
  EXPECT_EQ(0u, greeting.find("Karvenlo "));
  EXPECT_EQ(
      "\nusage: velmark [options]\n"
      "\noptions:\n"
      " --help      prints this message.\n"
      " --host=IP   IP of the server.\n"
      " --unum=ID   ID of the player from 1 to 5.\n"
      "\n",
      out.substr(greeting.size()));
}

TEST(PlayerShell, EndsWithFailureWhenNobodyListens) {
  const AddressClaim nobody = claimTestAddress();  // nothing listens on it while it is held
  PlayerProcess player(kPlayer, {"--host=" + nobody.address});
  EXPECT_EQ(1, player.wait());
  EXPECT_NE(std::string::npos, player.out().find("connecting to TCP " + nobody.address + ":3100\n"));
  EXPECT_EQ("connection failed with: 'Connection refused'\n", player.err());
}

TEST(PlayerShell, RefusesABadTeamNameBeforeConnecting) {
  ::setenv("VELMARK_TEAM", "two words", 1);
  PlayerProcess player(kPlayer, {"--host=127.0.0.9"});
  ::unsetenv("VELMARK_TEAM");
  EXPECT_EQ(1, player.wait());
  EXPECT_EQ(std::string::npos, player.out().find("connecting")) << player.out();
  EXPECT_EQ("velmark: VELMARK_TEAM must be 1 to 20 letters, digits, '_' or '-'\n", player.err());
}

TEST(PlayerShell, RequestsTheBodyAndEndsEveryPassWithSync) {
  ScriptedServer server;
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=" + server.address(), "--unum=3"});
  ASSERT_TRUE(server.accept());

  std::string frame;
  ASSERT_TRUE(server.readFrame(frame));
  EXPECT_EQ("(scene rsg/agent/nao/nao.rsg)", frame);
  for (int pass = 0; pass < 3; ++pass) {
    server.sendFrame("(time (now 0.0" + std::to_string(pass) + "))");
    ASSERT_TRUE(server.readUntil(kSync)) << "pass " << pass;
  }
  server.closeClient();
  EXPECT_EQ(1, player.wait());
  EXPECT_NE(std::string::npos, player.out().find("connected successfully!\n"));
  EXPECT_EQ("connection to the server lost\n", player.err());
}

TEST(PlayerShell, InterruptEndsAfterThePassInProgress) {
  ScriptedServer server;
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=" + server.address()});
  ASSERT_TRUE(server.accept());
  server.sendFrame("(time (now 0.02))");
  ASSERT_TRUE(server.readUntil(kSync));

  player.signal(SIGINT);
  // The player either still waits for this message, handles it and ends, or had
  // already left its loop; it ends cleanly either way.
  server.sendFrame("(time (now 0.04))");
  server.readToEnd();
  EXPECT_EQ(0, player.wait());
  EXPECT_EQ("", player.err());
  for (size_t i = 1; i < server.frames.size(); ++i) {
    if (server.frames[i] == kSync) continue;
    EXPECT_EQ(0u, server.frames[i].find("("));
  }
}

TEST(PlayerShell, EndsOnOverlongMessage) {
  ScriptedServer server;
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=" + server.address()});
  ASSERT_TRUE(server.accept());
  server.sendPrefix(16381);
  EXPECT_EQ(1, player.wait());
  EXPECT_EQ("message too long; aborting\n", player.err());
}

// Player 3 before the kick-off against a scripted server: from cycle 20 on it
// beams in every pass and prints a "BEAAM" line for each beam.
class BeamingPlayer {
 public:
  BeamingPlayer() : player(kPlayer, {"--host=" + server.address(), "--unum=3"}, kMotions) {
    ready = server.listening() && server.accept();
  }

  // Sends the messages of the cycles up to `last` and reads each pass's frames.
  bool playTo(int last) {
    for (; cycle <= last; ++cycle) {
      sendCycle();
      if (!server.readUntil(kSync)) return false;
    }
    return true;
  }
  void sendCycle() {
    char message[120];
    std::snprintf(message, sizeof message,
                  "(time (now %.2f))(GS (unum 3) (team left) (t 0.00) (pm BeforeKickOff))",
                  0.02 * cycle);
    server.sendFrame(message);
  }
  size_t beamsSent() const {
    size_t n = 0;
    for (const std::string& frame : server.frames) n += occurrences(frame, kBeam);
    return n;
  }

  ScriptedServer server;
  PlayerProcess player;
  bool ready = false;
  int cycle = 1;
};

// Its output goes to a file, which it writes in large pieces; every way it
// ends, each line it printed is in that file.
TEST(PlayerConsole, EveryEndingLeavesTheLastLinesInTheLog) {
  struct Case {
    const char* name;
    int sig;  // 0: the server ends it
    int status;
    const char* err;
  } cases[] = {
      {"interrupt", SIGINT, 0, ""},
      {"termination", SIGTERM, 0, ""},
      {"lost link", 0, 1, "connection to the server lost\n"},
      {"message too long", 0, 1, "message too long; aborting\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeamingPlayer p;
    ASSERT_TRUE(p.ready);
    ASSERT_TRUE(p.playTo(30));
    if (c.sig != 0) {
      p.player.signal(c.sig);
      p.sendCycle();
    } else if (c.err == std::string("connection to the server lost\n")) {
      p.server.closeClient();
    } else {
      p.server.sendPrefix(16381);
    }
    p.server.readToEnd();
    EXPECT_EQ(c.status, p.player.wait());
    EXPECT_EQ(c.err, p.player.err());
    std::string out = p.player.out();
    EXPECT_NE(std::string::npos, out.find("connected successfully!\n"));
    EXPECT_LE(11u, p.beamsSent());
    EXPECT_EQ(p.beamsSent(), occurrences(out, std::string("BEAAM ") + kBeam + "\n")) << out;
  }
}

// The server falls silent: after its 60 s wait the player ends, its lines
// written.
TEST(PlayerConsole, TheTimeOutLeavesTheLastLinesInTheLog) {
  BeamingPlayer p;
  ASSERT_TRUE(p.ready);
  ASSERT_TRUE(p.playTo(25));
  EXPECT_EQ(1, p.player.wait(120));
  EXPECT_EQ("", p.player.err());
  EXPECT_EQ(6u, occurrences(p.player.out(), std::string("BEAAM ") + kBeam + "\n"));
}

}  // namespace
