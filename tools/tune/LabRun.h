#ifndef VELMARK_TUNE_LABRUN_H
#define VELMARK_TUNE_LABRUN_H

#include <map>
#include <string>
#include <vector>

namespace tune {

// The figures of one trial as the motion lab reports them: its numbers (true
// and false count as 1 and 0) and its texts, by field name.
struct TrialFigures {
  std::map<std::string, double> numbers;
  std::map<std::string, std::string> texts;

  // The number under `field`, or `fallback` when the trial has none.
  double number(const std::string& field, double fallback = 0) const;
  std::string text(const std::string& field) const;
};

// One JSON object a line, as `velmark-lab --json` prints them; lines that are
// not an object are skipped.
std::vector<TrialFigures> parseTrials(const std::string& output);

// The highest the torso came after it first lay (below 0.1 m) and before the
// trial's last tenth, metres, read
// from the height curve of the lab's picture of the trial (the second panel:
// 0 to 0.5 m from its bottom to its top edge); -1 when the picture holds none
// or the robot never lay.
double heightAfterLying(const std::string& svgPath);

// Runs `program` with `arguments` (no shell in between) in the folder
// `directory` ("" for ours) and returns what it printed on standard output;
// its standard error goes to ours. False when it cannot be started or does
// not end with status 0.
bool runProgram(const std::string& program, const std::vector<std::string>& arguments,
                const std::string& directory, std::string& output, std::string& error);

}  // namespace tune

#endif
