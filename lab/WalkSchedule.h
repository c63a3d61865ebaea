#ifndef VELMARK_LAB_WALKSCHEDULE_H
#define VELMARK_LAB_WALKSCHEDULE_H

#include <string>
#include <vector>

#include "walk/WalkVelocity.h"

/// The wished velocities a walk-engine trial asks for, one leg after another.
struct WalkLeg {
  double seconds;
  WalkVelocity velocity;  // m/s, m/s, rad/s
  bool walk;              // false: stand for the leg's seconds
};

/// The schedule of this name ("forward", "arc", ...), or null.
const std::vector<WalkLeg>* findWalkSchedule(const std::string& name);

/// The request due `seconds` into `schedule`; after its end, to stand.
WalkRequest walkRequestAt(const std::vector<WalkLeg>& schedule, double seconds);

/// Seconds of the whole schedule.
double walkScheduleSeconds(const std::vector<WalkLeg>& schedule);

#endif
