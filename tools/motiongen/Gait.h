#ifndef VELMARK_MOTIONGEN_GAIT_H
#define VELMARK_MOTIONGEN_GAIT_H

#include <vector>

#include "tools/motiongen/BodyPose.h"

namespace motiongen {

// A place on the ground: x right, y forward (metres, in the frame of the
// robot's starting stance), yaw to the left (radians).
struct Place {
  double x = 0, y = 0, yaw = 0;
};

// Both feet on the ground and the torso above them. The torso place is the
// ground point under the torso centre.
struct Stance {
  Place foot[2];  // [0] left, [1] right
  Place torso;
};

// One step: the swing foot (0 left, 1 right) is lifted and set down at `to`
// while the torso moves to `torsoTo`. The other foot stays where it is.
struct Step {
  int swing;
  Place to;
  Place torsoTo;
};

struct GaitTiming {
  int stepFrames = 10;     // frames of 0.04 s per step
  double liftStart = 0.2;  // share of the step before the swing foot leaves the ground
  double liftEnd = 0.8;    // share of the step when it is down again
  double stepHeight = 0.02;
  double sway = 0.03;      // torso shift towards the standing foot at mid-step, metres
  double torsoHeight = 0.35;
  double lean = 0;
  // How the torso advances over a step: 0 starts and stops it smoothly,
  // 1 moves it evenly, so consecutive steps flow into each other.
  double torsoFlow = 0;
  // With torsoFlow, the torso's speed where a file starts and ends as a share
  // of its even speed: the player holds every joint for about two cycles
  // between files, so a torso still moving there is stopped with a jolt.
  double seamFlow = 1;
  // Each arm swings forward by this many radians per metre that the foot of
  // the other side leads its own foot: the arms turn the body against the
  // legs, so the swing leg does not twist the robot about its standing foot.
  double armSwing = 0;
  // How the sway rises and falls over a step: 0 as sin², at rest at both
  // ends; 1 as the inverted pendulum of the torso's height swings, which
  // crosses the middle moving and keeps the pressure under the standing foot.
  double swayShape = 0;
};

// The feet of a stance relative to its torso, and the torso for given feet.
Stance standing(double footWidth, double footForward);
Place placeFrom(const Place& origin, double x, double y, double yaw);

// Samples the steps from `start`, `perFrame` body poses per frame evenly in
// time; the last pose of each step has both feet down and the torso centred
// and at rest.
std::vector<BodyPose> sampleSteps(const Stance& start, const std::vector<Step>& steps, const GaitTiming& timing,
                                  int perFrame, Stance* end);

// 6t^5 - 15t^4 + 10t^3: from 0 to 1 with no speed or acceleration at either end.
double smoother(double t);

}  // namespace motiongen

#endif
