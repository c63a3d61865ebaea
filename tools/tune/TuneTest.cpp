#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TextFile.h"
#include "tools/motiongen/MotionBook.h"
#include "tools/motiongen/ParameterText.h"
#include "tools/motiongen/Parameters.h"
#include "tools/tune/LabRun.h"
#include "tools/tune/MotionSearch.h"
#include "tools/tune/Tuner.h"

namespace tune {
namespace {

// [walk] and [back] both hold stepLength, while stepFrames stands in [gait] alone, so the tests
// can tell a section's own value from an inherited one.
const char* const kFile =
    "# parameters\n"
    "[gait]\n"
    "stepFrames 12           # 0.48 s per step\n"
    "[walk]                  # the walk\n"
    "stepLength 0.04         # torso advance per step\n"
    "[back]\n"
    "stepLength 0.03\n";

// Options for a search against a stand-in lab: one run per candidate and per
// confirmation, the start measured only.
TuneOptions fakeLabOptions(const std::string& lab, const std::string& workDirectory) {
  TuneOptions o;
  o.parameterFile = VELMARK_PARAMETER_FILE;
  o.lab = lab;
  o.checker = VELMARK_CHECKER;
  o.workDirectory = workDirectory;
  o.evaluations = 0;
  o.repeats = 1;
  o.confirmRepeats = 1;
  return o;
}

// The lookup follows inheritance, so a value found here need not stand in `section` itself. Text
// that does not parse fails the calling test without ending it.
double lookUp(const std::string& text, const std::string& section, const std::string& key) {
  motiongen::Parameters p;
  std::string error;
  EXPECT_TRUE(p.parse(text, error)) << error;
  return p.number(section, key);
}

TEST(SetParameter, ChangesOnlyTheSectionsOwnValueAndKeepsItsComment) {
  std::string text = kFile;
  ASSERT_TRUE(motiongen::setParameter(text, "walk", "stepLength", "0.085"));
  // The new value is one character longer and one space fewer follows it, so the comment must stay
  // in its column.
  EXPECT_NE(text.find("stepLength 0.085        # torso advance per step\n"), std::string::npos) << text;
  EXPECT_DOUBLE_EQ(lookUp(text, "walk", "stepLength"), 0.085);
  EXPECT_DOUBLE_EQ(lookUp(text, "back", "stepLength"), 0.03);
}

TEST(SetParameter, AddsAnInheritedKeyToTheSectionItself) {
  std::string text = kFile;
  ASSERT_TRUE(motiongen::setParameter(text, "walk", "stepFrames", "9"));
  EXPECT_DOUBLE_EQ(lookUp(text, "walk", "stepFrames"), 9);
  // [back] still inherits 12, which shows that the line in [gait] was left alone.
  EXPECT_DOUBLE_EQ(lookUp(text, "back", "stepFrames"), 12);
  // A section that is not in the text is refused rather than created.
  EXPECT_FALSE(motiongen::setParameter(text, "side", "stepFrames", "9"));
}

TEST(ParseTrials, ReadsOneObjectALineAndSkipsTheRest) {
  std::vector<TrialFigures> trials =
      parseTrials("{\"trial\":\"walk\",\"forward\":2.5,\"falls\":0,\"stood\":true}\n"
                  "trial 2 of 4\n"
                  "{\"trial\":\"walk\",\"forward\":-0.5,\"falls\":1}\n"
                  "{\"broken\":\n");
  // The progress line and the unfinished object are both dropped, and neither stops the parsing of
  // the other lines.
  ASSERT_EQ(trials.size(), 2u);
  EXPECT_EQ(trials[0].text("trial"), "walk");
  EXPECT_DOUBLE_EQ(trials[0].number("forward"), 2.5);
  EXPECT_DOUBLE_EQ(trials[0].number("stood"), 1);
  // A field the trial lacks gives the caller's fallback, here 7 instead of the default 0.
  EXPECT_DOUBLE_EQ(trials[1].number("missing", 7), 7);
}

// The lab's picture: a ground-track panel, then the height panel 0 to 0.5 m
// over 400 pixels. The robot falls through 0.14 m, lies at 0.05, rises to
// 0.2 and, in the last tenth, to 0.3.
TEST(HeightAfterLying, ReadsTheRiseAfterTheFallAndBeforeTheTail) {
  char pattern[] = "/tmp/velmark-tune-svg-XXXXXX";
  // mkstemp fills in the name and creates the file. The descriptor is closed at once because the
  // picture is written through a stream opened by name.
  int fd = mkstemp(pattern);
  ASSERT_GE(fd, 0);
  close(fd);
  // Turns a height into the panel's pixel row, which counts downwards from the top edge at 40: 0 m
  // is row 440, 0.2 m is 440 - 160 = 280 and 0.5 m is 40.
  auto y = [](double z) { return std::to_string(440 - z / 0.5 * 400); };
  // The ground track is drawn with the same stroke as the height curve, so the stroke alone cannot
  // tell the two apart.
  std::ofstream(pattern) << "<svg>\n<rect x='40.0' y='40.0' width='400.0' height='400.0'/>\n"
                            "<polyline fill='none' stroke='#06c' stroke-width='2' points='100,100 200,200'/>\n"
                            "<rect x='480.0' y='40.0' width='400.0' height='400.0'/>\n"
                            "<rect fill='#fdd' y='40.0' height='400.0' x='509.7' width='2.0'/>\n"
                            "<polyline fill='none' stroke='#06c' stroke-width='2' points='480,"
                         << y(0.35) << " 500," << y(0.14) << " 520," << y(0.05) << " 700," << y(0.2) << " 750,"
                         << y(0.05) << " 860," << y(0.3) << "'/>\n</svg>\n";
  // Lying starts at the 0.05 point. Over the panel's 400 pixels the last tenth begins at 840, so
  // the 0.3 at 860 is left out. The line towards it already passes 0.25 before 840, so the result
  // of 0.2 also shows that the curve's listed points count, not the stretches between them.
  EXPECT_NEAR(heightAfterLying(pattern), 0.2, 1e-3);
  EXPECT_EQ(heightAfterLying("/nonexistent.svg"), -1);
  std::remove(pattern);
}

TEST(RunProgram, ReturnsTheOutputAndFailsOnAFailingProgram) {
  std::string output, error;
  // The output of pwd proves the working folder, and the quotes and braces arriving unchanged
  // prove that the second argument was passed on whole.
  ASSERT_TRUE(runProgram("/bin/sh", {"-c", "pwd; echo '{\"a\": 1}'"}, "/tmp", output, error)) << error;
  EXPECT_EQ(output, "/tmp\n{\"a\": 1}\n");
  EXPECT_FALSE(runProgram("/bin/sh", {"-c", "exit 3"}, "", output, error));
  EXPECT_NE(error.find("status 3"), std::string::npos);
  EXPECT_FALSE(runProgram("/nonexistent/program", {}, "", output, error));
}

// `--evaluations 0` must measure the committed motion: every searched value
// lies inside its bounds (the start is clamped into them) and every tie holds.
TEST(MotionSearches, NameParametersTheGeneratorReadsAndHoldTheCommittedValues) {
  std::string error;
  motiongen::Parameters p;
  ASSERT_TRUE(p.load(VELMARK_PARAMETER_FILE, error)) << error;
  for (const MotionSearch& s : motionSearches()) {
    SCOPED_TRACE(s.motion);
    EXPECT_FALSE(s.trials.empty());
    for (const TunedParameter& t : s.parameters) {
      // This has to stop the test, because number() returns 0 for a missing key and 0 lies within
      // many of the bounds checked below.
      ASSERT_TRUE(p.has(t.section, t.key)) << t.section << " " << t.key;
      EXPECT_LT(t.low, t.high);
      // A value exactly on a bound is accepted, since clamping leaves it as it is.
      EXPECT_GE(p.number(t.section, t.key), t.low) << t.section << " " << t.key;
      EXPECT_LE(p.number(t.section, t.key), t.high) << t.section << " " << t.key;
    }
    for (const TiedParameter& t : s.ties) {
      ASSERT_TRUE(p.has(t.section, t.key) && p.has(t.from, t.key) && p.has(t.to, t.key)) << t.section << " " << t.key;
      double from = p.number(t.from, t.key), to = p.number(t.to, t.key);
      // Shares such as 2/7 seldom give a short decimal, so the value written in the file is
      // matched to 1e-3 instead of exactly.
      EXPECT_NEAR(p.number(t.section, t.key), from + t.share * (to - from), 1e-3) << t.section << " " << t.key;
    }
  }
}

// A side step counts in its own direction: sideL to the left, sideR to the
// right; one that goes the wrong way scores below one that stands still.
TEST(MotionSearches, ASideStepCountsOnlyTowardsItsSide) {
  const MotionSearch* side = findSearch("sideL");
  ASSERT_NE(side, nullptr);
  auto trial = [](const char* name, double sideways) {
    TrialFigures t;
    t.texts = {{"trial", name}};
    t.numbers = {{"sideways", sideways}, {"seconds", 1}, {"falls", 0}};
    return t;
  };
  // Left is positive, so sideR's -0.05 counts as +0.05. Over one second each, the mean is 0.05,
  // and without falls or heading change nothing is taken off.
  const double right = side->objective({trial("sideL", 0.05), trial("sideR", -0.05)}).score;
  EXPECT_NEAR(0.05, right, 1e-9);
  const double still = side->objective({trial("sideL", 0), trial("sideR", 0)}).score;
  const double wrong = side->objective({trial("sideL", -0.12), trial("sideR", 0.12)}).score;
  EXPECT_LT(wrong, still);
  // One good side does not make up for a bad one here: (-0.12 + 0.05) / 2 = -0.035, still below
  // standing still at 0.
  EXPECT_LT(side->objective({trial("sideL", -0.12), trial("sideR", -0.05)}).score, still);
}

// A turn scores by its error against the name; of two turns equally close a
// faster one wins, but no speed makes up for a worse turn by a tenth or a fall.
TEST(MotionSearches, AFasterTurnWinsOnlyWhenAsAccurate) {
  const MotionSearch* turn = findSearch("turn");
  ASSERT_NE(turn, nullptr);
  auto trial = [](const char* name, double heading, double seconds, double falls) {
    TrialFigures t;
    t.texts = {{"trial", name}};
    t.numbers = {{"headingChange", heading}, {"seconds", seconds}, {"falls", falls}};
    return t;
  };
  const double slow = turn->objective({trial("turnL60", 60, 5.4, 0), trial("turnR60", -60, 5.4, 0)}).score;
  const double fast = turn->objective({trial("turnL60", 60, 2.7, 0), trial("turnR60", -60, 2.7, 0)}).score;
  EXPECT_GT(fast, slow);
  // No error and no falls leave only the time: 5.4 s at 0.01 a second. The fast pair scores
  // -0.027.
  EXPECT_NEAR(slow, -0.054, 1e-9);
  // 54 degrees instead of 60 is off by 0.1 of the name, so the score is -0.1 - 0.027 = -0.127
  // despite the shorter time.
  const double fastButOff = turn->objective({trial("turnL60", 54, 2.7, 0), trial("turnR60", -54, 2.7, 0)}).score;
  EXPECT_LT(fastButOff, slow);
  // Turning the wrong way is an error of 120 / 60 = 2, so it costs more than not turning at all,
  // which is 1.
  const double wrongWay = turn->objective({trial("turnL60", -60, 2.7, 0), trial("turnR60", 60, 2.7, 0)}).score;
  EXPECT_LT(wrongWay, fastButOff);
  // One fall in two trials costs 0.5, which gives -0.51 even at one second a file.
  const double fastFalling = turn->objective({trial("turnL60", 60, 1, 1), trial("turnR60", -60, 1, 0)}).score;
  EXPECT_LT(fastFalling, slow);
}

// Moving the ends of the kick's swing carries the poses inside it along.
TEST(MotionSearches, TiedPosesFollowTheEndsOfTheSwing) {
  const MotionSearch* kick = findSearch("kick");
  ASSERT_NE(kick, nullptr);
  // This readFile returns the text itself, unlike the one in tools/tune that fills a reference and
  // returns a bool.
  std::string text = readFile(VELMARK_PARAMETER_FILE), error;
  motiongen::Parameters committed;
  ASSERT_TRUE(committed.parse(text, error)) << error;
  std::vector<double> values;
  for (const TunedParameter& t : kick->parameters) {
    // Only the two ends of llj3 move, to 0 and 70. Every other searched value stays as committed,
    // so a change in another joint would be the ties' doing.
    bool end = t.key == "llj3" && (t.section == "kickL3" || t.section == "kickL7");
    values.push_back(!end ? committed.number(t.section, t.key) : t.section == "kickL3" ? 0 : 70);
  }
  ASSERT_TRUE(applyValues(*kick, values, text, error)) << error;
  // The ties are shares of the way from 0 to 70: 2/7 gives 20, and 3/7 gives 30 for the two
  // sections after it.
  EXPECT_NEAR(lookUp(text, "kickL4", "llj3"), 20, 1e-3);
  EXPECT_NEAR(lookUp(text, "kickL5", "llj3"), 30, 1e-3);
  EXPECT_NEAR(lookUp(text, "kickL6", "llj3"), 30, 1e-3);
  // The ends of llj4 were not moved, so its tied value must come out as committed.
  EXPECT_NEAR(lookUp(text, "kickL6", "llj4"), committed.number("kickL6", "llj4"), 1e-3);
  MotionSearch broken = *kick;
  broken.ties.push_back({"kickL4", "llj3", "kickL3", "noSuchSection", 0.5});
  // applyValues edits its text in place, so the broken search starts from a fresh copy.
  text = readFile(VELMARK_PARAMETER_FILE);
  EXPECT_FALSE(applyValues(broken, values, text, error));
  EXPECT_NE(error.find("noSuchSection"), std::string::npos) << error;
}

// Falls outweigh speed: a fast falling walk scores below a slow standing one.
TEST(MotionSearches, AFallCostsMoreThanAnySpeed) {
  const MotionSearch* walk = findSearch("walkfiles");
  ASSERT_NE(walk, nullptr);
  auto trial = [](double forward, double falls) {
    TrialFigures t;
    t.numbers = {{"forward", forward}, {"seconds", 10}, {"falls", falls}};
    return t;
  };
  // 1 m in 10 s scores 0.1. The fast pair walks 0.5 m/s but falls in half its trials, so it scores
  // 0.5 - 0.5 = 0.
  double slow = walk->objective({trial(1, 0), trial(1, 0)}).score;
  double fast = walk->objective({trial(5, 0), trial(5, 1)}).score;
  EXPECT_GT(slow, fast);
  EXPECT_GT(walk->objective({trial(2, 0), trial(2, 0)}).score, slow);
}

// The whole loop with a stand-in for the lab whose walk goes as far as
// walkloop1.txt has frames: the search must find longer steps periods, have
// every candidate checked, and write the confirmed best back.
TEST(Tuner, SearchesChecksAndWritesTheConfirmedBest) {
  char pattern[] = "/tmp/velmark-tune-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string lab = dir + "/lab.sh";
  // The script takes the candidate's folder from --motions, logs its arguments and reports the
  // line count of walkloop1.txt as the distance. The stream is a temporary, so the file is
  // complete and closed before the script is first run.
  std::ofstream(lab) << R"(#!/bin/sh
for a; do case $a in --motions=*) m=${a#--motions=};; esac; done
echo "$@" >> "$(dirname "$0")/arguments"
echo "{\"trial\":\"walk\",\"ok\":true,\"forward\":$(wc -l < "$m/walkloop1.txt"),\"seconds\":100,\"falls\":0}"
)";
  // A file made by a stream is not executable, so the script could not be started without this.
  ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
  std::string parameters = dir + "/motions.txt";
  {
    std::ifstream in(VELMARK_PARAMETER_FILE);
    std::ofstream(parameters) << in.rdbuf();
  }
  // A work folder that does not exist yet is made.
  TuneOptions o = fakeLabOptions(lab, dir + "/work");
  // Points at the copy made above, because `write` makes the run change this file.
  o.parameterFile = parameters;
  o.evaluations = 12;
  o.write = true;
  MotionSearch search = *findSearch("walkfiles");
  // With a single whole-numbered parameter of nine possible values, 12 evaluations are enough to
  // reach the best one.
  search.parameters = {{"walk", "stepFrames", 6, 14, true}};
  std::string error;
  testing::internal::CaptureStdout();
  bool ran = Tuner(search, o).run(error);
  // Fetched before the first ASSERT, which could otherwise return with standard output still
  // redirected.
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran) << error << printed;
  EXPECT_NE(printed.find("evaluation 12 of 12"), std::string::npos) << printed;
  std::ifstream written(parameters);
  std::stringstream text;
  text << written.rdbuf();
  motiongen::Parameters p;
  ASSERT_TRUE(p.parse(text.str(), error));
  // More frames mean more lines and so a higher score, which puts the best value on the upper
  // bound.
  EXPECT_EQ(p.number("walk", "stepFrames"), 14);
  motiongen::Parameters committed;
  ASSERT_TRUE(committed.load(VELMARK_PARAMETER_FILE, error));
  EXPECT_EQ(p.number("back", "stepFrames"), committed.number("back", "stepFrames"));
  std::ifstream arguments(dir + "/arguments");
  std::string first;
  std::getline(arguments, first);
  EXPECT_NE(first.find("--json --motions=" + dir + "/work/motions --repeat=1"), std::string::npos) << first;
  EXPECT_NE(first.find("--block=127.0.3 "), std::string::npos) << first;
  // The search's own lab options come before the names of its trials.
  EXPECT_NE(first.find("--loops=20 walk"), std::string::npos) << first;
  EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
}

