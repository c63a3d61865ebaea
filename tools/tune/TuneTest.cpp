#include <gtest/gtest.h>

#include "tools/motiongen/ParameterText.h"
#include "tools/motiongen/Parameters.h"
#include "tools/tune/LabRun.h"
#include "tools/tune/MotionSearch.h"

namespace tune {
namespace {

const char* const kFile =
    "# parameters\n"
    "[gait]\n"
    "stepFrames 12           # 0.48 s per step\n"
    "[walk]                  # the walk\n"
    "stepLength 0.04         # torso advance per step\n"
    "[back]\n"
    "stepLength 0.03\n";

double lookUp(const std::string& text, const std::string& section, const std::string& key) {
  motiongen::Parameters p;
  std::string error;
  EXPECT_TRUE(p.parse(text, error)) << error;
  return p.number(section, key);
}

TEST(SetParameter, ChangesOnlyTheSectionsOwnValueAndKeepsItsComment) {
  std::string text = kFile;
  ASSERT_TRUE(motiongen::setParameter(text, "walk", "stepLength", "0.085"));
  EXPECT_NE(text.find("stepLength 0.085        # torso advance per step\n"), std::string::npos) << text;
  EXPECT_DOUBLE_EQ(lookUp(text, "walk", "stepLength"), 0.085);
  EXPECT_DOUBLE_EQ(lookUp(text, "back", "stepLength"), 0.03);
}

TEST(SetParameter, AddsAnInheritedKeyToTheSectionItself) {
  std::string text = kFile;
  ASSERT_TRUE(motiongen::setParameter(text, "walk", "stepFrames", "9"));
  EXPECT_DOUBLE_EQ(lookUp(text, "walk", "stepFrames"), 9);
  EXPECT_DOUBLE_EQ(lookUp(text, "back", "stepFrames"), 12);
  EXPECT_FALSE(motiongen::setParameter(text, "side", "stepFrames", "9"));
}

TEST(ParseTrials, ReadsOneObjectALineAndSkipsTheRest) {
  std::vector<TrialFigures> trials =
      parseTrials("{\"trial\":\"walk\",\"forward\":2.5,\"falls\":0,\"stood\":true}\n"
                  "trial 2 of 4\n"
                  "{\"trial\":\"walk\",\"forward\":-0.5,\"falls\":1}\n"
                  "{\"broken\":\n");
  ASSERT_EQ(trials.size(), 2u);
  EXPECT_EQ(trials[0].text("trial"), "walk");
  EXPECT_DOUBLE_EQ(trials[0].number("forward"), 2.5);
  EXPECT_DOUBLE_EQ(trials[0].number("stood"), 1);
  EXPECT_DOUBLE_EQ(trials[1].number("missing", 7), 7);
}

TEST(RunProgram, ReturnsTheOutputAndFailsOnAFailingProgram) {
  std::string output, error;
  ASSERT_TRUE(runProgram("/bin/sh", {"-c", "pwd; echo '{\"a\": 1}'"}, "/tmp", output, error)) << error;
  EXPECT_EQ(output, "/tmp\n{\"a\": 1}\n");
  EXPECT_FALSE(runProgram("/bin/sh", {"-c", "exit 3"}, "", output, error));
  EXPECT_NE(error.find("status 3"), std::string::npos);
  EXPECT_FALSE(runProgram("/nonexistent/program", {}, "", output, error));
}

TEST(MotionSearches, NameParametersTheGeneratorReads) {
  std::string text, error;
  motiongen::Parameters p;
  ASSERT_TRUE(p.load(VELMARK_PARAMETER_FILE, error)) << error;
  for (const MotionSearch& s : motionSearches()) {
    SCOPED_TRACE(s.motion);
    EXPECT_FALSE(s.trials.empty());
    for (const TunedParameter& t : s.parameters) {
      EXPECT_TRUE(p.has(t.section, t.key)) << t.section << " " << t.key;
      EXPECT_LT(t.low, t.high);
    }
  }
}

// Falls outweigh speed: a fast falling walk scores below a slow standing one.
TEST(MotionSearches, AFallCostsMoreThanAnySpeed) {
  const MotionSearch* walk = findSearch("walk");
  ASSERT_NE(walk, nullptr);
  auto trial = [](double forward, double falls) {
    TrialFigures t;
    t.numbers = {{"forward", forward}, {"seconds", 10}, {"falls", falls}};
    return t;
  };
  double slow = walk->objective({trial(1, 0), trial(1, 0)}).score;
  double fast = walk->objective({trial(5, 0), trial(5, 1)}).score;
  EXPECT_GT(slow, fast);
  EXPECT_GT(walk->objective({trial(2, 0), trial(2, 0)}).score, slow);
}

}  // namespace
}  // namespace tune
