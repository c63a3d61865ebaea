#include "tools/tune/MotionSearch.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>

#include "tools/motiongen/ParameterText.h"
#include "tools/motiongen/Parameters.h"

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
// Each second a turn file plays costs as much as turning 1 % off its name, so
// of two accurate turns the faster one wins.
const double kTurnSecondCost = 0.01;

double fellShare(const std::vector<TrialFigures>& trials) {
  double fell = 0;
  for (const TrialFigures& t : trials) fell += t.number(kFell) > 0 || t.number(kFallenAtEnd) > 0 ? 1 : 0;
  return trials.empty() ? 1 : fell / trials.size();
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
  v.summary = formatLine("speed %.3f m/s, falls %.0f%%, drift over %.2f, heading over %.1f deg", speed / n, 100 * fell,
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
  v.summary = formatLine("sideways %.3f m/s, falls %.0f%%, heading over %.1f deg", speed / n, 100 * fell,
                   heading / n);
  return v;
}

// The angle a turn file is named for, left positive: "turnR40" is -40.
double namedTurn(const std::string& trial) {
  if (trial.size() < 6 || trial.compare(0, 4, "turn") != 0) return 0;
  double degrees = std::atof(trial.c_str() + 5);
  return trial[4] == 'R' ? -degrees : degrees;
}

// Each file's turn against its name, as a share of the name, and the seconds
// the file plays.
Verdict turn(const std::vector<TrialFigures>& trials) {
  double error = 0, seconds = 0;
  for (const TrialFigures& t : trials) {
    double named = namedTurn(t.text("trial"));
    error += named == 0 ? 1 : std::fabs(t.number(kHeading) - named) / std::fabs(named);
    seconds += t.number(kSeconds);
  }
  double n = std::max<double>(trials.size(), 1), fell = fellShare(trials);
  Verdict v;
  v.score = -error / n - kTurnSecondCost * seconds / n - kFallCost * fell;
  v.summary = formatLine("turn off its name by %.0f%%, %.1f s a file, falls %.0f%%", 100 * error / n, seconds / n,
                   100 * fell);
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
  v.summary = formatLine("stood %.0f of %.0f, %.0f within %.0f s, %.2f s on average; the others reached %.0f%% of standing",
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
  v.summary = formatLine("ball %.2f m, direction over %.1f deg, falls %.0f%%", distance / n, direction / n,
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
  return {{s, "turnScale", 0.7, 1.6, false},     {s, "maxTurnPerStep", 10, 40, false},
          {s, "turnWidth", 0.055, 0.08, false},  {s, "stepFrames", 6, 14, true},
          {s, "stepHeight", 0.01, 0.045, false}, {s, "sway", 0, 0.05, false},
          {s, "lagCompensation", 0, 1, false}};
}

// Every joint a given-legs get-up pose names, mirror symmetric, within 3
// degrees of the stops.
std::vector<TunedParameter> givenPose(const std::string& s, double shortest, double longest) {
  return {{s, "duration", shortest, longest, false}, {s, "aj1", -117, 117, false}, {s, "aj2", 2, 92, false},
          {s, "aj4", -87, -2, false},                {s, "lj1", -87, -2, false},   {s, "lj2", -22, 42, false},
          {s, "lj3", -22, 97, false},                {s, "lj4", -127, -2, false},  {s, "lj5", -42, 72, false},
          {s, "lj6", -20, 20, false}};
}

// The sequence loads the second pose 60 (back) or 50 (front) cycles after the
// first, the stance 100 or 80 after the second.
std::vector<TunedParameter> getUpPoses(const std::string& first, const std::string& squat, const std::string& stand,
                                       double firstLongest, double squatLongest) {
  std::vector<TunedParameter> p = givenPose(first, 0.4, firstLongest);
  for (const TunedParameter& t : givenPose(squat, 0.6, squatLongest)) p.push_back(t);
  p.push_back({stand, "duration", 0.5, 3.0, false});
  return p;
}

// The left kick; the right one is its mirror. The kicking leg's hip, knee and
// ankle at the drawn-back pose (phase 3) and through the ball (phase 7), the
// standing leg during the swing, the weight shift and the lift before it.
std::vector<TunedParameter> kickPoses() {
  return {{"kickL1", "shift", 0.03, 0.07, false},  {"kickL1", "torsoHeight", 0.31, 0.37, false},
          {"kickL1", "leftYaw", -5, 20, false},    {"kickL1", "aj2", 5, 40, false},
          {"kickL1", "laj1", -110, 0, false},      {"kickL2", "leftY", -0.1, 0.0, false},
          {"kickL2", "leftZ", 0.01, 0.06, false},  {"kickL2", "leftX", -0.03, 0.03, false},
          {"kickL3", "llj3", -20, 60, false},      {"kickL3", "llj4", -127, -40, false},
          {"kickL3", "llj5", -42, 72, false},      {"kickL4", "rlj3", 0, 60, false},
          {"kickL4", "rlj4", -100, -20, false},    {"kickL4", "rlj5", 0, 60, false},
          {"kickL7", "llj3", 10, 97, false},       {"kickL7", "llj4", -127, -2, false},
          {"kickL7", "llj5", -42, 72, false},      {"kickL7", "rlj3", 0, 60, false},
          {"kickL7", "rlj4", -100, -20, false},    {"kickL7", "rlj5", 0, 60, false}};
}

// The right-foot shot: the weight shift, the lift, the drawn-back and swing
// foot places and torso poses of its waypoints, and how far its targets
// invert the controller.
std::vector<TunedParameter> shotPoses() {
  return {{"shoot.shift", "shift", -0.08, -0.02, false},     {"shoot.lift", "rightZ", 0.02, 0.07, false},
          {"shoot.draw", "rightY", -0.12, 0.0, false},       {"shoot.draw", "rightZ", 0.02, 0.08, false},
          {"shoot.draw", "rightPitch", -40, 20, false},      {"shoot.draw", "lean", -10, 15, false},
          {"shoot.swing", "rightY", 0.0, 0.16, false},       {"shoot.swing", "rightZ", 0.0, 0.07, false},
          {"shoot.swing", "rightPitch", -30, 30, false},     {"shoot.swing", "lean", -15, 30, false},
          {"shoot.swing", "torsoHeight", 0.30, 0.37, false}, {"shoot", "lagCompensation", 0, 1, false}};
}

// Where the approach may leave the ball before a kick: touching the toes or
// rolled a little ahead, and anywhere within the 0.08 m it allows beside the
// ball-goal line on the kicking foot's side. A kick scored on one place only
// is tuned to that place.
std::vector<std::string> ballPlaces() {
  return {"--ball=0.155,0.05", "--ball=0.17,0.02", "--ball=0.17,0.08", "--ball=0.185,0.05"};
}

// How a fall may leave the robot on its front: tipped over from the stance
// with the hips and ankles at these pitches it comes to lie in slightly
// different poses, and a get-up searched from a few of them alone stood from
// those only. Twenty of them, so run k of --repeats 20 takes tip k.
std::vector<std::string> frontTips() {
  std::vector<std::string> tips;
  for (const char* hip : {"0.15", "0.2", "0.3", "0.4", "0.43"})
    for (const char* ankle : {"-0.6", "-0.8", "-1.0", "-1.2"})
      tips.push_back(std::string("--tip=") + hip + "," + ankle);
  return tips;
}

// The swing from phase 3 to phase 7 is one even move over 7 cycles: phase 4
// ends 2 of them in, phases 5 and 6 three.
std::vector<TiedParameter> kickSwing() {
  std::vector<TiedParameter> ties;
  for (const char* key : {"llj3", "llj4", "llj5"}) {
    ties.push_back({"kickL4", key, "kickL3", "kickL7", 2.0 / 7});
    ties.push_back({"kickL5", key, "kickL3", "kickL7", 3.0 / 7});
    ties.push_back({"kickL6", key, "kickL3", "kickL7", 3.0 / 7});
  }
  return ties;
}

}  // namespace

std::string formatLine(const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

const std::vector<MotionSearch>& motionSearches() {
  static const std::vector<MotionSearch> searches = {
      {"walkfiles", walkGait("walk"), {"walk"}, walk, {"--loops=20"}},
      {"backward", gait("back"), {"back"}, backward},
      {"sideL", sideGait("sideL"), {"sideL", "sideR"}, sideStep, {}, true},
      {"turn", turnGait("turnL9"), {"turnL15", "turnR15", "turnL40", "turnR60", "turnL180"}, turn},
      {"getupBack", getUpPoses("back2", "back3", "back4", 1.2, 2.0), {"getupBack"}, getUp, {}, true},
      {"getupFront", getUpPoses("front2", "front3", "front4", 1.0, 1.6), {"getupFront"}, getUp, frontTips(), true},
      {"kick", kickPoses(), {"kickL", "kickR"}, kick, ballPlaces(), false, kickSwing(), 0.05},
      {"shoot", shotPoses(), {"shoot"}, kick, ballPlaces(), false, {}, 0.05},
  };
  return searches;
}

const MotionSearch* findSearch(const std::string& motion) {
  for (const MotionSearch& s : motionSearches())
    if (s.motion == motion) return &s;
  return nullptr;
}

bool applyValues(const MotionSearch& search, const std::vector<double>& values, std::string& text,
                 std::string& problem) {
  for (size_t i = 0; i < values.size() && i < search.parameters.size(); ++i) {
    const TunedParameter& p = search.parameters[i];
    if (!motiongen::setParameter(text, p.section, p.key, motiongen::parameterValue(values[i]))) {
      problem = "the parameter file has no section [" + p.section + "]";
      return false;
    }
  }
  if (search.ties.empty()) return true;
  motiongen::Parameters set;
  if (!set.parse(text, problem)) return false;
  for (const TiedParameter& t : search.ties) {
    if (!set.has(t.from, t.key) || !set.has(t.to, t.key)) {
      problem = "[" + t.section + "] " + t.key + " follows a value [" + t.from + "] or [" + t.to + "] lacks";
      return false;
    }
    double from = set.number(t.from, t.key), to = set.number(t.to, t.key);
    if (!motiongen::setParameter(text, t.section, t.key, motiongen::parameterValue(from + t.share * (to - from)))) {
      problem = "the parameter file has no section [" + t.section + "]";
      return false;
    }
  }
  return true;
}

}  // namespace tune
