#ifndef VELMARK_TESTS_SUPPORT_REALLABTEST_H
#define VELMARK_TESTS_SUPPORT_REALLABTEST_H

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "lab/TrialResult.h"
#include "realserver/RealServer.h"
#include "tests/support/PlayerProcess.h"
#include "tests/support/TestAddress.h"

/// Runs velmark-lab trials against the real server, the pictures and logs in a
/// folder of their own; skips the test when the server is absent.
class RealLabTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string why;
    if (RealServer::find(why).empty()) GTEST_SKIP() << "real server tests skipped: " << why;
    char dir[] = "/tmp/velmark-lab-test-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    out = dir;
  }
  void TearDown() override {
    if (!out.empty()) std::filesystem::remove_all(out);
  }

  /// Runs velmark-lab with `args` and reads its one JSON row; its server takes
  /// a free address of the tests' block.
  void runLab(const std::vector<std::string>& args, TrialResult& row) {
    std::vector<std::string> all = {"--json", "--out=" + out, std::string("--block=") + kTestAddressBlockOption};
    all.insert(all.end(), args.begin(), args.end());
    PlayerProcess lab(VELMARK_LAB_BINARY, all);
    const int status = lab.wait();
    const std::string text = lab.out();
    ASSERT_EQ(1, std::count(text.begin(), text.end(), '\n')) << text << lab.err();
    ASSERT_TRUE(TrialResult::fromJson(text.substr(0, text.size() - 1), row)) << text;
    EXPECT_EQ(row.ok ? 0 : 1, status);
  }

  std::string out;
};

#endif
