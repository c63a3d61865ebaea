/*
 * Parses the motion files named in the tables below and reports a line for each rule they break.
 * Checker::run first loads and tests the files one by one, and goes on to the checks between files
 * only if that left no failure, since those use the stored frames directly. A pose travels from
 * file to file as a full set of joint angles, over which each frame lays just the joints it names.
 * The speed checks compare such a pose with the frame that follows; the balance checks hand it to
 * supportMargin, which projects the centre of mass onto the sole's plane.
 */
#include "tools/motiongen/MotionChecks.h"

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tools/motiongen/MotionText.h"

namespace motiongen {

namespace {

// Action files carry slot 0, which checkFile does not read: it compares cycles with the slot for
// keyframes alone.
struct PlayerFile {
  const char* name;
  bool keyframe;
  int slot;  // keyframes: cycles before the next pose of its timeline starts
};

// Every motion file the player opens, and for keyframes the room their timeline gives them.
const PlayerFile kPlayerFiles[] = {
    {"initialstate.txt", true, 30}, {"initialstateforwalk.txt", true, 30},
    {"kickL1.txt", true, 50}, {"kickL2.txt", true, 25}, {"kickL3.txt", true, 15}, {"kickL4.txt", true, 2},
    {"kickL5.txt", true, 1}, {"kickL6.txt", true, 1}, {"kickL7.txt", true, 4}, {"kickL8.txt", true, 15},
    {"kickR1.txt", true, 50}, {"kickR2.txt", true, 25}, {"kickR3.txt", true, 15}, {"kickR4.txt", true, 2},
    {"kickR5.txt", true, 1}, {"kickR6.txt", true, 1}, {"kickR7.txt", true, 4}, {"kickR8.txt", true, 15},
    {"back2.txt", true, 60}, {"back3.txt", true, 100}, {"back4.txt", true, 230},
    {"front2.txt", true, 50}, {"front3.txt", true, 80}, {"front4.txt", true, 110},
    {"JumpL1.txt", true, 100}, {"JumpR1.txt", true, 100}, {"JumpL2.txt", true, 50}, {"JumpR2.txt", true, 50},
    {"walkstart.txt", false, 0}, {"walkloop1.txt", false, 0}, {"walkloop2.txt", false, 0},
    {"walkloop3.txt", false, 0}, {"walkloop4.txt", false, 0}, {"walkend.txt", false, 0},
    {"turnL9.txt", false, 0}, {"turnR9.txt", false, 0}, {"turnL15.txt", false, 0}, {"turnR15.txt", false, 0},
    {"turnL40.txt", false, 0}, {"turnR40.txt", false, 0}, {"turnL60.txt", false, 0}, {"turnR60.txt", false, 0},
    {"turnL180.txt", false, 0}, {"turnR180.txt", false, 0},
    {"sideL.txt", false, 0}, {"sideR.txt", false, 0}, {"sideLm.txt", false, 0}, {"sideRm.txt", false, 0},
    {"back.txt", false, 0}, {"shoot.txt", false, 0},
};

// Left file first, right file second; checkMirror maps the left one through the joint table and
// expects the right one.
const char* const kMirrorPairs[][2] = {
    {"turnL9.txt", "turnR9.txt"}, {"turnL15.txt", "turnR15.txt"}, {"turnL40.txt", "turnR40.txt"},
    {"turnL60.txt", "turnR60.txt"}, {"turnL180.txt", "turnR180.txt"}, {"sideL.txt", "sideR.txt"},
    {"sideLm.txt", "sideRm.txt"}, {"JumpL1.txt", "JumpR1.txt"}, {"JumpL2.txt", "JumpR2.txt"},
    {"kickL1.txt", "kickR1.txt"}, {"kickL2.txt", "kickR2.txt"}, {"kickL3.txt", "kickR3.txt"},
    {"kickL4.txt", "kickR4.txt"}, {"kickL5.txt", "kickR5.txt"}, {"kickL6.txt", "kickR6.txt"},
    {"kickL7.txt", "kickR7.txt"}, {"kickL8.txt", "kickR8.txt"},
};

// Keyframes played one after the other; "+" before a name: loaded in the same
// cycle as the one before, so only the later duration counts.
const char* const kTimelines[][10] = {
    {"initialstate.txt", "kickL1.txt", "kickL2.txt", "kickL3.txt", "kickL4.txt", "kickL5.txt", "+kickL6.txt",
     "kickL7.txt", "kickL8.txt", "initialstate.txt"},
    {"initialstate.txt", "kickR1.txt", "kickR2.txt", "kickR3.txt", "kickR4.txt", "kickR5.txt", "+kickR6.txt",
     "kickR7.txt", "kickR8.txt", "initialstate.txt"},
    {"@back", "back2.txt", "back3.txt", "back4.txt", "initialstate.txt"},
    {"@front", "front2.txt", "front3.txt", "front4.txt", "initialstate.txt"},
    {"initialstate.txt", "JumpL1.txt", "JumpL2.txt"},
    {"initialstate.txt", "JumpR1.txt", "JumpR2.txt"},
};

// Action files that can follow each other directly.
const char* const kSuccessions[][2] = {
    {"initialstateforwalk.txt", "walkstart.txt"}, {"walkstart.txt", "walkloop1.txt"},
    {"walkloop1.txt", "walkloop2.txt"}, {"walkloop2.txt", "walkloop3.txt"}, {"walkloop3.txt", "walkloop4.txt"},
    {"walkloop4.txt", "walkloop1.txt"}, {"walkstart.txt", "walkend.txt"}, {"walkloop1.txt", "walkend.txt"},
    {"walkloop2.txt", "walkend.txt"}, {"walkloop3.txt", "walkend.txt"}, {"walkloop4.txt", "walkend.txt"},
};

// Poses that must stand on both feet, and kick phases that stand on one.
const char* const kStandingKeyframes[] = {"initialstate.txt", "initialstateforwalk.txt", "back4.txt", "front4.txt",
                                          "kickL1.txt", "kickR1.txt", "kickL8.txt", "kickR8.txt"};
// The second entry is the foot on the ground, not the kicking one: the kickL files stand on the
// right.
const char* const kOneFootKeyframes[][2] = {
    {"kickL2.txt", "right"}, {"kickL3.txt", "right"}, {"kickR2.txt", "left"}, {"kickR3.txt", "left"}};

// Rounding to four decimals shifts a value by at most 0.00005, so a joint set exactly on a limit
// may read back this far beyond it.
const double kValueTolerance = 5e-5;  // files hold four decimals
// A speed comes from two rounded values, so over one frame it can be off by 2 * 0.00005 / 0.04 =
// 0.0025 rad/s.
const double kSpeedTolerance = 2 * kValueTolerance / kFrameSeconds;

// Goes by the first letter alone, so back.txt would match too; checkTimeline passes only names
// from kTimelines, where b and f begin the get-up poses.
bool isGetUp(const std::string& name) { return name[0] == 'b' || name[0] == 'f'; }

// The pose the player sets itself at the start of the get-up from the back or front.
Angles firstGetUpPose(bool back) {
  // The braces zero every joint, so the front pose is all zeros and the back pose differs only in
  // joints 2 and 6.
  Angles a{};
  a[6] = a[2] = back ? -1.57 : 0;
  return a;
}

// A folder that cannot be opened gives an empty list, not an error; checkFile then reports the
// files as missing. Sorting keeps the report in a fixed order, which readdir does not promise.
std::vector<std::string> listTextFiles(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (dirent* e = readdir(dir)) {
    std::string n = e->d_name;
    // The size test comes first because size() - 4 would wrap around for a shorter name.
    if (n.size() > 4 && n.compare(n.size() - 4, 4, ".txt") == 0) names.push_back(n);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

// Joints the frame does not name keep their angle from `base`, a copy, so the caller's pose is
// untouched.
Angles applied(Angles base, const MotionFrame& f) {
  for (int k = 0; k < kJointCount; ++k)
    if (f.named[k]) base[k] = f.angles[k];
  return base;
}

// A pattern with a single conversion simply ignores `b`; text beyond 127 characters is cut off.
std::string format(const char* pattern, double a, double b = 0) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, a, b);
  return buffer;
}

// Serves one run: failures_ and files_ only grow, and the later checks rely on checkFile having
// filled files_.
class Checker {
 public:
  Checker(const std::string& folder, std::vector<std::string>* notes) : folder_(folder), notes_(notes) {}

