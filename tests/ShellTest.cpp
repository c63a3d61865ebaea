#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/support/PlayerProcess.h"
#include "tests/support/ScriptedServer.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kSync = "(syn)";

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
  PlayerProcess player(kPlayer, {"--host=127.0.0.9"});
  EXPECT_EQ(1, player.wait());
  EXPECT_NE(std::string::npos, player.out().find("connecting to TCP 127.0.0.9:3100\n"));
  EXPECT_EQ("connection failed with: 'Connection refused'\n", player.err());
}

TEST(PlayerShell, RequestsTheBodyAndEndsEveryPassWithSync) {
  ScriptedServer server("127.0.0.10");
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=127.0.0.10", "--unum=3"});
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
  ScriptedServer server("127.0.0.11");
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=127.0.0.11"});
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
  ScriptedServer server("127.0.0.12");
  ASSERT_TRUE(server.listening());
  PlayerProcess player(kPlayer, {"--host=127.0.0.12"});
  ASSERT_TRUE(server.accept());
  server.sendPrefix(16381);
  EXPECT_EQ(1, player.wait());
  EXPECT_EQ("message too long; aborting\n", player.err());
}

}  // namespace
