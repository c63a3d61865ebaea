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
};

const std::vector<MotionSearch>& motionSearches();

// The search for `motion`, or null when there is none.
const MotionSearch* findSearch(const std::string& motion);

}  // namespace tune

#endif