  std::vector<std::string> run() {
    checkNames();
    for (const PlayerFile& f : kPlayerFiles) checkFile(f);
    // Any failure so far holds back the checks between files, even a stray text file found by
    // checkNames.
    if (failures_.empty()) {
      for (const auto& t : kTimelines) checkTimeline(t);
      for (const auto& s : kSuccessions) checkSuccession(s[0], s[1]);
      for (const PlayerFile& f : kPlayerFiles)
        if (!f.keyframe) checkOneShot(f.name);
      for (const auto& m : kMirrorPairs) checkMirror(m[0], m[1]);
      checkStanding();
    }
    return failures_;
  }

 private:
  void fail(const std::string& line) { failures_.push_back(line); }

  void checkNames() {
    std::set<std::string> named;
    for (const PlayerFile& f : kPlayerFiles) named.insert(f.name);
    for (const std::string& n : listTextFiles(folder_))
      if (!named.count(n)) fail(n + ": not a motion file the player names");
  }

  // A missing file returns before it is stored in files_; its failure keeps run from reaching the
  // checks that would look it up.
  void checkFile(const PlayerFile& f) {
    std::ifstream in(folder_ + "/" + f.name);
    if (!in) {
      fail(std::string(f.name) + ": missing");
      return;
    }
    std::stringstream text;
    text << in.rdbuf();
    MotionFile file = f.keyframe ? readKeyframe(text.str()) : readAction(text.str());
    for (const std::string& p : file.problems) fail(std::string(f.name) + ": " + p);
    for (size_t i = 0; i < file.frames.size(); ++i) checkStops(f.name, i, file.frames[i]);
    // The pose must play at least one cycle and fit its slot, or the next pose would start before
    // this one is finished. With slot 2, kickL4.txt may play one or two cycles.
    if (f.keyframe && !file.frames.empty()) {
      int cycles = poseCycles(file.frames[0].seconds);
      if (cycles < 1 || cycles > f.slot)
        fail(std::string(f.name) + ": MOVE " + format("%g", file.frames[0].seconds) + " plays " +
             std::to_string(cycles) + " cycles, its slot holds " + std::to_string(f.slot));
    }
    // Starts at the second frame, since the first has no predecessor in the file; checkSuccession
    // and checkOneShot test the step into it.
    for (size_t i = 1; !f.keyframe && i < file.frames.size(); ++i)
      checkSpeed(std::string(f.name) + " frame " + std::to_string(i + 1), file.frames[i - 1].angles, file.frames[i],
                 kFrameSeconds, 1);
    files_[f.name] = file;
  }

