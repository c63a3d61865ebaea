#ifndef VELMARK_TUNE_MOTIONSEARCH_H
#define VELMARK_TUNE_MOTIONSEARCH_H

#include <string>
#include <vector>

#include "tools/tune/LabRun.h"

namespace tune {

// A parameter of the generator's file the search may move, within its bounds.
struct TunedParameter {
  std::string section;
  std::string key;
  double low, high;
  bool whole;  // a count: rounded to a whole number
};

// A parameter that follows searched ones: `key` of `section` is set `share`
// of the way from the value `key` has in `from` to the one it has in `to`, so
// the poses inside an even swing stay on it while its ends move.
struct TiedParameter {
  std::string section;
  std::string key;
  std::string from, to;
  double share;
};

// What the search makes of a batch of trials: the score it maximises and a
// line a person reads.
struct Verdict {
  double score = 0;
  std::string summary;
};

using Objective = Verdict (*)(const std::vector<TrialFigures>& trials);

// One motion's search: the parameters it moves, the lab trials that measure
// it and how their figures are scored.
struct MotionSearch {
  std::string motion;
  std::vector<TunedParameter> parameters;
  std::vector<std::string> trials;
  Objective objective;
  std::vector<std::string> labOptions = {};  // the lab's options these trials need
  // Search the whole box (a controlled random search) rather than around the
  // committed values: for poses whose neighbourhood scores flat.
  bool global = false;
  std::vector<TiedParameter> ties = {};  // set after the searched parameters
  // The search's first step, as a share of every parameter's range: small
  // where the score changes sharply (a foot that meets the ball or misses it).
  double step = 0.15;
};

/// printf into a string of at most 159 characters, for progress and summary lines.
std::string formatLine(const char* format, ...);

const std::vector<MotionSearch>& motionSearches();

// The search for `motion`, or null when there is none.
const MotionSearch* findSearch(const std::string& motion);

// The parameter file's `text` with the search's parameters set to `values`
// (in the order of its table) and its tied parameters set from them; false
// with `problem` set when the file lacks a section the search names.
bool applyValues(const MotionSearch& search, const std::vector<double>& values, std::string& text,
                 std::string& problem);

}  // namespace tune

#endif
