#include "lab/TargetCourse.h"

#include "behaviour/Agent.h"
#include "geometry/Angles.h"

namespace {

// The course in the start pose's frame, metres ahead and to the left: 2 m
// ahead, then turns of 90 degrees left, 90 left, 180 and 90 right between
// legs of 1.5 to 2 m, 9 m in all.
const double kCourse[TargetCourse::kPoints][2] = {{2, 0}, {2, 1.5}, {0.5, 1.5}, {2.5, 1.5}, {2.5, -0.5}};

}  // namespace

TargetCourse::TargetCourse(const VecPosition& start, double heading) {
  const double c = cosDeg(heading), s = sinDeg(heading);
  for (int k = 0; k < kPoints; ++k) {
    const double ahead = kCourse[k][0], left = kCourse[k][1];
    points[k] = VecPosition(start.x + c * ahead - s * left, start.y + s * ahead + c * left, 0);
  }
}

bool TargetCourse::step(Agent& agent) {
  const bool idle = agent.fallState == 0 && agent.actionStack.empty() && !agent.actionFile.is_open();
  if (idle && going_) {
    ++reached;
    going_ = false;
  }
  if (idle && reached < kPoints) {
    agent.walkdestAccuracy = Agent::kFarAccuracy;
    agent.setwalkDest(points[reached]);
    agent.pushActionToStack(goToPos_state);
    going_ = true;
  }
  if (agent.fallState == 0) agent.doAction();
  // The walk stands once goToPos no longer asks it to move.
  if (agent.steersWalk()) agent.standWhenUnasked();
  return reached == kPoints && idle && agent.walkAtRest();
}