  void checkStops(const std::string& name, size_t frame, const MotionFrame& f) {
    for (int k = 0; k < kJointCount; ++k) {
      if (!f.named[k]) continue;
      double v = f.angles[k];
      if (v < lowestTarget(k) - kValueTolerance || v > highestTarget(k) + kValueTolerance)
        fail(name + " frame " + std::to_string(frame + 1) + ": " + joints()[k].perceptor + " at " +
             format("%.1f", rad2deg(v)) + " deg is within " + format("%g", kStopMarginDeg) + " deg of a stop");
    }
  }

  // Named joints of `to` must be reachable from `from` in `seconds`; `gain`
  // is how much faster than even the player's controller drives them.
  void checkSpeed(const std::string& where, const Angles& from, const MotionFrame& to, double seconds, double gain) {
    for (int k = 0; k < kJointCount; ++k) {
      if (!to.named[k]) continue;
      // With gain 1, a joint that moves 0.1 rad within one 0.04 s frame needs 2.5 rad/s.
      double speed = gain * std::fabs(to.angles[k] - from[k]) / seconds;
      if (speed > kSpeedLimit * kSpeedShare + kSpeedTolerance)
        fail(where + ": " + joints()[k].perceptor + " needs " + format("%.2f", speed) + " rad/s");
    }
  }

  // A joint that no frame names ends at its angle in `base`, so the balance checks pass
  // standingBase() instead of zeros.
  Angles finalPose(const std::string& name, const Angles& base) {
    Angles a = base;
    for (const MotionFrame& f : files_[name].frames) a = applied(a, f);
    return a;
  }

  Angles standingBase() { return finalPose("initialstate.txt", Angles{}); }

