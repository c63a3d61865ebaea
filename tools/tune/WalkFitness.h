#ifndef VELMARK_TUNE_WALKFITNESS_H
#define VELMARK_TUNE_WALKFITNESS_H

#include <string>
#include <vector>

#include "tools/tune/LabRun.h"
#include "tools/tune/MotionSearch.h"

namespace tune {

// How one walk-engine trial of the lab counts: the figure it measures along
// the way it is meant to go, and the figure that meets its target.
enum class WalkMeasure { kForward, kBackward, kLeft, kRight, kTurnLeft, kTurnRight, kStandingOnly };

struct WalkTrial {
  const char* trial;
  WalkMeasure measure;
  double target;  // m/s or degrees/s; unused for kStandingOnly
};

// The lab's walk-engine trials the search measures every candidate on.
const std::vector<WalkTrial>& walkTrials();

// A fallen run costs more than the best and the worst speeds of all runs lie
// apart, so of two candidates on the same runs the one with fewer falls
// always scores higher, whatever their speeds.
extern const double kWalkFallCost;

// The score of one candidate's runs: the mean over runs of each run's speed
// as a share of its trial's target (within -1 and 1.5), less the costs of a
// slow stop, of drift and of heading lost on straight walks (at most 1), less
// kWalkFallCost for every run that fell.
Verdict walkFitness(const std::vector<TrialFigures>& runs);

}  // namespace tune

#endif
