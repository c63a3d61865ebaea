#ifndef VELMARK_LAB_TARGETCOURSE_H
#define VELMARK_LAB_TARGETCOURSE_H

#include "geometry/VecPosition.h"

class Agent;

/// The course trial: the player's own goToPos, through its action stack,
/// walks to five target points in turn, each a turn of 90 to 180 degrees
/// from the way it came; with the action files or with the walk computed
/// every cycle, as the player walks.
class TargetCourse {
 public:
  static constexpr int kPoints = 5;

  /// The points laid out from the start pose (metres, heading in degrees).
  TargetCourse(const VecPosition& start, double heading);

  /// One cycle of the player's behaviour on the course: gives goToPos the
  /// next point once the last one is reached and the stack has run empty,
  /// then runs one action. True once the last point is reached and the robot
  /// stands with no file playing.
  bool step(Agent& agent);

  VecPosition points[kPoints];  // field coordinates
  int reached = 0;              // points reached so far

 private:
  bool going_ = false;  // a point has been given and not yet reached
};

#endif