  // Rows with fewer than ten names end at the null pointers that pad the array; the kick rows fill
  // all ten, so the loop needs both its bounds.
  void checkTimeline(const char* const* timeline) {
    std::string first = timeline[0];
    Angles pose = first[0] == '@' ? firstGetUpPose(first == "@back") : finalPose(first, Angles{});
    std::string previous = first;
    for (int i = 1; i < 10 && timeline[i]; ++i) {
      std::string name = timeline[i];
      // For kickL5.txt followed by "+kickL6.txt", the first is merged and the second
      // mergedIntoPrevious. Neither is checked alone; the pair is checked once, on reaching
      // kickL5.txt.
      bool merged = i + 1 < 10 && timeline[i + 1] && timeline[i + 1][0] == '+';
      bool mergedIntoPrevious = name[0] == '+';
      if (mergedIntoPrevious) name = name.substr(1);
      const MotionFrame& f = files_[name].frames[0];
      // Time counts in whole cycles of 0.02 s, not in the seconds written in the file. Gain 1.53
      // leaves a get-up joint about 1 / 1.53 = 65 % of the travel allowed elsewhere in the same
      // time.
      if (!merged && !mergedIntoPrevious)
        checkSpeed(previous + " -> " + name, pose, f, poseCycles(f.seconds) * 0.02, isGetUp(name) ? 1.53 : 1);
      if (merged) {
        std::string next = std::string(timeline[i + 1]).substr(1);
        // Where both keyframes name a joint the later angle wins; joints named only by the first
        // still move, but within the later one's duration.
        MotionFrame both = f;
        const MotionFrame& g = files_[next].frames[0];
        for (int k = 0; k < kJointCount; ++k)
          if (g.named[k]) both.named[k] = true, both.angles[k] = g.angles[k];
        checkSpeed(name + " with " + next, pose, both, poseCycles(g.seconds) * 0.02, 1);
      }
      // Also done for merged keyframes: after both have been applied in turn, the pose equals the
      // merged target.
      pose = applied(pose, f);
      previous = name;
    }
  }

  void checkSuccession(const std::string& before, const std::string& after) {
    checkSpeed(before + " -> " + after, finalPose(before, standingBase()), files_[after].frames[0], kFrameSeconds, 1);
  }

  // A one-shot action file starts after the starting pose and is followed by it again.
  void checkOneShot(const std::string& name) {
    // walkstart.txt and the loops are covered by kSuccessions. walkend.txt goes on, but only for
    // its return to the starting pose.
    if (name.compare(0, 4, "walk") == 0 && name != "walkend.txt") return;
    Angles start = standingBase();
    // The first frame must be reached within a single frame time, while the way back has the whole
    // MOVE time of initialstate.txt.
    if (name != "walkend.txt") checkSpeed("initialstate.txt -> " + name, start, files_[name].frames[0], kFrameSeconds, 1);
    const MotionFrame& pose = files_["initialstate.txt"].frames[0];
    checkSpeed(name + " -> initialstate.txt", finalPose(name, start), pose, poseCycles(pose.seconds) * 0.02, 1);
  }

  // A joint must be named on the left exactly when its mirror joint is named on the right, with
  // the angle multiplied by mirrorSign. Stops at the first differing frame, so a pair gives at
  // most one line.
  void checkMirror(const std::string& left, const std::string& right) {
    const MotionFile& l = files_[left];
    const MotionFile& r = files_[right];
    if (l.frames.size() != r.frames.size()) {
      fail(right + ": not the mirror of " + left + " (frame count)");
      return;
    }
    for (size_t i = 0; i < l.frames.size(); ++i) {
      const MotionFrame& a = l.frames[i];
      const MotionFrame& b = r.frames[i];
      bool same = std::fabs(a.seconds - b.seconds) < 1e-9;
      for (int k = 0; k < kJointCount && same; ++k) {
        const Joint& j = joints()[k];
        same = a.named[k] == b.named[j.mirror] &&
               (!a.named[k] || std::fabs(j.mirrorSign * a.angles[k] - b.angles[j.mirror]) < 1e-9);
      }
      if (!same) {
        fail(right + ": frame " + std::to_string(i + 1) + " is not the mirror of " + left);
        return;
      }
    }
  }

  void standing(const std::string& what, const Angles& a, int feet) {
    double margin = 0;
    std::string problem;
    if (!supportMargin(a, feet, margin, problem)) {
      fail(what + ": " + problem);
      return;
    }
    // Noted before the limit is tested, so the notes include margins that are too small; a pose
    // without a margin has already returned.
    if (notes_) notes_->push_back(what + ": centre of mass " + format("%.3f", margin) + " m inside the support");
    if (margin < kStandingMargin)
      fail(what + ": centre of mass only " + format("%.3f", margin) + " m inside the support polygon");
  }

  void checkStanding() {
    for (const char* name : kStandingKeyframes) standing(name, finalPose(name, standingBase()), 2);
    for (const auto& k : kOneFootKeyframes)
      standing(std::string(k[0]) + " on the " + k[1] + " foot", finalPose(k[0], standingBase()),
               std::string(k[1]) == "right" ? 1 : 0);
    // Only the end of an action file has to balance on both feet; the frames before it are not
    // tested for balance.
    for (const PlayerFile& f : kPlayerFiles)
      if (!f.keyframe) standing(std::string(f.name) + " last frame", finalPose(f.name, standingBase()), 2);
  }

