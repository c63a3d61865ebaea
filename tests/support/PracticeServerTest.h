#ifndef VELMARK_TESTS_SUPPORT_PRACTICESERVERTEST_H
#define VELMARK_TESTS_SUPPORT_PRACTICESERVERTEST_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "field/FieldServer.h"
#include "parser/SLangParser.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/TestAddress.h"
#include "world/WorldModel.h"

/// Players on the practice server in lock-step, noise off: player processes
/// started from the motion files' folder, and one more robot played in this
/// process when a test asks for it. The program under test is `VELMARK_BINARY`.
class PracticeServerTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Agent::freeSingleton();
    WorldModel::freeSingleton();
    Connection::freeSingleton();
    if (!script_.empty()) std::remove(script_.c_str());
  }

  /// Writes the script (one event a line) the next server plays.
  void writeScript(const std::string& text) {
    char path[] = "/tmp/velmark-field-script-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    script_ = path;
    std::ofstream(script_) << text;
  }

  /// Starts a server with `o` on an address of its own, a player process for each number
  /// and the in-process robot when there is one, and waits until the server
  /// counts `robots` robots (at least the processes and the in-process one).
  void startServer(FieldOptions o, const std::vector<int>& unums, size_t robots = 0) {
    address = claimTestAddress();
    o.host = address.address;
    o.lockStep = true;
    o.noise = false;
    o.dropAfter = 20;
    o.script = script_;
    server.reset(new FieldServer(o));
    ASSERT_TRUE(server->start());
    for (int unum : unums) {
      players.emplace_back(new PlayerProcess(
          VELMARK_BINARY, {"--host=" + address.address, "--unum=" + std::to_string(unum)},
          VELMARK_MOTIONS_DIR));
    }
    size_t counted = unums.size();
    if (inProcess_) {
      Connection::getSingleton()->SetHostAdd(address.address);
      ASSERT_TRUE(Connection::getSingleton()->init());
      initAgent();
      ++counted;
    }
    ASSERT_TRUE(server->waitForRobots(static_cast<int>(std::max(robots, counted)), 20));
  }

  /// Plays one more robot in this process, with number `unum`, so that a test
  /// can look into its world model and drive it.
  void playInProcess(int unum) {
    inProcess_ = true;
    Agent::getSingleton()->unum = unum;
  }

  /// Reads and parses the in-process robot's message of this cycle, as the
  /// player's main loop does before its pass.
  void receiveInProcess() {
    Connection::getSingleton()->GetMSG(message_);
    SLangParser::updateFromServerMsg(message_);
    WorldModel* world = WorldModel::getSingleton();
    world->vision.setFlagPos(world->teamSide);
  }

  const Robot* robotOf(int unum) const {
    for (const Robot* r : server->robots()) {
      if (r->initialised && r->unum == unum) return r;
    }
    return nullptr;
  }

  const PlayerRecord* recordOf(int unum) const {
    for (const PlayerRecord& r : server->records) {
      if (r.initialised && r.unum == unum) return &r;
    }
    return nullptr;
  }

  AddressClaim address;  // the server's, held while it runs
  std::unique_ptr<FieldServer> server;
  std::vector<std::unique_ptr<PlayerProcess>> players;
  bool inProcess_ = false;

 private:
  std::string script_;
  std::string message_;
};

#endif  // VELMARK_TESTS_SUPPORT_PRACTICESERVERTEST_H
