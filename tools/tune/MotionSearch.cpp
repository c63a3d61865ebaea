#include "tools/tune/MotionSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>

namespace tune {

namespace {

// Field names of the lab's trial objects.
const char* const kFell = "falls";
const char* const kFallenAtEnd = "fallenAtEnd";
const char* const kForward = "forward";
const char* const kSideways = "sideways";
const char* const kHeading = "headingChange";
const char* const kSeconds = "seconds";
const char* const kGotUp = "gotUp";
const char* const kGetUpSeconds = "getUpSeconds";
const char* const kBallDistance = "ballDistance";
const char* const kBallDirection = "ballDirection";

const char* const kPicture = "svg";

// A get-up counts when the robot stands this soon after it lay.
const double kGetUpWithin = 6;
// Torso height of the crouched stance, metres.
const double kStandingHeight = 0.35;

// A fall costs more than any speed the walk could gain, so a falling
// candidate never beats a standing one.
const double kFallCost = 1.0;
// Drift beyond a tenth of the distance, and heading change beyond 10 degrees,
// cost in proportion.
const double kDriftCost = 0.5, kDriftAllowed = 0.1;
const double kHeadingCost = 0.01, kHeadingAllowed = 10;

double fellShare(const std::vector<TrialFigures>& trials) {
  double fell = 0;
  for (const TrialFigures& t : trials) fell += t.number(kFell) > 0 || t.number(kFallenAtEnd) > 0 ? 1 : 0;
  return trials.empty() ? 1 : fell / trials.size();
}

std::string line(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

// Speed along the robot's start heading, drift and heading kept in bounds.
Verdict forwardWalk(const std::vector<TrialFigures>& trials, double direction) {
  double speed = 0, drift = 0, heading = 0;
  for (const TrialFigures& t : trials) {
    double forward = direction * t.number(kForward), seconds = std::max(t.number(kSeconds), 1e-3);
    speed += forward / seconds;
    drift += std::max(0.0, std::fabs(t.number(kSideways)) / std::max(std::fabs(forward), 0.05) - kDriftAllowed);
    heading += std::max(0.0, std::fabs(t.number(kHeading)) - kHeadingAllowed);
  }
  double n = std::max<double>(trials.size(), 1), fell = fellShare(trials);
  Verdict v;
  v.score = speed / n - kFallCost * fell - kDriftCost * drift / n - kHeadingCost * heading / n;
  v.summary = line("speed %.3f m/s, falls %.0f%%, drift over %.2f, heading over %.1f deg", speed / n, 100 * fell,
                   drift / n, heading / n);
  return v;
}

Verdict walk(const std::vector<TrialFigures>& trials) { return forwardWalk(trials, 1); }
Verdict backward(const std::vector<TrialFigures>& trials) { return forwardWalk(trials, -1); }

// Left for "sideL", right for "sideR": a side step that goes the other way
// counts against it.
double sideOfTrial(const std::string& trial) { return trial.compare(0, 5, "sideR") == 0 ? -1 : 1; }

Verdict sideStep(const std::vector<TrialFigures>& trials) {
  double speed = 0, heading = 0;
  for (const TrialFigures& t : trials) {
    speed += sideOfTrial(t.text("trial")) * t.number(kSideways) / std::max(t.number(kSeconds), 1e-3);
    heading += std::max(0.0, std::fabs(t.number(kHeading)) - kHeadingAllowed);
  }
  double n = std::max<double>(trials.size(), 1), fell = fellShare(trials);
  Verdict v;
  v.score = speed / n - kFallCost * fell - kHeadingCost * heading / n;
  v.summary = line("sideways %.3f m/s, falls %.0f%%, heading over %.1f deg", speed / n, 100 * fell,
                   heading / n);
  return v;
}

// The angle a turn file is named for, left positive: "turnR40" is -40.
double namedTurn(const std::string& trial) {
  if (trial.size() < 6 || trial.compare(0, 4, "turn") != 0) return 0;
  double degrees = std::atof(trial.c_str() + 5);
  return trial[4] == 'R' ? -degrees : degrees;
}

// Each file's turn against its name, as a share of the name.
Verdict turn(const std::vector<TrialFigures>& trials) {
  double error = 0;
  for (const TrialFigures& t : trials) {
    double named = namedTurn(t.text("trial"));
    error += named == 0 ? 1 : std::fabs(t.number(kHeading) - named) / std::fabs(named);
  }
  double n = std::max<double>(trials.size(), 1), fell = fellShare(trials);
  Verdict v;
  v.score = -error / n - kFallCost * fell;
  v.summary = line("turn off its name by %.0f%%, falls %.0f%%", 100 * error / n, 100 * fell);
  return v;
}

// Standing again within the time counts 1, standing late 0.5; a robot still
// down counts up to 0.4 by the height its torso reached after it lay, so the
// search sees progress before the first stand.
Verdict getUp(const std::vector<TrialFigures>& trials) {
  double stood = 0, inTime = 0, seconds = 0, reach = 0;
  for (const TrialFigures& t : trials) {
    if (t.number(kGotUp) > 0 && t.number(kFallenAtEnd) <= 0) {
      stood += 1;
      seconds += t.number(kGetUpSeconds);
      inTime += t.number(kGetUpSeconds) <= kGetUpWithin ? 1 : 0;
      continue;
    }
    reach += std::clamp(heightAfterLying(t.text(kPicture)) / kStandingHeight, 0.0, 1.0);
  }
  double n = std::max<double>(trials.size(), 1), mean = stood > 0 ? seconds / stood : 0;
  Verdict v;
  v.score = (inTime + 0.5 * (stood - inTime) + 0.4 * reach) / n - 0.01 * (stood > 0 ? mean : 20);
  v.summary = line("stood %.0f of %.0f, %.0f within %.0f s, %.2f s on average; the others reached %.0f%% of standing",
                   stood, n, inTime, kGetUpWithin, mean, stood < n ? 100 * reach / (n - stood) : 100.0);
  return v;
}

Verdict kick(const std::vector<TrialFigures>& trials) {
  double distance = 0, direction = 0;
  for (const TrialFigures& t : trials) {
    distance += t.number(kBallDistance);
    direction += std::max(0.0, std::fabs(t.number(kBallDirection)) - 15);
  }
  double n = std::max<double>(trials.size(), 1), fell = fellShare(trials);
  Verdict v;
  v.score = distance / n - 0.05 * direction / n - 2 * kFallCost * fell;
  v.summary = line("ball %.2f m, direction over %.1f deg, falls %.0f%%", distance / n, direction / n,
                   100 * fell);
  return v;
}

std::vector<TunedParameter> gait(const std::string& s) {
  return {{s, "stepLength", 0.02, 0.12, false},   {s, "stepFrames", 6, 14, true},
          {s, "stepHeight", 0.01, 0.045, false},  {s, "sway", 0, 0.05, false},
          {s, "torsoHeight", 0.29, 0.37, false},  {s, "lean", -5, 20, false},
          {s, "liftStart", 0.05, 0.35, false},    {s, "liftEnd", 0.65, 0.95, false},
          {s, "lagCompensation", 0, 1, false},    {s, "latency", 0, 1, true},
          {s, "torsoFlow", 0, 1, false}};
}

// The forward walk also swings its arms against the legs, shapes its sway as
// a pendulum and sets the torso's speed at the file seams.
std::vector<TunedParameter> walkGait(const std::string& s) {
  std::vector<TunedParameter> p = gait(s);
  for (TunedParameter& t : p)
    if (t.key == "stepHeight") t.high = 0.05;
  p.push_back({s, "armSwing", -400, 400, false});
  p.push_back({s, "swayShape", 0, 1, false});
  p.push_back({s, "seamFlow", 0.5, 1.5, false});
  return p;
}

// Steps of fewer than 8 frames were found that side-step fast from the
// stance, but lose about half their steps after a walk or a turn.
std::vector<TunedParameter> sideGait(const std::string& s) {
  return {{s, "distance", 0.03, 0.12, false},     {s, "stepFrames", 8, 14, true},
          {s, "stepHeight", 0.005, 0.045, false}, {s, "weightShift", 0, 1, false},
          {s, "liftStart", 0.1, 0.5, false},      {s, "liftEnd", 0.55, 0.95, false},
          {s, "crouch", 0, 0.04, false},          {s, "lagCompensation", 0, 1, false},
          {s, "rollCompensation", 0, 1, false},   {s, "latency", 0, 1, true}};
}

std::vector<TunedParameter> turnGait(const std::string& s) {
  return {{s, "turnScale", 0.7, 1.6, false},     {s, "maxTurnPerStep", 10, 30, false},
          {s, "turnWidth", 0.055, 0.08, false},  {s, "stepFrames", 6, 14, true},
          {s, "stepHeight", 0.01, 0.045, false}, {s, "sway", 0, 0.05, false},
          {s, "lagCompensation", 0, 1, false}};
}

std::vector<TunedParameter> getUpPoses(const std::string& first, const std::string& squat, const std::string& stand) {
  return {{stand, "duration", 0.5, 3.0, false},  {first, "duration", 0.4, 1.2, false},  {first, "lj3", 60, 97, false},
          {first, "lj4", -125, -80, false},      {first, "lj5", 0, 60, false},
          {first, "aj1", -118, 0, false},        {squat, "duration", 0.6, 1.9, false},
          {squat, "torsoHeight", 0.22, 0.30, false}, {squat, "lean", 0, 40, false},
          {squat, "footForward", -0.02, 0.05, false}, {squat, "aj1", -60, 60, false}};
}

}  // namespace

const std::vector<MotionSearch>& motionSearches() {
  static const std::vector<MotionSearch> searches = {
      {"walk", walkGait("walk"), {"walk"}, walk, {"--loops=20"}},
      {"backward", gait("back"), {"back"}, backward},
      {"sideL", sideGait("sideL"), {"sideL", "sideR"}, sideStep, {}, true},
      {"turn", turnGait("turnL9"), {"turnL15", "turnR15", "turnL40", "turnR60", "turnL180"}, turn},
      {"getupBack", getUpPoses("back2", "back3", "back4"), {"getupBack"}, getUp, {}, true},
      {"getupFront", getUpPoses("front2", "front3", "front4"), {"getupFront"}, getUp, {}, true},
      {"kick", {{"kickL7", "leftY", 0.0, 0.1, false}, {"kickL7", "leftZ", 0.02, 0.07, false},
                {"kickL3", "leftY", -0.1, -0.02, false}, {"kickL1", "shift", 0.03, 0.07, false}},
       {"kickL", "kickR"}, kick},
  };
  return searches;
}

const MotionSearch* findSearch(const std::string& motion) {
  for (const MotionSearch& s : motionSearches())
    if (s.motion == motion) return &s;
  return nullptr;
}

}  // namespace tune
