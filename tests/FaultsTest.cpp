// Bad input from the server, end to end: a player process fed broken frames and
// messages. It ends where the link itself is broken, and otherwise answers the
// bad message like any other and plays on as if it had not come.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "field/FieldServer.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/ScriptedServer.h"
#include "tests/support/TestAddress.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kMotions = VELMARK_MOTIONS_DIR;
const char* const kSync = "(syn)";
const char* const kLost = "connection to the server lost\n";
const char* const kTooLong = "message too long; aborting\n";

bool contains(const std::vector<std::string>& frames, const std::string& part) {
  for (const std::string& f : frames) {
    if (f.find(part) != std::string::npos) return true;
  }
  return false;
}

// Player 3 against a scripted server that plays the start of a match: before
// kick-off up to cycle 24, then play-on; the server tells the player its number
// and side at cycle 11, after its registration.
class ScriptedMatch {
 public:
  static const int kKickOff = 25;

  ScriptedMatch() : player(kPlayer, {"--host=" + server.address(), "--unum=3"}, kMotions) {
    ready = server.listening() && server.accept() &&
            server.readUntil("(scene rsg/agent/nao/nao.rsg)");
  }

  // Sends the message of `cycle` with `extra` perceptors and returns the
  // frames of the pass it started; false in `answered` when no "(syn)" ended it.
  std::vector<std::string> cycle(int cycle, const std::string& extra = "") {
    const bool before = cycle < kKickOff;
    char message[160];
    std::snprintf(message, sizeof message, "(time (now %.2f))(GS %s(t %.2f) (pm %s))", 0.02 * cycle,
                  cycle == 11 ? "(unum 3) (team left) " : "",
                  before ? 0.0 : 0.02 * (cycle - kKickOff), before ? "BeforeKickOff" : "PlayOn");
    return exchange(message + extra);
  }

  // Sends one frame and returns the frames the player sends before its "(syn)".
  std::vector<std::string> exchange(const std::string& payload) {
    server.sendFrame(payload);
    return pass();
  }

  std::vector<std::string> pass() {
    std::vector<std::string> frames;
    std::string frame;
    answered = false;
    while (server.readFrame(frame)) {
      if (frame == kSync) {
        answered = true;
        break;
      }
      frames.push_back(frame);
    }
    return frames;
  }

  ScriptedServer server;
  PlayerProcess player;
  bool ready = false;
  bool answered = false;
};

TEST(Faults, ABrokenLinkEndsThePlayerWithItsMessage) {
  struct Case {
    const char* name;
    std::string bytes;  // sent after a prefix of `prefix`, or alone when it is 0
    uint32_t prefix;
    bool close;
    const char* err;
  } cases[] = {
      {"closed within the prefix", std::string("\0\0", 2), 0, true, kLost},
      {"closed within the payload", "(time (now 0.0", 17, true, kLost},
      {"prefix 16381", "", 16381, false, kTooLong},
      {"prefix with the high bit", "", 0x80000000u, false, kTooLong},
      {"high bit and a short length", "(time", 0x80000005u, false, kTooLong},
      {"every bit set", "", 0xffffffffu, false, kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedMatch match;
    ASSERT_TRUE(match.ready);
    for (int cycle = 1; cycle <= 3; ++cycle) {
      match.cycle(cycle);
      ASSERT_TRUE(match.answered) << "cycle " << cycle;
    }
    if (c.prefix != 0) match.server.sendPrefix(c.prefix);
    match.server.sendRaw(c.bytes);
    if (c.close) match.server.closeClient();
    EXPECT_EQ(1, match.player.wait());
    EXPECT_EQ(c.err, match.player.err());
  }
}

// Messages that are broken or name what has no place in the player's tables.
// Each reaches the player twice, as an extra frame before its registration and
// again during play; the passes around them must be those of an undisturbed
// player 3.
TEST(Faults, ABadMessageIsAnsweredAndPlayGoesOn) {
  const std::string kOthers = " (head (pol 4 90 0)))";
  struct Case {
    const char* name;
    std::string payload;
  } cases[] = {
      {"not S-expressions", "\x01\xfe\xff hello ((( world"},
      {"closing before opening", ")) ((time (now 9"},
      {"only zero bytes", std::string(3, '\0')},
      {"unbalanced vision", "(See (B (pol 1 2"},
      {"players 0, 7 and -1, a team token of two characters",
       "(See (P (team Other) (id 0)" + kOthers + "(P (team Other) (id 7)" + kOthers +
           "(P (team Other) (id -1)" + kOthers + "(P (te) (id 3)" + kOthers + ")"},
      {"hear of two items", "(hear 12.3)"},
      {"labelled hear of two items", "(hear Karvenlo 12.3)"},
      {"game state with uniform number 9", "(GS (unum 9) (team left))"},
  };
  const std::string kSeen = "(See (B (pol 2 0 0)) (P (team Other) (id 2)" + kOthers + ")";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedMatch match;
    ASSERT_TRUE(match.ready);
    for (int cycle = 1; cycle <= 41; ++cycle) {
      SCOPED_TRACE(cycle);
      if (cycle == 9 || cycle == 27) {
        std::vector<std::string> frames = match.exchange(c.payload);
        ASSERT_TRUE(match.answered) << "the bad message ends with (syn) too";
        EXPECT_FALSE(contains(frames, "(say ")) << "nothing taken from it to report";
        EXPECT_FALSE(contains(frames, "(init ")) << "no new cycle";
      }
      std::vector<std::string> frames = match.cycle(cycle, cycle == 28 ? kSeen : "");
      ASSERT_TRUE(match.answered);
      EXPECT_EQ(cycle == 10, contains(frames, "(init (unum 3)(teamname Karvenlo))"));
      EXPECT_EQ(cycle >= 20 && cycle < ScriptedMatch::kKickOff,
                contains(frames, "(beam -6.15 0.50 -0)")) << "player 3's start";
      if (cycle == 28) {
        EXPECT_TRUE(contains(frames, "(say |,3,")) << "its own ball report";
        EXPECT_TRUE(contains(frames, "(say ~,8,")) << "the opponent 2 it sees";
      }
      EXPECT_EQ(cycle % 20 == 0, contains(frames, "(say P,3,")) << "its position message";
    }
    match.player.signal(SIGINT);
    match.cycle(42);
    EXPECT_EQ(0, match.player.wait());
    EXPECT_EQ("", match.player.err());
  }
}

