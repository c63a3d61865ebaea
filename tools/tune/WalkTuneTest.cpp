/*
 * Checks the walk tuner from its parts up to the whole: the ordering of scores, the rewriting of
 * the parameter file, the options, the search on a synthetic measurer, and last WalkTuner itself
 * against shell scripts that print rows as the lab would. Several tests start from the committed
 * walk.txt, so a change to that file or to the bounds in walkKeys() can fail them. Tests that need
 * files work in a fresh folder under /tmp and remove it in their last step, so a failed ASSERT
 * leaves the folder behind for a look.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "tests/support/TextFile.h"
#include "tools/tune/WalkCandidate.h"
#include "tools/tune/WalkFitness.h"
#include "tools/tune/WalkTuneOptions.h"
#include "tools/tune/WalkTuner.h"
#include "walk/WalkParameters.h"

namespace tune {
namespace {

// Only read here: the tests that write do so to text in memory or to files under /tmp, and the one
// that passes this path to the tuner leaves `write` off.
const std::string kCommittedWalk = std::string(VELMARK_MOTIONS_DIR) + "/walk.txt";

// One run's figures under the keys walkFitness asks for. The default `stand` of 0.5 s lies within
// the allowed second, so it costs nothing unless a case sets it higher.
TrialFigures run(const char* trial, double forward, double sideways, double heading, double seconds, double falls,
                 double stand = 0.5) {
  TrialFigures t;
  t.texts["trial"] = trial;
  t.numbers = {{"forward", forward},   {"sideways", sideways}, {"headingChange", heading},
               {"seconds", seconds},   {"falls", falls},       {"standSeconds", stand}, {"ok", 1}};
  return t;
}

// Of two candidates on the same runs, the one with fewer falls scores higher
// however fast the other is, and among standing ones the faster wins.
TEST(WalkFitness, AFallOutweighsAnySpeed) {
  // The second case is the tightest for the cost of a fall, which is 4. The better side walks at
  // -5 m/s, held to a share of -1, and its 30 s stop reaches the cost limit of 1, so its mean over
  // two runs is -2 / 2 = -1, and its one fall makes that -5. The worse side falls twice, so its
  // speeds count for nothing and it scores -8.
  struct Case {
    const char* why;
    std::vector<TrialFigures> better, worse;
  } cases[] = {
      {"a standing crawl beats a falling sprint",
       {run("engineForward", 0.1, 0, 0, 10, 0), run("engineTurnL", 0, 0, 10, 5, 0)},
       {run("engineForward", 50, 0, 0, 10, 1), run("engineTurnL", 0, 0, 5000, 5, 0)}},
      {"one fall less beats walking backwards everywhere else",
       {run("engineForward", -50, 0, 0, 10, 0, 30), run("engineLeft", 0, -50, 0, 10, 1)},
       {run("engineForward", 50, 0, 0, 10, 1), run("engineLeft", 0, 50, 0, 10, 1)}},
      {"faster forward, both standing",
       {run("engineForward", 7, 0, 0, 10, 0)}, {run("engineForward", 5, 0, 0, 10, 0)}},
      {"turning right counts the right way", {run("engineTurnR", 0, 0, -600, 5, 0)}, {run("engineTurnR", 0, 0, -300, 5, 0)}},
      {"backward counts backwards", {run("engineBackward", -4, 0, 0, 10, 0)}, {run("engineBackward", 4, 0, 0, 10, 0)}},
      {"a slow stop costs", {run("engineForward", 5, 0, 0, 10, 0, 0.8)}, {run("engineForward", 5, 0, 0, 10, 0, 3)}},
      {"drift costs", {run("engineForward", 5, 0.3, 0, 10, 0)}, {run("engineForward", 5, 2, 0, 10, 0)}},
      {"a fall at the end is a fall", {run("engineArc", 0, 0, 0, 8, 0)}, [] {
         // `falls` stays 0, so the end figure alone has to make this a fall: the score is -4
         // against 0 for the same run left standing.
         TrialFigures t = run("engineArc", 0, 0, 0, 8, 0);
         t.numbers["fallenAtEnd"] = 1;
         return std::vector<TrialFigures>{t};
       }()},
  };
  for (const Case& c : cases) {
    EXPECT_GT(walkFitness(c.better).score, walkFitness(c.worse).score) << c.why;
  }
}

// The fallen run to the right still enters the mean speed and the count of runs, though not the
// sum of shares. The unknown trial is passed over, hence 3 runs and not 4, and a way without runs,
// here the right turn, shows as 0.
TEST(WalkFitness, SummarisesEachWayAndTheFalls) {
  Verdict v = walkFitness({run("engineForward", 7, 0, 0, 10, 0), run("engineTurnL", 0, 0, 600, 5, 0),
                           run("engineRight", 0, -3, 0, 10, 1), run("notAWalkTrial", 100, 0, 0, 1, 0)});
  EXPECT_NE(v.summary.find("fwd 0.700"), std::string::npos) << v.summary;
  EXPECT_NE(v.summary.find("right 0.300"), std::string::npos) << v.summary;
  EXPECT_NE(v.summary.find("turn 120/0"), std::string::npos) << v.summary;
  EXPECT_NE(v.summary.find("falls 1 of 3"), std::string::npos) << v.summary;
  // Forward 0.7 m/s and 120 degrees/s each meet their target for a share of 1; the fallen run adds
  // nothing to the sum but still divides it.
  EXPECT_DOUBLE_EQ(v.score, (1.0 + 1.0) / 3 - kWalkFallCost);
}

TEST(WalkCandidate, ScalingRoundTripsWithinTheBounds) {
  std::vector<double> low, high, middle, outside;
  for (const WalkKey& k : walkKeys()) {
    ASSERT_LT(k.low, k.high) << k.key;
    low.push_back(k.low);
    high.push_back(k.high);
    // Off the centre on purpose: with the two bounds swapped this would scale to 0.25 and not
    // 0.75, which a midpoint could not show.
    middle.push_back(0.25 * k.low + 0.75 * k.high);
    outside.push_back(k.high + 1);
  }
  for (const auto& values : {low, high, middle}) {
    std::vector<double> back = walkValues(scaledWalkValues(values));
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(back[i], values[i], 1e-12) << walkKeys()[i].key;
  }
  const std::vector<double> clamped = walkValues(scaledWalkValues(outside)), scaled = scaledWalkValues(middle);
  for (size_t i = 0; i < high.size(); ++i) {
    EXPECT_NEAR(clamped[i], high[i], 1e-12) << walkKeys()[i].key;
    EXPECT_NEAR(scaled[i], 0.75, 1e-12) << walkKeys()[i].key;
  }
}

// Every corner of the search's box gives a file the walk reads, with the
// values written, and the keys the search leaves alone as committed.
TEST(WalkCandidate, WritesFilesTheWalkAccepts) {
  const std::string committed = readFile(kCommittedWalk);
  WalkParameters before{};
  std::string error;
  ASSERT_TRUE(WalkParameters::read(kCommittedWalk, before, error)) << error;
  char pattern[] = "/tmp/velmark-walk-candidate-XXXXXX";
  // mkdtemp writes the folder's name over the X's, so `pattern` has to be a writable array and
  // holds the real path from here on.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/walk.txt";
  // One share is used for all keys at once: everything at its low bound, everything at its high
  // bound, and a point between.
  for (double share : {0.0, 1.0, 0.37}) {
    std::string text = committed;
    const std::vector<double> values = walkValues(std::vector<double>(walkKeys().size(), share));
    ASSERT_TRUE(writeWalkValues(values, text, error)) << error;
    std::ofstream(path) << text;
    WalkParameters read{};
    ASSERT_TRUE(WalkParameters::read(path, read, error)) << share << ": " << error;
    std::vector<double> back;
    ASSERT_TRUE(readWalkValues(text, back, error)) << error;
    // The file holds the values as decimal text, so they come back rounded; the small fixed term
    // keeps the limit above zero for a value of 0.
    for (size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(back[i], values[i], 1e-5 * std::fabs(values[i]) + 1e-12);
    // startSeconds stands for the keys the search leaves alone. The next check takes stepSeconds
    // to be the first of walkKeys(), so reordering the keys breaks it.
    EXPECT_EQ(read.startSeconds, before.startSeconds);
    EXPECT_NEAR(read.stepSeconds, values[0], 1e-6);
  }
  // The text has the first key but not the next one, so the failure comes after a key that could
  // be replaced. The text must still come back unchanged, not half rewritten.
  std::string lacking = "stepSeconds 0.2\n", problem;
  EXPECT_FALSE(writeWalkValues(walkValues(std::vector<double>(walkKeys().size(), 0.5)), lacking, problem));
  EXPECT_NE(problem.find("no \"sprintStepSeconds\""), std::string::npos) << problem;
  EXPECT_EQ(lacking, "stepSeconds 0.2\n");
  EXPECT_EQ(std::system((std::string("rm -r ") + pattern).c_str()), 0);
}

// scaledWalkValues clamps, so a committed value outside its bounds would be moved without notice,
// and the search would start from, and compare against, a walk other than the one in the file.
TEST(WalkCandidate, TheCommittedFileLiesInsideTheBox) {
  std::vector<double> values;
  std::string error;
  ASSERT_TRUE(readWalkValues(readFile(kCommittedWalk), values, error)) << error;
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_GE(values[i], walkKeys()[i].low) << walkKeys()[i].key;
    EXPECT_LE(values[i], walkKeys()[i].high) << walkKeys()[i].key;
  }
}

// The second `--write` stands after `--`, so it must reach the lab's arguments as plain text.
TEST(WalkTuneOptions, ReadsEveryOptionAndRefusesBadOnes) {
  WalkTuneOptions o;
  std::string error;
  ASSERT_TRUE(readWalkTuneOptions({"--generations", "3", "--minutes", "45", "--population", "8", "--repeats", "4", "--confirm", "20",
                                   "--jobs", "6", "--sigma", "0.2", "--seed", "7", "--work", "/tmp/w", "--write",
                                   "--parameters", "p.txt", "--motions", "m", "--lab", "l", "--", "--loops=3", "--write"},
                                  o, error))
      << error;
  EXPECT_EQ(o.generations, 3);
  EXPECT_EQ(o.minutes, 45);
  EXPECT_EQ(o.population, 8);
  EXPECT_EQ(o.repeats, 4);
  EXPECT_EQ(o.confirmRepeats, 20);
  EXPECT_EQ(o.jobs, 6);
  EXPECT_EQ(o.sigma, 0.2);
  EXPECT_EQ(o.seed, 7u);
  EXPECT_EQ(o.workDirectory, "/tmp/w");
  EXPECT_TRUE(o.write);
  EXPECT_EQ(o.parameterFile, "p.txt");
  EXPECT_EQ(o.motionsDir, "m");
  EXPECT_EQ(o.lab, "l");
  EXPECT_EQ(o.labArguments, (std::vector<std::string>{"--loops=3", "--write"}));
  const std::vector<std::vector<std::string>> bad = {
      {"--population", "4"}, {"--jobs", "0"},   {"--sigma", "0"},      {"--sigma", "1.5"}, {"--repeats", "2x"},
      {"--generations"},     {"--unknown", "1"}, {"stray"},            {"--seed", "-1"},   {"--confirm", ""}, {"--minutes", "-5"},
  };
  for (const auto& args : bad) {
    WalkTuneOptions refused;
    // Emptied so that the message of the case before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(readWalkTuneOptions(args, refused, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

// A measurer scoring the distance to a point inside the box.
class Bowl : public WalkMeasurer {
 public:
  // The score is minus the squared distance to 0.7 in every coordinate, so 0 is the best there is.
  // The start used below, four times 0.2, scores -(4 * 0.25) = -1.
  std::vector<Verdict> measure(const std::vector<std::vector<double>>& candidates) override {
    std::vector<Verdict> verdicts;
    for (const auto& x : candidates) {
      double d = 0;
      for (double v : x) d += (v - 0.7) * (v - 0.7);
      verdicts.push_back({-d, ""});
      ++batches[candidates.size()];
    }
    return verdicts;
  }
  // Candidates, not calls, counted by the size of the batch they came in: 30 generations of 8 give
  // batches[8] == 240, and the start measured alone goes under 1.
  std::map<size_t, int> batches;
};

TEST(WalkEvolution, ClimbsASyntheticBowlTheSameWayEachTime) {
  WalkTuneOptions o;
  o.generations = 30;
  o.population = 8;
  o.sigma = 0.2;
  const std::vector<double> start(4, 0.2);
  std::vector<double> bests[2];
  for (auto& best : bests) {
    Bowl bowl;
    WalkEvolution evolution(o, bowl);
    std::string error;
    testing::internal::CaptureStdout();
    // The start is measured outside the search, so it is not among the 240 evaluations.
    ASSERT_TRUE(evolution.run(start, bowl.measure({start})[0], error)) << error;
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("generation 30 of 30: 240 evaluations"), std::string::npos) << printed;
    EXPECT_EQ(evolution.evaluations, 240);
    EXPECT_EQ(bowl.batches[8], 240) << "every generation measured together";
    EXPECT_GT(evolution.bestVerdict.score, -0.01);
    best = evolution.best;
  }
  // Compared exactly: the same seed must give the same draws, which WalkEvolution also relies on
  // within a generation when it draws on a copy first and then again for the real step.
  EXPECT_EQ(bests[0], bests[1]);
}

// The whole tuner against a stand-in lab whose forward speed grows with the
// longest step: the search finds longer steps, measures start and best again
// over the confirmation's runs and writes the best, which the walk reads.
TEST(WalkTuner, SearchesConfirmsAndWritesABetterWalk) {
  char pattern[] = "/tmp/velmark-walk-tune-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string dir = pattern, lab = dir + "/lab.sh", parameters = dir + "/walk.txt";
  std::ofstream(parameters) << readFile(kCommittedWalk);
  // The script reads maxStepForward from the candidate's own walk.txt and reports it as metres
  // covered in one second, so the speed equals the step. It also adds its --repeat value to a file
  // beside itself, one line a call. The stream is a temporary, closed at the end of the statement,
  // so the script is complete before it is run.
  std::ofstream(lab) << R"(#!/bin/sh
for a; do case $a in --motions=*) m=${a#--motions=};; --repeat=*) r=${a#--repeat=};; esac; done
step=$(awk '$1 == "maxStepForward" { print $2 }' "$m/walk.txt")
echo "$r" >> "$(dirname "$0")/repeats"
echo "{\"trial\":\"engineForward\",\"ok\":true,\"forward\":$step,\"seconds\":1,\"falls\":0}"
)";
  ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
  WalkTuneOptions o;
  o.parameterFile = parameters;
  o.motionsDir = VELMARK_MOTIONS_DIR;
  o.lab = lab;
  o.workDirectory = dir + "/work";
  o.generations = 2;
  o.population = 5;
  o.repeats = 1;
  o.confirmRepeats = 3;
  o.jobs = 3;
  o.write = true;
  std::string error;
  testing::internal::CaptureStdout();
  const bool ran = WalkTuner(o).run(error);
  const std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(ran) << error << printed;
  EXPECT_NE(printed.find("generation 2 of 2: 10 evaluations"), std::string::npos) << printed;
  EXPECT_NE(printed.find("wrote the best parameters"), std::string::npos) << printed;
  WalkParameters before{}, after{};
  ASSERT_TRUE(WalkParameters::read(kCommittedWalk, before, error)) << error;
  ASSERT_TRUE(WalkParameters::read(parameters, after, error)) << error;
  EXPECT_GT(after.maxStepForward, before.maxStepForward);
  EXPECT_EQ(after.startSeconds, before.startSeconds);
  std::string repeats;
  // The calls of the search may run at once, but they all write "1", so their order does not show.
  // measure() joins its workers before it returns, so the two lines of the confirmation come last;
  // there are two only because the best differs from the start.
  for (int i = 0; i < 11; ++i) repeats += "1\n";
  EXPECT_EQ(readFile(dir + "/repeats"), repeats + "3\n3\n") << "the start and 10 candidates, then both again";
  std::ifstream log(o.workDirectory + "/walk-search.csv");
  int rows = 0;
  for (std::string line; std::getline(log, line);) ++rows;
  // The heading, the start with its 10 candidates, and the two measured again.
  EXPECT_EQ(rows, 1 + 11 + 2);
  EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
}

// A run that did not happen runs again with its trial; one that does not
// happen again counts as a fall.
TEST(WalkTuner, RunsAMissingTrialAgainAndCountsItAsAFallWhenItStaysMissing) {
  // With no generations the start is the only candidate, so the first lab call runs all trials and
  // the second is the repeat for the missing one. With 1 the repeat succeeds; with 2 it is missing
  // again and becomes a fall. The confirmation's call comes third and is past the count in both
  // cases.
  struct Case {
    int missingCalls;  // lab calls whose engineForward run does not happen
    bool fall;
  } cases[] = {{1, false}, {2, true}};
  for (const Case& c : cases) {
    char pattern[] = "/tmp/velmark-walk-missing-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern, lab = dir + "/lab.sh";
    // Each call adds a line to `calls`, and the number of lines tells the script which call it is.
    // The turn's row is printed on the repeat too, though only engineForward was asked for; the
    // tuner has to drop it, or the turn would count twice and the fall case would score 2 / 3 - 4.
    std::ofstream(lab) << "#!/bin/sh\n"
                          "calls=\"$(dirname \"$0\")/calls\"; echo >> \"$calls\"\n"
                          "if [ $(wc -l < \"$calls\") -le " << c.missingCalls << " ]; then\n"
                          "  echo '{\"trial\":\"engineForward\",\"run\":1,\"ok\":false,\"error\":\"ended\"}'\n"
                          "else\n"
                          "  echo '{\"trial\":\"engineForward\",\"run\":1,\"ok\":true,\"forward\":7,\"seconds\":10}'\n"
                          "fi\n"
                          "echo '{\"trial\":\"engineTurnL\",\"run\":1,\"ok\":true,\"headingChange\":600,\"seconds\":5}'\n";
    ASSERT_EQ(chmod(lab.c_str(), 0755), 0);
    WalkTuneOptions o;
    o.parameterFile = kCommittedWalk;
    o.motionsDir = VELMARK_MOTIONS_DIR;
    o.lab = lab;
    o.workDirectory = dir + "/work";
    o.generations = 0;
    o.repeats = 1;
    o.confirmRepeats = 1;
    std::string error;
    testing::internal::CaptureStdout();
    const bool ran = WalkTuner(o).run(error);
    const std::string printed = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(ran) << error << printed;
    EXPECT_NE(printed.find("run 1 of engineForward did not happen, its trial runs again: ended"), std::string::npos)
        << printed;
    // Candidate 1 is the start's first measurement. Both runs meet their target, which gives (1 +
    // 1) / 2 = 1; with the forward run a fall it is 1 / 2 - 4 = -3.5.
    EXPECT_NE(printed.find(c.fall ? "candidate 1: score -3.5000" : "candidate 1: score 1.0000"), std::string::npos)
        << printed;
    EXPECT_EQ(std::system(("rm -r " + dir).c_str()), 0);
  }
}

}  // namespace
}  // namespace tune
