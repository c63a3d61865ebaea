#ifndef VELMARK_BODY_BODYTESTFIXTURE_H
#define VELMARK_BODY_BODYTESTFIXTURE_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "shell/Connection.h"
#include "tests/support/FreshPlayerTest.h"
#include "tests/support/LinkedServer.h"
#include "world/WorldModel.h"

// The zero-speed fill that starts every message.
const char* const kFill =
    "(he2 0)(rae1 0)(rae2 0)(rae3 0)(rae4 0)(lae1 0)(lae2 0)(lae3 0)(lae4 0)"
    "(rle1 0)(rle2 0)(rle3 0)(rle4 0)(rle5 0)(rle6 0)"
    "(lle1 0)(lle2 0)(lle3 0)(lle4 0)(lle5 0)(lle6 0)";

inline std::string filled(const std::string& text) { return kFill + text; }

/// A fresh player in a temporary working directory, where the test writes the
/// motion files it needs; optionally linked to a scripted server that records
/// what the player sends.
class BodyTest : public FreshPlayerTest {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmark-body-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
    ASSERT_NE(nullptr, getcwd(oldDir_, sizeof oldDir_));
    ASSERT_EQ(0, chdir(dir_.c_str()));
    FreshPlayerTest::SetUp();
  }

  void TearDown() override {
    FreshPlayerTest::TearDown();
    server.reset();
    for (const std::string& name : files_) std::remove(name.c_str());
    EXPECT_EQ(0, chdir(oldDir_));
    EXPECT_EQ(0, rmdir(dir_.c_str()));
  }

  void link() {
    server = linkConnection();
    ASSERT_TRUE(server);
  }

  void writeFile(const std::string& name, const std::string& content) {
    std::ofstream(name) << content;
    files_.push_back(name);
  }

  /// The messages sent by `action`, in order.
  template <typename Action>
  std::vector<std::string> sentBy(Action action) {
    action();
    Connection::getSingleton()->PutMSG(kMark);
    std::vector<std::string> sent;
    std::string frame;
    while (server->readFrame(frame) && frame != kMark) sent.push_back(frame);
    return sent;
  }

  /// The messages sent by one body cycle at `cycle`.
  std::vector<std::string> bodyCycle(int cycle) {
    world->cycle = cycle;
    return sentBy([this] { agent->basicAgentLoop(); });
  }

  /// The messages sent by one behaviour cycle at `cycle`.
  std::vector<std::string> agentCycle(int cycle) {
    world->cycle = cycle;
    return sentBy([this] { agent->agentLoop(); });
  }

  std::unique_ptr<ScriptedServer> server;

 private:
  static constexpr const char* kMark = "(end of the test's step)";
  std::string dir_;
  char oldDir_[4096] = {};
  std::vector<std::string> files_;
};

/// What `action` writes to standard output.
template <typename Action>
std::string printedBy(Action action) {
  testing::internal::CaptureStdout();
  action();
  return testing::internal::GetCapturedStdout();
}

#endif