  std::string folder_;
  // May be null; the margins are then checked but not recorded.
  std::vector<std::string>* notes_;
  std::vector<std::string> failures_;
  // Looking up an unknown name with [] adds an empty file, so the other tables may only use names
  // from kPlayerFiles.
  std::map<std::string, MotionFile> files_;
};

// Positive when the second vector lies counter-clockwise of the first: (1, 0) and (0, 1) give 1.
double cross2(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

// Convex hull of points in the plane, counter-clockwise (monotone chain).
std::vector<std::pair<double, double>> hull(std::vector<std::pair<double, double>> p) {
  std::sort(p.begin(), p.end());
  std::vector<std::pair<double, double>> h(2 * p.size());
  size_t k = 0;
  // A point in line with the last two does not count as a left turn, so points in the middle of an
  // edge are dropped.
  auto turnsLeft = [&](const std::pair<double, double>& q) {
    const auto& a = h[k - 2];
    const auto& b = h[k - 1];
    return cross2(b.first - a.first, b.second - a.second, q.first - a.first, q.second - a.second) > 0;
  };
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && !turnsLeft(p[i])) --k;
    h[k++] = p[i];
  }
  // The upper chain runs back from the last point but one; `lower` stops it from removing points
  // of the finished lower chain.
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && !turnsLeft(p[i])) --k;
    h[k++] = p[i];
  }
  // The chain closes on its first point, and that repeat is dropped: the unit square ends with k =
  // 5 and keeps 4 corners.
  h.resize(k - 1);
  return h;
}

}  // namespace

bool supportMargin(const Angles& angles, int feet, double& margin, std::string& problem) {
  // Index 0 is the left foot and 1 the right, matching the one-foot values of `feet`.
  Rigid foot[2] = {footPose(angles, -1), footPose(angles, 1)};
  int ground = feet == 2 ? 0 : feet;
  Vec3 normal = foot[ground].rotation.column(2);
  if (feet == 2) {
    // Rounding can lift the product of two unit vectors just above 1, where acos gives NaN, and
    // NaN would slip through the tilt test below.
    double tilt = std::acos(std::min(1.0, normal.dot(foot[1].rotation.column(2))));
    // Height difference along the left sole's normal: 4 mm passes, 6 mm does not.
    double step = std::fabs((foot[1].shift - foot[0].shift).dot(normal));
    if (tilt > deg2rad(2) || step > 0.005) {
      problem = "the feet are not flat on one plane (" + format("%.1f deg, %.3f m", rad2deg(tilt), step) + ")";
      return false;
    }
  }
  // The plane's axes come from the sole on the ground, so a leaning body is measured against the
  // floor and not against its own frame.
  Vec3 across = foot[ground].rotation.column(0);
  Vec3 along = normal.cross(across);
  Vec3 origin = foot[ground].shift;
  std::vector<std::pair<double, double>> points;
  for (int i = 0; i < 2; ++i) {
    if (feet != 2 && i != feet) continue;
    for (const Vec3& c : soleCorners()) {
      Vec3 p = foot[i] * c - origin;
      points.emplace_back(p.dot(across), p.dot(along));
    }
  }
  Vec3 com = centreOfMass(angles) - origin;
  double cx = com.dot(across), cy = com.dot(along);
  std::vector<std::pair<double, double>> h = hull(points);
  margin = 1e9;
  for (size_t i = 0; i < h.size(); ++i) {
    const auto& a = h[i];
    const auto& b = h[(i + 1) % h.size()];
    double ex = b.first - a.first, ey = b.second - a.second;
    // The hull runs counter-clockwise, so the inside lies left of each edge and this is the signed
    // distance to it. For the edge (0, 0) to (2, 0) and a centre at (1, 0.5) it is 2 * 0.5 / 2 =
    // 0.5; the smallest value is the margin.
    double inside = cross2(ex, ey, cx - a.first, cy - a.second) / std::sqrt(ex * ex + ey * ey);
    margin = std::min(margin, inside);
  }
  return true;
}

std::vector<std::string> checkMotions(const std::string& folder, std::vector<std::string>* notes) {
  return Checker(folder, notes).run();
}

}  // namespace motiongen
