/*
 * Runs the three writers of ResultTable over the same two results, one complete and one failed,
 * and checks the text they produce. The JSON lines are also parsed back.
 */
#include "lab/ResultTable.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The two results take different branches: the walk never lay, while the get-up lay and stayed
// down, so its gotUp cell is filled.
std::vector<TrialResult> twoResults() {
  TrialResult walk;
  walk.trial = "walk";
  walk.ok = true;
  walk.figures.seconds = 10;
  walk.figures.forward = 0.5;
  walk.samples = 250;
  TrialResult getUp;
  getUp.trial = "getupBack";
  // The comma is there on purpose: it makes the CSV writer quote this text.
  getUp.error = "the motion did not end, in time";
  getUp.figures.lay = true;
  getUp.figures.fallenAtEnd = true;
  getUp.samples = 100;
  return {walk, getUp};
}

TEST(ResultTable, TableHasAHeaderARowPerResultAndTheLegend) {
  std::ostringstream out;
  ResultTable::writeTable(out, twoResults());
  const std::string text = out.str();
  EXPECT_EQ(0u, text.find("trial"));
  // The leading newline ties the match to the start of a row.
  EXPECT_NE(std::string::npos, text.find("\nwalk "));
  EXPECT_NE(std::string::npos, text.find("0.500"));
  EXPECT_NE(std::string::npos, text.find("\ngetupBack "));
  EXPECT_NE(std::string::npos, text.find(" no "));  // lay, did not get up
  EXPECT_NE(std::string::npos, text.find("lying"));
  EXPECT_NE(std::string::npos, text.find("legend:"));
}

TEST(ResultTable, CsvQuotesTextsWithCommas) {
  std::ostringstream out;
  ResultTable::writeCsv(out, twoResults());
  std::istringstream lines(out.str());
  std::string header, walk, getUp, extra;
  std::getline(lines, header);
  std::getline(lines, walk);
  std::getline(lines, getUp);
  EXPECT_FALSE(std::getline(lines, extra));
  EXPECT_EQ(0u, header.find("trial,run,ok,"));
  // run is not set in twoResults(), so the first 1 is TrialResult's default; the second is ok.
  EXPECT_EQ(0u, walk.find("walk,1,1,250,10,0.5,"));
  EXPECT_NE(std::string::npos, getUp.find(",\"the motion did not end, in time\""));
}

TEST(ResultTable, JsonIsOneLinePerResult) {
  std::ostringstream out;
  ResultTable::writeJson(out, twoResults());
  std::istringstream lines(out.str());
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    TrialResult r;
    // Each line must be a complete object by itself for this to succeed.
    EXPECT_TRUE(TrialResult::fromJson(line, r));
    ++count;
  }
  EXPECT_EQ(2, count);
}

}  // namespace
