/*
 * Turns parameter sections into the text of the player's keyframe and action files. Keyframes come
 * straight from pose(); the gaits start from such a pose, plan body poses cycle by cycle and go
 * through frames() for joint angles and command() for controller targets, while the shot blends
 * between poses and enters at command(). Errors gather in errors_ without stopping the run, so
 * later motions are still built after a failed one. Order matters inside the walk, whose loop and
 * end files start from the pose its start file ends in.
 */
#include "tools/motiongen/MotionBook.h"

#include <cmath>
#include <sstream>

#include "tools/motiongen/JointController.h"
#include "tools/motiongen/MotionText.h"
#include "tools/motiongen/SideStep.h"

namespace motiongen {

namespace {

// Keyframe files built from the section of the same name; the second name is
// the mirrored file written beside it.
const char* const kKeyframes[][2] = {
    {"initialstate", ""}, {"initialstateforwalk", ""},
    {"kickL1", "kickR1"}, {"kickL2", "kickR2"}, {"kickL3", "kickR3"}, {"kickL4", "kickR4"},
    {"kickL5", "kickR5"}, {"kickL6", "kickR6"}, {"kickL7", "kickR7"}, {"kickL8", "kickR8"},
    {"back2", ""}, {"back3", ""}, {"back4", ""},
    {"front2", ""}, {"front3", ""}, {"front4", ""},
    {"JumpL1", "JumpR1"}, {"JumpL2", "JumpR2"},
};

// The first name is both the parameter section and the file; the second needs no section, since
// its file is the mirror image of the first.
const char* const kTurns[][2] = {
    {"turnL9", "turnR9"}, {"turnL15", "turnR15"}, {"turnL40", "turnR40"},
    {"turnL60", "turnR60"}, {"turnL180", "turnR180"},
};

const char* const kSides[][2] = {{"sideL", "sideR"}, {"sideLm", "sideRm"}};

// The gait is planned at every cycle, so the controller's plan follows it
// inside each frame too.
const int kSamplesPerFrame = JointController::kCyclesPerFrame;

// How far a planned pose may pass a stop margin, radians. Where hip and ankle
// rolls combine with a lean, the leg's inverse kinematics asks the hip
// yaw-pitch for a few tenths of a degree beyond zero, its nearer limit, to
// keep the foot straight; the frame's target is clamped inside the margin,
// which turns the foot by no more than that.
const double kPlanSlack = 0.5 * M_PI / 180;

robot::Angles blendAngles(const robot::Angles& a, const robot::Angles& b, double s) {
  robot::Angles r;
  for (int k = 0; k < robot::kJointCount; ++k) r[k] = a[k] + (b[k] - a[k]) * s;
  return r;
}

std::vector<robot::Angles> mirroredFrames(const std::vector<robot::Angles>& frames) {
  std::vector<robot::Angles> m;
  for (const robot::Angles& a : frames) m.push_back(robot::mirrored(a));
  return m;
}

// "aj1" names both joints of a pair (the left angle; the right one mirrored).
bool isPairName(const std::string& name) {
  // The length keeps single joints out: "llj3" has four characters, while "lj3" stands for llj3
  // and rlj3 together.
  return name.size() == 3 && (name[0] == 'a' || name[0] == 'l') && name[1] == 'j';
}

}  // namespace

// lean and armSwing are degrees in the section and radians from here on; stepFrames loses any
// fraction.
GaitTiming MotionBook::timing(const std::string& section) {
  GaitTiming t;
  t.stepFrames = int(p_.number(section, "stepFrames"));
  t.liftStart = p_.number(section, "liftStart");
  t.liftEnd = p_.number(section, "liftEnd");
  t.stepHeight = p_.number(section, "stepHeight");
  t.sway = p_.number(section, "sway");
  t.torsoHeight = p_.number(section, "torsoHeight");
  t.lean = robot::deg2rad(p_.number(section, "lean"));
  t.torsoFlow = p_.number(section, "torsoFlow");
  t.seamFlow = p_.number(section, "seamFlow");
  t.armSwing = robot::deg2rad(p_.number(section, "armSwing"));
  t.swayShape = p_.number(section, "swayShape");
  return t;
}

Stance MotionBook::startStance(const std::string& section) {
  return standing(p_.number(section, "footWidth"), p_.number(section, "footForward"));
}

// Builds the angles in three layers, each overriding the one before: legs solved from the foot
// placements, then pair values such as "aj1", then single joints such as "laj1". Joints that no
// layer sets stay at 0.
robot::Angles MotionBook::pose(const std::string& section) {
  robot::Angles a{};
  BodyPose body;
  body.torsoHeight = p_.number(section, "torsoHeight");
  body.lean = robot::deg2rad(p_.number(section, "lean"));
  double width = p_.number(section, "footWidth"), forward = p_.number(section, "footForward");
  double shift = p_.number(section, "shift", 0);
  const char* const prefixes[2] = {"left", "right"};
  for (int i = 0; i < 2; ++i) {
    std::string f = prefixes[i];
    FootPlacement& foot = body.foot[i];
    // Moving both feet by -shift moves the torso by +shift over them: with footWidth 0.055 and
    // shift 0.02 the left sole lies at x -0.075 and the right at 0.035, so the body is nearer the
    // right foot.
    foot.sole = robot::Vec3((i == 0 ? -width : width) + p_.number(section, f + "X", 0) - shift,
                            forward + p_.number(section, f + "Y", 0), p_.number(section, f + "Z", 0));
    foot.yaw = robot::deg2rad(p_.number(section, f + "Yaw", 0));
    foot.pitch = robot::deg2rad(p_.number(section, f + "Pitch", 0));
    foot.roll = robot::deg2rad(p_.number(section, f + "Roll", 0));
  }
  // With legs set to "given" the solver is skipped, and the leg angles must come from the joint
  // values below.
  bool givenLegs = p_.has(section, "legs") && p_.text(section, "legs") == "given";
  std::string error;
  if (!givenLegs && !solveBody(body, a, error)) errors_.push_back("[" + section + "] " + error);

  for (int k = 0; k < robot::kJointCount; ++k) {
    const robot::Joint& j = robot::joints()[k];
    std::string pair = std::string(j.perceptor).substr(1);
    // Only the left joint of a pair passes and it sets both sides; mirrorSign turns the angle into
    // the right joint's sense.
    if (j.perceptor[0] == 'l' && isPairName(pair) && p_.has(section, pair)) {
      double v = robot::deg2rad(p_.number(section, pair));
      a[k] = v;
      a[j.mirror] = j.mirrorSign * v;
    }
  }
  // Must run after the pairs, so that a single name can bend one side away from the pair's value.
  for (int k = 0; k < robot::kJointCount; ++k)
    if (p_.has(section, robot::joints()[k].perceptor))
      a[k] = robot::deg2rad(p_.number(section, robot::joints()[k].perceptor));
  return a;
}

// Solves each pose afresh from `start`, so joints that neither the solver nor the arm swing sets
// keep their starting angles. A pose that fails is reported but still added, which keeps the count
// at two samples per frame.
std::vector<robot::Angles> MotionBook::frames(const std::string& section, const robot::Angles& start,
                                              const std::vector<BodyPose>& poses) {
  std::vector<robot::Angles> wanted;
  for (const BodyPose& body : poses) {
    robot::Angles a = start;
    std::string error;
    if (!solveBody(body, a, error)) errors_.push_back("[" + section + "] " + error);
    swingArms(section, body, a);
    // wanted.size() is the index of the sample being checked, so samples 4 and 5 are both reported
    // as frame 3.
    for (int k = 0; k < robot::kJointCount; ++k)
      if (a[k] < robot::lowestTarget(k) - kPlanSlack || a[k] > robot::highestTarget(k) + kPlanSlack)
        errors_.push_back("[" + section + "] frame " + std::to_string(wanted.size() / kSamplesPerFrame + 1) +
                          " needs " + robot::joints()[k].perceptor + " beyond its stop margin");
    wanted.push_back(a);
  }
  return command(section, start, wanted);
}

// Without swing the arms keep the angles they came with, and aj1 is not read from the section.
// Index 0 swings the left arm, 1 the right.
void MotionBook::swingArms(const std::string& section, const BodyPose& body, robot::Angles& a) {
  if (body.armSwing[0] == 0 && body.armSwing[1] == 0) return;
  double hanging = robot::deg2rad(p_.number(section, "aj1"));
  a[robot::jointIndex("laj1")] = hanging + body.armSwing[0];
  a[robot::jointIndex("raj1")] = hanging + body.armSwing[1];
}

// `poses` must not be empty, for its last element becomes the held frame. Two poses make one
// target, so 48 poses return 25 frames.
std::vector<robot::Angles> MotionBook::command(const std::string& section, const robot::Angles& start,
                                               const std::vector<robot::Angles>& poses) {
  // Action frames move a joint only about a fifth of the way to their target
  // (JointController), so the targets are chosen by running the player's
  // controller beside the planned trajectory; a last frame holds the final pose.
  double inversion = p_.number(section, "lagCompensation");
  int latency = int(p_.number(section, "latency"));
  std::vector<robot::Angles> targets = followTargets(start, poses, inversion, latency);
  targets.push_back(poses.back());
  return targets;
}

void MotionBook::addAction(const std::string& name, const std::vector<robot::Angles>& frames,
                           const std::string& mirror) {
  files_.push_back({name + ".txt", actionText(frames)});
  if (!mirror.empty()) files_.push_back({mirror + ".txt", actionText(mirroredFrames(frames))});
}

void MotionBook::addKeyframe(const std::string& section, const std::string& mirror) {
  if (!p_.hasSection(section)) {
    errors_.push_back("no section [" + section + "]");
    return;
  }
  robot::Angles a = pose(section);
  double seconds = p_.number(section, "duration");
  std::vector<int> written;
  if (p_.has(section, "write")) {
    std::istringstream names(p_.text(section, "write"));
    std::string name;
    while (names >> name) {
      // A pair is looked up through its left joint: "aj1" finds laj1, and the mirror index adds
      // raj1 after it. An unknown name is reported and skipped, and the rest are still written.
      int k = robot::jointIndex(isPairName(name) ? "l" + name : name);
      if (k < 0) {
        errors_.push_back("[" + section + "] write names no joint: " + name);
        continue;
      }
      written.push_back(k);
      if (isPairName(name)) written.push_back(robot::joints()[k].mirror);
    }
  } else {
    for (int k = 0; k < robot::kJointCount; ++k) written.push_back(k);
  }
  files_.push_back({section + ".txt", keyframeText(a, written, seconds)});
  if (mirror.empty()) return;
  // The joint list is mirrored along with the angles: a file that writes only left joints needs a
  // mirror that writes only right ones.
  std::vector<int> mirroredJoints;
  for (int k : written) mirroredJoints.push_back(robot::joints()[k].mirror);
  files_.push_back({mirror + ".txt", keyframeText(robot::mirrored(a), mirroredJoints, seconds)});
}

void MotionBook::addWalk() {
  const std::string s = "walk";
  GaitTiming t = timing(s);
  double d = p_.number(s, "stepLength"), w = p_.number(s, "footWidth"), f = p_.number(s, "footForward");
  robot::Angles start = pose("initialstateforwalk");

  Stance now = startStance(s), next;
  // The right foot makes the first step and the torso goes half as far, to end midway between the
  // feet: with d 0.06 and f 0 the foot lands at 0.06 and the torso at 0.03.
  std::vector<Step> first = {{1, {w, f + d, 0}, {0, d / 2, 0}}};
  std::vector<BodyPose> poses = sampleSteps(now, first, t, kSamplesPerFrame, &next);
  std::vector<robot::Angles> startFrames = frames(s, start, poses);
  addAction("walkstart", startFrames, "");
  // The last frame holds the final planned pose, which is where both the loop and the end file
  // begin.
  robot::Angles stride = startFrames.back();

  now = next;
  // Each foot passes the other by d. From a right foot at 0.06, with d 0.06 and f 0, the left
  // lands at 0.12 with the torso at 0.09, then the right at 0.18 with the torso at 0.15. Feet and
  // torso then stand to each other as at the start, so the loop can repeat.
  double leftTo = now.foot[1].y + d, rightTo = leftTo + d;
  std::vector<Step> loop = {{0, {-w, leftTo, 0}, {0, leftTo - f - d / 2, 0}},
                            {1, {w, rightTo, 0}, {0, rightTo - f - d / 2, 0}}};
  std::vector<robot::Angles> loopFrames =
      frames(s, stride, sampleSteps(now, loop, t, kSamplesPerFrame, nullptr));
  for (const char* name : {"walkloop1", "walkloop2", "walkloop3", "walkloop4"}) addAction(name, loopFrames, "");

  // Planned from the same stance as the loop, since the loop ends in it too. The left foot closes
  // up beside the right and the torso returns to its place over the feet.
  std::vector<Step> last = {{0, {-w, now.foot[1].y, 0}, {0, now.foot[1].y - f, 0}}};
  addAction("walkend", frames(s, stride, sampleSteps(now, last, t, kSamplesPerFrame, nullptr)), "");
}

void MotionBook::addBackward() {
  const std::string s = "back";
  GaitTiming t = timing(s);
  // stepLength is positive in the section; the sign turned here makes every y below run backwards.
  double d = -p_.number(s, "stepLength"), w = p_.number(s, "footWidth"), f = p_.number(s, "footForward");
  int count = int(p_.number(s, "steps"));
  Stance now = startStance(s);
  std::vector<Step> steps = {{1, {w, f + d, 0}, {0, d / 2, 0}}};
  double frontY = f + d;
  int swing = 0;
  for (int i = 0; i < count; ++i, swing = 1 - swing) {
    // The feet alternate, each landing d behind the other. With d -0.04, f 0 and two steps, the
    // right foot opens to -0.04, the left goes to -0.08 and the right to -0.12; `swing` is then
    // the left foot again, which closes up at -0.12. The whole way is (steps + 1) * d.
    frontY += d;
    steps.push_back({swing, {swing == 0 ? -w : w, frontY, 0}, {0, frontY - f - d / 2, 0}});
  }
  steps.push_back({swing, {swing == 0 ? -w : w, frontY, 0}, {0, frontY - f, 0}});
  addAction("back", frames(s, pose("initialstate"), sampleSteps(now, steps, t, kSamplesPerFrame, nullptr)), "");
}

void MotionBook::addTurn(const std::string& s, const std::string& mirror) {
  GaitTiming t = timing(s);
  // turnScale plans more (or less) turn than the file's name, for the feet
  // slip on the ground.
  double angle = robot::deg2rad(p_.number(s, "angle") * p_.number(s, "turnScale"));
  double most = robot::deg2rad(p_.number(s, "maxTurnPerStep"));
  double w = p_.number(s, "footWidth"), wide = p_.number(s, "turnWidth"), f = p_.number(s, "footForward");
  // Rounds up so that no pair turns more than maxTurnPerStep: 50 degrees at 20 per step gives 3
  // pairs of 16.7. The small term stops rounding noise in an exact quotient, such as 3 read as
  // 3.0000000001, from adding a pair.
  int pairs = int(std::ceil(angle / most - 1e-9));
  double each = angle / pairs;
  // The hip yaw-pitch joints only turn the toes outwards: the left foot is set
  // down turned to the left; while it carries the body its hip turns back and
  // the torso comes round; the right foot follows.
  Stance now = startStance(s);
  std::vector<Step> steps;
  for (int i = 0; i < pairs; ++i) {
    // The last pair sets the feet down at footWidth, so that the turn ends in the stance it began
    // with.
    double width = i + 1 == pairs ? w : wide;
    Place turned = placeFrom(now.torso, 0, 0, each);
    steps.push_back({0, placeFrom(turned, -width, f, 0), now.torso});
    steps.push_back({1, placeFrom(turned, width, f, 0), turned});
    now.torso = turned;
  }
  // Sampling needs a fresh stance, because the loop has moved now.torso to the end of the turn.
  addAction(s, frames(s, pose("initialstate"), sampleSteps(startStance(s), steps, t, kSamplesPerFrame, nullptr)), mirror);
}

void MotionBook::addSide(const std::string& s, const std::string& mirror) {
  SideStep side;
  side.distance = p_.number(s, "distance");
  side.footWidth = p_.number(s, "footWidth");
  side.footForward = p_.number(s, "footForward");
  side.stepFrames = int(p_.number(s, "stepFrames"));
  side.liftStart = p_.number(s, "liftStart");
  side.liftEnd = p_.number(s, "liftEnd");
  side.stepHeight = p_.number(s, "stepHeight");
  side.weightShift = p_.number(s, "weightShift");
  side.torsoHeight = p_.number(s, "torsoHeight");
  side.crouch = p_.number(s, "crouch");
  side.lean = robot::deg2rad(p_.number(s, "lean"));
  const robot::Angles start = pose("initialstate");
  const std::vector<BodyPose> poses = side.sample(kSamplesPerFrame);
  std::vector<robot::Angles> targets = frames(s, start, poses);
  // The roll joints carry the body sideways; they may invert the controller
  // further than the pitch joints, whose inverted targets lift the feet too fast.
  std::vector<robot::Angles> wanted;
  // Solves the same poses again for their roll angles. Failures are not recorded here because
  // frames() has already reported them.
  for (const BodyPose& body : poses) {
    robot::Angles a = start;
    std::string error;
    solveBody(body, a, error);
    wanted.push_back(a);
  }
  const std::vector<robot::Angles> rolled =
      followTargets(start, wanted, p_.number(s, "rollCompensation"), int(p_.number(s, "latency")));
  for (const char* roll : {"llj2", "rlj2", "llj6", "rlj6"}) {
    const int k = robot::jointIndex(roll);
    // `rolled` lacks the held frame that command() appends, so this bound leaves the last frame of
    // `targets` as it is.
    for (size_t i = 0; i < rolled.size(); ++i) targets[i][k] = rolled[i][k];
  }
  addAction(s, targets, mirror);
}

void MotionBook::addShot() {
  const std::string s = "shoot";
  // `from` moves on with each waypoint, while `start` keeps the pose the controller begins in.
  robot::Angles from = pose("initialstate"), start = from;
  std::vector<robot::Angles> wanted;
  for (const auto& entry : p_.entries(s)) {
    if (entry.first != "waypoint") continue;
    std::istringstream in(entry.second);
    std::string section;
    int count = 0;
    // A rejected waypoint leaves `from` alone, so the next good one blends from the last accepted
    // pose.
    if (!(in >> section >> count) || count < 1 || !p_.hasSection(section)) {
      errors_.push_back("[shoot] waypoint needs a section and a frame count: " + entry.second);
      continue;
    }
    robot::Angles to = pose(section);
    int samples = count * kSamplesPerFrame;
    // Starts at 1 because the pose at share 0 is already the end of the previous stretch. A count
    // of 3 gives six samples, at shares 1/6 to 1.
    for (int i = 1; i <= samples; ++i) wanted.push_back(blendAngles(from, to, smoother(double(i) / samples)));
    from = to;
  }
  // command() reads the last pose, so an empty list must not reach it.
  if (wanted.empty()) {
    errors_.push_back("[shoot] has no waypoint");
    return;
  }
  addAction(s, command(s, start, wanted), "");
}

// Clearing first lets build() run more than once on the same book. `files` is filled even when the
// result is false, so callers must check it before using the texts.
bool MotionBook::build(std::vector<GeneratedFile>& files, std::vector<std::string>& errors) {
  files_.clear();
  errors_.clear();
  for (const auto& k : kKeyframes) addKeyframe(k[0], k[1]);
  addWalk();
  addBackward();
  for (const auto& t : kTurns) addTurn(t[0], t[1]);
  for (const auto& s : kSides) addSide(s[0], s[1]);
  addShot();
  errors = errors_;
  errors.insert(errors.end(), p_.problems().begin(), p_.problems().end());
  files = files_;
  return errors.empty();
}

}  // namespace motiongen
