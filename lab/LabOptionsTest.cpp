/*
 * Checks how LabOptions turns a command line into fields and how its per-run getters hand out the
 * given poses. A helper builds argv from a short list, and each case starts from a fresh
 * LabOptions. The cases cover a full command line, the defaults, a fixed server address and
 * arguments that must be refused with an error text.
 */
#include "lab/LabOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the list by value so that the program name can go in front as argv[0]. There is no null
// pointer after the last argument as in main's argv, so parse must go by argc, and it must not
// write to the strings, which are literals.
bool parse(std::vector<const char*> args, LabOptions& options, std::string& error) {
  args.insert(args.begin(), "velmark-lab");
  return options.parse(static_cast<int>(args.size()), const_cast<char**>(args.data()), error);
}

TEST(LabOptions, ReadsTrialsAndValues) {
  LabOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--json", "walk", "getupBack", "--repeat=3", "--loops=2", "--jobs=4",
                     "--motions=/tmp/m", "--out=o", "--block=127.0.9", "--start=-2,1.5,90",
                     "--start=0,0,-45", "--ball=0.16,0.03", "--ball=0.17,-0.01",
                     "--tip=0.3,-0.8", "--tip=0.2,-0.4,-0.25", "--retry=60", "--phase=10"},
                    o, error))
      << error;
  EXPECT_EQ(LabOptions::Output::kJson, o.output);
  EXPECT_EQ((std::vector<std::string>{"walk", "getupBack"}), o.trials);
  EXPECT_EQ(3, o.repeat);
  EXPECT_EQ(2, o.loops);
  EXPECT_EQ(4, o.jobs);
  EXPECT_EQ("/tmp/m", o.motionsDir);
  EXPECT_EQ("o", o.outDir);
  // The block is given without its last dot and kept with it, ready for a final number to be
  // appended.
  EXPECT_EQ("127.0.9.", o.addressPrefix);
  // Runs take the starts in turn.
  EXPECT_DOUBLE_EQ(-2, o.startOf(1).pos.x);
  EXPECT_DOUBLE_EQ(-45, o.startOf(2).heading);
  // Two starts are given, so run 3 comes round to the first again, heading 90.
  EXPECT_DOUBLE_EQ(90, o.startOf(3).heading);
  // And the ball places.
  ASSERT_TRUE(o.ballOf(1) && o.ballOf(2) && o.ballOf(3));
  EXPECT_DOUBLE_EQ(0.16, o.ballOf(1)->ahead);
  EXPECT_DOUBLE_EQ(-0.01, o.ballOf(2)->out);
  EXPECT_DOUBLE_EQ(0.03, o.ballOf(3)->out);
  // And the tipping poses.
  ASSERT_TRUE(o.tipOf(1) && o.tipOf(2) && o.tipOf(3));
  EXPECT_DOUBLE_EQ(0.3, o.tipOf(1)->hipPitch);
  EXPECT_DOUBLE_EQ(-0.4, o.tipOf(2)->anklePitch);
  EXPECT_DOUBLE_EQ(-0.8, o.tipOf(3)->anklePitch);
  // A tip without its roll leaves the side's own.
  EXPECT_FALSE(o.tipOf(1)->roll);
  // value_or makes a missing roll fail the comparison instead of reading an empty optional.
  EXPECT_EQ(-0.25, o.tipOf(2)->roll.value_or(0));
  EXPECT_EQ(60, o.retrySeconds);
  EXPECT_EQ(10, o.kickPhase);
}

TEST(LabOptions, DefaultsWithoutOptions) {
  LabOptions o;
  std::string error;
  ASSERT_TRUE(parse({}, o, error));
  EXPECT_TRUE(o.trials.empty());
  EXPECT_EQ(LabOptions::Output::kTable, o.output);
  // The field itself starts empty, so parse must have filled in a directory.
  EXPECT_FALSE(o.motionsDir.empty());
  EXPECT_DOUBLE_EQ(-3, o.startOf(1).pos.x);
  EXPECT_FALSE(o.ballOf(1));
  EXPECT_FALSE(o.tipOf(1));
  EXPECT_EQ(0, o.retrySeconds);
  EXPECT_EQ(25, o.kickPhase);
  EXPECT_EQ("127.0.2.", o.addressPrefix);
}

TEST(LabOptions, AFixedAddressIsOneJob) {
  LabOptions o;
  std::string error;
  ASSERT_TRUE(parse({"--jobs=3", "--address=127.0.1.21"}, o, error));
  // The three jobs asked for drop to one, as a single address serves one job.
  EXPECT_EQ(1, o.jobs);
  EXPECT_EQ("127.0.1.21", o.address);
}

TEST(LabOptions, RefusesBadInput) {
  // Wrong counts of numbers, trailing characters, values out of range, an unknown option and a
  // misspelt trial name.
  const char* bad[] = {"--repeat=0", "--repeat=x", "--jobs=", "--loops=-1", "--start=1,2",
                       "--start=20,0,0", "--start=1,2,3x", "--block=127.0", "--block=127.0.256",
                       "--address=127.0.1", "--address=a.b.c.d", "--frobnicate", "walkk", "--out=",
                       "--ball=0.2", "--ball=0.2,x", "--ball=0.6,0", "--ball=0.2,0.05,1",
                       "--tip=0.4", "--tip=0.4,y", "--tip=2,-0.8", "--tip=0.4,-2", "--tip=0.4,-0.8,", "--tip=0.4,-0.8,0.8", "--tip=0.4,-0.8,0,0",
                       "--retry=0", "--retry=x", "--retry=301", "--phase=-1", "--phase=34"};
  for (const char* arg : bad) {
    SCOPED_TRACE(arg);
    LabOptions o;
    std::string error;
    EXPECT_FALSE(parse({arg}, o, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