// Kept around the start, even a search that otherwise covers the whole box
// moves its parameters, and only within that share of their ranges.
TEST(Tuner, ASearchAroundTheStartStaysInItsBox) {
  char pattern[] = "/tmp/velmark-tune-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string lab = dir + "/lab.sh";
  // Every candidate scores the same, so the score gives the search no direction and cannot be what
  // keeps it near the start.
  std::ofstream(lab) << R"(#!/bin/sh
echo "{\"trial\":\"walk\",\"ok\":true,\"forward\":1,\"seconds\":10,\"falls\":0}"
)";
  ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
  TuneOptions o = fakeLabOptions(lab, dir);
  o.evaluations = 8;
  // A tenth of the range 0.02 to 0.12 allows moves of at most 0.01 either way.
  o.around = 0.1;
  MotionSearch search = *findSearch("walkfiles");
  search.parameters = {{"walk", "stepLength", 0.02, 0.12, false}};
  search.global = true;
  std::string error;
  motiongen::Parameters committed;
  ASSERT_TRUE(committed.load(VELMARK_PARAMETER_FILE, error)) << error;
  const double start = committed.number("walk", "stepLength");
  testing::internal::CaptureStdout();
  bool ran = Tuner(search, o).run(error);
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran) << error << printed;
  std::ifstream log(dir + "/search.csv");
  std::string line;
  // Skips the heading row, so that `rows` counts evaluations only.
  std::getline(log, line);
  int moved = 0, rows = 0;
  for (; std::getline(log, line); ++rows) {
    // The value stands after the second comma, and atof stops reading at whatever follows the
    // number.
    double value = std::atof(line.substr(line.find(',', line.find(',') + 1) + 1).c_str());
    EXPECT_LE(std::fabs(value - start), 0.1 * (0.12 - 0.02) + 1e-9) << line;
    moved += value != start;
  }
  EXPECT_EQ(rows, 8);
  // A search that never left the start would pass the distance check too, so at least one row has
  // to differ.
  EXPECT_GT(moved, 0);
  EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
}