// The same kinds of message from the practice server, in lock-step, to a team
// of six: a robot that took one still answers every frame, plays on and knows
// where it is (player 5, beamed farthest from where its filter starts, settles
// last, by cycle 500).
TEST(Faults, ATeamPlaysOnThroughBadMessagesFromThePracticeServer) {
  const char* const kScript =
      "12 send left 1 \\x01\\xfe\\xff hello ((( world\\x00(\n"
      "13 send left 2 (See (P (team Other) (id 0) (head (pol 4 90 0))) (P (team Other) (id 7) "
      "(head (pol 4 90 0))) (P (team Other) (id -1) (head (pol 4 90 0))) (P (te) (id 3) "
      "(head (pol 4 90 0))))\n"
      "14 send left 3 (hear 12.3)\n"
      "15 send left 4 (GS (unum 9) (team left))\n"
      "16 send left 5 )) ((\n"
      "17 send left 6 (GS (unum 7))\n";
  char path[] = "/tmp/velmark-faults-script-XXXXXX";
  int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  std::ofstream(path) << kScript;

  const AddressClaim address = claimTestAddress();
  FieldOptions o;
  o.host = address.address;
  o.lockStep = true;
  o.noise = false;
  o.dropAfter = 20;
  o.kickOffWait = 0.5;
  o.script = path;
  FieldServer server(o);
  ASSERT_TRUE(server.start());
  std::vector<std::unique_ptr<PlayerProcess>> players;
  for (int unum = 1; unum <= 6; ++unum) {
    players.emplace_back(new PlayerProcess(
        kPlayer, {"--host=" + address.address, "--unum=" + std::to_string(unum)}, kMotions));
  }
  ASSERT_TRUE(server.waitForRobots(6, 20));
  testing::internal::CaptureStderr();
  while (server.cycle() < 700) ASSERT_TRUE(server.step()) << "cycle " << server.cycle() + 1;
  EXPECT_EQ("", testing::internal::GetCapturedStderr())
      << "every frame delivered, and the players' answers well-formed";
  for (auto& p : players) p->signal(SIGINT);
  int cycles = 0;
  while (server.step()) ASSERT_LT(++cycles, 10);
  std::filesystem::remove(path);

  ASSERT_EQ(6u, server.records.size());
  std::set<int> numbers;
  for (const PlayerRecord& r : server.records) {
    SCOPED_TRACE(r.unum);
    numbers.insert(r.unum);
    EXPECT_EQ("closed by the player", r.ended) << "not dropped for a missing (syn)";
    // Player 6 stands with the ball before its right foot and shoots; no
    // position message is said while its kick runs (122 cycles).
    const size_t least = r.unum == 6 ? 28u : 34u;
    ASSERT_GE(r.reportErrors.size(), least) << "a position message every 20 cycles";
    EXPECT_LT(r.reportErrors.back(), 0.05) << "it still knows where it is";
  }
  EXPECT_EQ((std::set<int>{1, 2, 3, 4, 5, 6}), numbers) << "each with its own number";
  for (size_t i = 0; i < players.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(0, players[i]->wait());
    EXPECT_EQ("", players[i]->err());
  }
}

}  // namespace
