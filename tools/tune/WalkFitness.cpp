#include "tools/tune/WalkFitness.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tune {

namespace {

// The share of a target a run may count for: a run far past its target
// does not buy a fall elsewhere, and one going the wrong way costs at most
// as much as a standing one gains.
const double kLeastShare = -1, kMostShare = 1.5;
const double kMostCost = 1;

// Seconds to come to a stand beyond this cost in proportion.
const double kStandAllowed = 1, kStandCost = 0.2;
// A straight walk may drift sideways by a tenth of its way and lose 10
// degrees of heading.
const double kDriftAllowed = 0.1, kDriftCost = 0.5;
const double kHeadingAllowed = 10, kHeadingCost = 0.005;

}  // namespace

const double kWalkFallCost = (kMostShare - kLeastShare) + kMostCost + 0.5;

const std::vector<WalkTrial>& walkTrials() {
  static const std::vector<WalkTrial> trials = {
      {"engineForward", WalkMeasure::kForward, 0.7},     {"engineBackward", WalkMeasure::kBackward, 0.4},
      {"engineLeft", WalkMeasure::kLeft, 0.3},           {"engineRight", WalkMeasure::kRight, 0.3},
      {"engineTurnL", WalkMeasure::kTurnLeft, 120},      {"engineTurnR", WalkMeasure::kTurnRight, 120},
      {"engineStopGo", WalkMeasure::kForward, 0.5},      {"engineArc", WalkMeasure::kStandingOnly, 0},
  };
  return trials;
}

namespace {

// The index of the run's trial in walkTrials(), or -1.
int trialOf(const TrialFigures& run) {
  const std::string name = run.text("trial");
  const std::vector<WalkTrial>& trials = walkTrials();
  for (size_t i = 0; i < trials.size(); ++i)
    if (name == trials[i].trial) return int(i);
  return -1;
}

bool fell(const TrialFigures& run) { return run.number("falls") > 0 || run.number("fallenAtEnd") > 0; }

// The run's speed the way its trial goes: m/s, or degrees/s for a turn.
double speedOf(const WalkTrial& t, const TrialFigures& run) {
  const double seconds = std::max(run.number("seconds"), 1e-3);
  switch (t.measure) {
    case WalkMeasure::kForward: return run.number("forward") / seconds;
    case WalkMeasure::kBackward: return -run.number("forward") / seconds;
    case WalkMeasure::kLeft: return run.number("sideways") / seconds;
    case WalkMeasure::kRight: return -run.number("sideways") / seconds;
    case WalkMeasure::kTurnLeft: return run.number("headingChange") / seconds;
    case WalkMeasure::kTurnRight: return -run.number("headingChange") / seconds;
    case WalkMeasure::kStandingOnly: return 0;
  }
  return 0;
}

// Drift off a straight way, as the share of the way beyond the allowance.
double driftOf(const WalkTrial& t, const TrialFigures& run) {
  const double along = std::fabs(run.number("forward")), across = std::fabs(run.number("sideways"));
  switch (t.measure) {
    case WalkMeasure::kForward:
    case WalkMeasure::kBackward: return std::max(0.0, across / std::max(along, 0.05) - kDriftAllowed);
    case WalkMeasure::kLeft:
    case WalkMeasure::kRight: return std::max(0.0, along / std::max(across, 0.05) - kDriftAllowed);
    default: return 0;
  }
}

double costOf(const WalkTrial& t, const TrialFigures& run) {
  const bool straight = t.measure != WalkMeasure::kTurnLeft && t.measure != WalkMeasure::kTurnRight &&
                        t.measure != WalkMeasure::kStandingOnly;
  double cost = kStandCost * std::max(0.0, run.number("standSeconds") - kStandAllowed) + kDriftCost * driftOf(t, run);
  if (straight) cost += kHeadingCost * std::max(0.0, std::fabs(run.number("headingChange")) - kHeadingAllowed);
  return std::min(cost, kMostCost);
}

}  // namespace

Verdict walkFitness(const std::vector<TrialFigures>& runs) {
  const std::vector<WalkTrial>& trials = walkTrials();
  std::vector<double> speed(trials.size()), speedRuns(trials.size());
  double sum = 0, falls = 0, counted = 0, stand = 0;
  for (const TrialFigures& run : runs) {
    const int i = trialOf(run);
    if (i < 0) continue;
    const WalkTrial& t = trials[i];
    const double s = speedOf(t, run);
    ++counted;
    speed[i] += s;
    speedRuns[i] += 1;
    stand += run.number("standSeconds");
    if (fell(run)) {
      ++falls;
      continue;
    }
    const double share = t.target > 0 ? s / t.target : 0;
    sum += std::clamp(share, kLeastShare, kMostShare) - costOf(t, run);
  }
  Verdict v;
  if (counted == 0) {
    v.score = -kWalkFallCost;
    v.summary = "no walk-engine run";
    return v;
  }
  auto mean = [&](int i) { return speedRuns[i] > 0 ? speed[i] / speedRuns[i] : 0.0; };
  v.score = sum / counted - kWalkFallCost * falls;
  v.summary = formatLine("fwd %.3f back %.3f left %.3f right %.3f m/s, turn %.0f/%.0f deg/s, stand %.2f s, falls %.0f of %.0f",
                         mean(0), mean(1), mean(2), mean(3), mean(4), mean(5), stand / counted, falls, counted);
  return v;
}

}  // namespace tune
