// A ten-minute game of a team of six against the practice server in lock-step,
// with noise: every player keeps running, its resident memory stays flat after
// start-up, and it ends cleanly on an interrupt. Run with the label "soak".
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "field/FieldServer.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/TestAddress.h"

namespace {

const char* const kPlayer = VELMARK_BINARY;
const char* const kMotions = VELMARK_MOTIONS_DIR;
const int kTeamSize = 6;
const long kCycles = 30000;  // ten minutes of 0.02 s
// Cycles at which the players' memory is sampled; the first is after start-up.
const long kSamples[] = {1000, 10000, 20000, kCycles};

#if defined(__SANITIZE_ADDRESS__)
const bool kAddressSanitizer = true;
#elif defined(__has_feature)
const bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
const bool kAddressSanitizer = false;
#endif

// The players' quarantine under AddressSanitizer (see below), in MB.
const int kQuarantineMb = 1;

// Growth of the resident set from the first sample on that still counts as
// flat: the allocator may take a few more pages for the same data. Under
// AddressSanitizer its allocator takes more (size-class caches, and the
// quarantine, which a player that allocates little in a cycle fills only over
// the whole game), and how much more depends on the machine's load; a leak
// there is found by LeakSanitizer at the player's exit instead.
const long kAllowanceKb = kAddressSanitizer ? 4096 + 1024 * kQuarantineMb : 256;

// Under AddressSanitizer freed memory is held back in a quarantine (256 MB by
// default) before it is reused, so the resident set of a player that frees as
// much as it takes grows until the quarantine is full. A small quarantine (and
// a small per-thread stage before it) still catches a use soon after a free.
void boundQuarantineOfPlayers() {
  if (!kAddressSanitizer) return;
  const char* options = std::getenv("ASAN_OPTIONS");
  std::string bounded = options != nullptr ? std::string(options) + ":" : "";
  bounded += "quarantine_size_mb=" + std::to_string(kQuarantineMb) +
             ":thread_local_quarantine_size_kb=64";
  setenv("ASAN_OPTIONS", bounded.c_str(), 1);
}

// VmRSS of process `pid` in kB, -1 when it cannot be read.
long residentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, 6, "VmRSS:") == 0) return std::stol(line.substr(6));
  }
  return -1;
}

TEST(Soak, ATeamPlaysTenMinutesWithFlatMemory) {
  const AddressClaim address = claimTestAddress();
  FieldOptions o;
  o.host = address.address;
  o.lockStep = true;
  o.noise = true;
  o.seed = 9;
  o.dropAfter = 20;
  o.kickOffWait = 0.5;
  FieldServer server(o);
  ASSERT_TRUE(server.start());
  boundQuarantineOfPlayers();
  std::vector<std::unique_ptr<PlayerProcess>> players;
  for (int unum = 1; unum <= kTeamSize; ++unum) {
    players.emplace_back(new PlayerProcess(
        kPlayer, {"--host=" + address.address, "--unum=" + std::to_string(unum)}, kMotions));
  }
  ASSERT_TRUE(server.waitForRobots(kTeamSize, 20));

  std::vector<std::vector<long>> rss(players.size());
  for (long sample : kSamples) {
    while (server.cycle() < sample) ASSERT_TRUE(server.step()) << "cycle " << server.cycle() + 1;
    ASSERT_EQ(static_cast<size_t>(kTeamSize), server.robots().size())
        << "every player still plays at cycle " << sample;
    for (size_t i = 0; i < players.size(); ++i) rss[i].push_back(residentKb(players[i]->pid()));
  }
  for (auto& p : players) p->signal(SIGINT);
  int cycles = 0;
  while (server.step()) ASSERT_LT(++cycles, 10) << "the players end after their pass";

  for (const PlayerRecord& r : server.records) EXPECT_EQ("closed by the player", r.ended);
  for (size_t i = 0; i < players.size(); ++i) {
    const int unum = static_cast<int>(i) + 1;
    SCOPED_TRACE("player " + std::to_string(unum));
    // A sanitizer's report goes to standard error and changes the exit status.
    EXPECT_EQ(0, players[i]->wait());
    EXPECT_EQ("", players[i]->err());
    std::cout << "player " << unum << " VmRSS kB at cycles";
    for (size_t k = 0; k < rss[i].size(); ++k) std::cout << " " << kSamples[k] << ": " << rss[i][k];
    std::cout << std::endl;
    ASSERT_GT(rss[i][0], 0);
    for (size_t k = 1; k < rss[i].size(); ++k) {
      EXPECT_LE(rss[i][k], rss[i][0] + kAllowanceKb) << "at cycle " << kSamples[k];
    }
  }
}

}  // namespace
