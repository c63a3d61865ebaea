#ifndef VELMARK_LAB_WALKPUSH_H
#define VELMARK_LAB_WALKPUSH_H

#include <string>

/// A shove during a walk-engine trial: the practice server with physics adds
/// a velocity to the torso, across the robot's heading of that moment. The
/// real server's monitor can move a robot but not shove it, so there the trial
/// ends with an error instead of measuring an unpushed walk.
struct WalkPush {
  double seconds;  // into the trial's schedule
  double left;     // m/s to the robot's left (negative: to its right)
};

/// The push of the trial of this name, or null for a trial without one.
const WalkPush* findWalkPush(const std::string& trial);

#endif