// Several parameter sets per candidate: the first is the candidate itself
// (the committed parameters give the committed files), the others differ from
// it and from each other, and the confirmation measures the same sets again.
TEST(Tuner, MeasuresEachCandidateOverItsParameterSets) {
  char pattern[] = "/tmp/velmark-tune-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string lab = dir + "/lab.sh";
  // Each run appends a checksum of walkloop1.txt. Reading from standard input keeps the file name
  // out of the line, so sums from different folders can be compared.
  std::ofstream(lab) << R"(#!/bin/sh
for a; do case $a in --motions=*) m=${a#--motions=};; esac; done
cksum < "$m/walkloop1.txt" >> "$(dirname "$0")/files"
echo "{\"trial\":\"walk\",\"ok\":true,\"forward\":1,\"seconds\":10,\"falls\":0}"
)";
  ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
  TuneOptions o = fakeLabOptions(lab, dir);
  o.sets = 3;
  std::string error;
  testing::internal::CaptureStdout();
  bool ran = Tuner(*findSearch("walkfiles"), o).run(error);
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran) << error << printed;
  // Each set walks 1 m in 10 s without a fall, so the mean over the sets is 0.1 as well.
  EXPECT_NE(printed.find("3 sets score 0.1000"), std::string::npos) << printed;
  std::ifstream files(dir + "/files");
  std::vector<std::string> sums;
  for (std::string sum; std::getline(files, sum);) sums.push_back(sum);
  // Three sets for the start and three for its confirmation, with one lab run each and no further
  // candidates.
  ASSERT_EQ(sums.size(), 6u);
  EXPECT_NE(sums[0], sums[1]);
  EXPECT_NE(sums[1], sums[2]);
  EXPECT_NE(sums[0], sums[2]);
  EXPECT_EQ(std::vector<std::string>(sums.begin(), sums.begin() + 3), std::vector<std::string>(sums.begin() + 3, sums.end()));
  EXPECT_EQ(std::system(("cksum < " VELMARK_MOTIONS_DIR "/walkloop1.txt > " + dir + "/committed").c_str()), 0);
  std::ifstream committed(dir + "/committed");
  std::string sum;
  std::getline(committed, sum);
  // The first set must be the unchanged candidate, and here that is the committed motion.
  EXPECT_EQ(sums[0], sum);
  EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
}

