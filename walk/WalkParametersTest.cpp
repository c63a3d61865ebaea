/*
 * Checks the parameter reader on small files written for the purpose, and on the committed one.
 * One complete text serves as the base: the good case reads it as it is, and the bad ones add a
 * line, drop a line or replace the whole text. The parameterized test runs the bad texts through
 * the same checks: refusal, a message of one line and untouched values.
 */
#include "walk/WalkParameters.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// One comment line and 27 keys make 28 lines, so a line added by with() is number 29, which the
// "unknown" case expects. A key added here moves that number.
const char* const kComplete =
    "# a complete set\n"
    "stepSeconds 0.3\nsprintStepSeconds 0.3\ndoubleSupport 0.1\ntorsoHeight 0.33\ntorsoForward 0\ntorsoLean 0.05\nstandHeight 0.35\nstandLean 0\n"
    "footWidth 0.055\nstepHeight 0.03   # lift\nsway 0.02\npendulumHeight 0.26\n"
    "maxStepForward 0.1\nmaxStepBackward 0.06\nmaxStepSide 0.06\nmaxStepTurn 0.4\n"
    "forwardRate 1\nsideRate 1\nturnRate 4\ngyroPitch 0.1\ngyroRoll 0.1\ncaptureGain 0\n"
    "landingForce 10\nearliestLanding 0.8\narmSwing 1\nstartSeconds 0.4\ncontrollerGain 0.8\n";

class WalkParametersTest : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(path_.c_str()); }

  bool readText(const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on file before
    // read() opens it.
    std::ofstream(path_) << text;
    return WalkParameters::read(path_, parameters, error);
  }

  // The process id keeps test processes running at the same time from sharing a file.
  std::string path_ = "/tmp/velmark-walk-parameters-" + std::to_string(getpid()) + ".txt";
  WalkParameters parameters{};
  std::string error;
};

TEST_F(WalkParametersTest, ReadsEveryKeyOfACompleteFile) {
  ASSERT_TRUE(readText(kComplete)) << error;
  EXPECT_DOUBLE_EQ(0.3, parameters.stepSeconds);
  EXPECT_DOUBLE_EQ(0.03, parameters.stepHeight);
  EXPECT_DOUBLE_EQ(0.8, parameters.controllerGain);
  EXPECT_TRUE(error.empty());
}

struct BadFile {
  const char* what;
  std::string text;
  const char* said;  // a piece of the one line that says what is wrong
};

class WalkParametersErrorTest : public WalkParametersTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(WalkParametersErrorTest, RefusesTheFileWithOneLineAndKeepsTheOldValues) {
  // 42 lies outside the range of stepSeconds, so no accepted file could have put it there.
  parameters.stepSeconds = 42;
  EXPECT_FALSE(readText(GetParam().text));
  EXPECT_NE(std::string::npos, error.find(GetParam().said)) << error;
  EXPECT_EQ(std::string::npos, error.find('\n'));
  EXPECT_EQ(42, parameters.stepSeconds);
}

std::string with(const std::string& line) { return std::string(kComplete) + line + "\n"; }
// The key must be in kComplete: for one not found, npos + 1 wraps to 0 and the first line goes
// instead. The newline in front keeps a key from matching inside a longer word, and the comment
// line on top gives even the first key such a newline.
std::string without(const std::string& key) {
  std::string text = kComplete;
  const std::size_t at = text.find("\n" + key + " ") + 1;
  return text.erase(at, text.find('\n', at) + 1 - at);
}

// The one-line texts lack most keys too, but the fault in the line is reported before missing keys
// are looked for. The `what` strings become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, WalkParametersErrorTest,
    ::testing::Values(BadFile{"unknown", with("stepLength 0.1"), ":29: unknown key \"stepLength\""},
                      BadFile{"twice", with("sway 0.01"), "\"sway\" given twice"},
                      BadFile{"missing", without("gyroRoll"), "\"gyroRoll\" is missing"},
                      BadFile{"aboveRange", "stepHeight 0.5\n", "\"stepHeight\" 0.5 is outside 0 to 0.08"},
                      BadFile{"belowRange", "stepSeconds 0.01\n", "is outside 0.1 to 1"},
                      BadFile{"notFinite", "sway nan\n", "\"sway\" needs one finite number"},
                      BadFile{"infinite", "sway inf\n", "needs one finite number"},
                      BadFile{"noValue", "sway\n", "needs one finite number"},
                      BadFile{"twoValues", "sway 0.01 0.02\n", "needs one finite number"},
                      BadFile{"trailingText", "sway 0.01m\n", "needs one finite number"},
                      BadFile{"empty", "", "is missing"}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.what); });

TEST_F(WalkParametersTest, AMissingFileCannotBeRead) {
  EXPECT_FALSE(WalkParameters::read("/nonexistent/walk.txt", parameters, error));
  EXPECT_EQ("/nonexistent/walk.txt: cannot be read", error);
}

// Covers a path that may open but gives no lines, unlike the missing file above.
TEST_F(WalkParametersTest, AFolderCannotBeRead) {
  EXPECT_FALSE(WalkParameters::read("/tmp", parameters, error));
  EXPECT_EQ("/tmp: cannot be read", error);
}

// The path is relative, so the test must run from a folder beside motions.
TEST_F(WalkParametersTest, TheCommittedFileIsComplete) {
  EXPECT_TRUE(WalkParameters::read("../motions/walk.txt", parameters, error)) << error;
}

}  // namespace