// A work folder that cannot take the candidate files stops the search with
// an error, rather than every candidate looking refused by the checks.
TEST(Tuner, StopsWhenTheCandidateFilesCannotBeWritten) {
  TuneOptions o;
  o.parameterFile = VELMARK_PARAMETER_FILE;
  o.lab = "/bin/true";
  o.checker = VELMARK_CHECKER;
  // The parent folder is missing too, so the work folder cannot be made.
  o.workDirectory = "/nonexistent/velmark-tune";
  o.evaluations = 5;
  std::string error;
  testing::internal::CaptureStdout();
  bool ran = Tuner(*findSearch("kick"), o).run(error);
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(ran) << printed;
  EXPECT_NE(error.find("cannot make the work folder /nonexistent/velmark-tune"), std::string::npos) << error;
  // Five evaluations were asked for, so a missing second one shows that the run ended early.
  EXPECT_EQ(printed.find("evaluation 2 of"), std::string::npos) << printed;
}

// Every search with `--evaluations 0` hands the lab exactly the committed
// motion files.
TEST(Tuner, MeasuringTheStartGivesTheLabTheCommittedFiles) {
  char pattern[] = "/tmp/velmark-tune-start-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::string dir = pattern;
  std::string lab = dir + "/lab.sh";
  // Each run replaces `seen`, so after a search it holds the files of the last lab run, not a
  // mixture of several searches.
  std::ofstream(lab) << R"(#!/bin/sh
for a; do case $a in --motions=*) m=${a#--motions=};; esac; done
rm -rf "$(dirname "$0")/seen" && cp -r "$m" "$(dirname "$0")/seen"
echo '{"trial":"any","ok":true,"seconds":1}'
)";
  ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
  for (const MotionSearch& s : motionSearches()) {
    SCOPED_TRACE(s.motion);
    TuneOptions o = fakeLabOptions(lab, dir);
    std::string error;
    testing::internal::CaptureStdout();
    bool ran = Tuner(s, o).run(error);
    std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ran) << error << printed;
    motiongen::Parameters committed;
    ASSERT_TRUE(committed.load(VELMARK_PARAMETER_FILE, error));
    std::vector<motiongen::GeneratedFile> files;
    std::vector<std::string> errors;
    ASSERT_TRUE(motiongen::MotionBook(committed).build(files, errors));
    // The build only supplies the file names. The contents compared are the lab's copy and the
    // committed folder.
    for (const motiongen::GeneratedFile& f : files)
      EXPECT_EQ(readFile(dir + "/seen/" + f.name), readFile(std::string(VELMARK_MOTIONS_DIR) + "/" + f.name))
          << f.name;
  }
  EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
}

}  // namespace
}  // namespace tune
