#ifndef VELMARK_ROBOT_LEGIK_H
#define VELMARK_ROBOT_LEGIK_H

#include "robot/NaoModel.h"

namespace robot {

// How a leg solve ended.
enum class LegFit {
  kReached,     // the foot is at the target, every joint within its stops
  kOutOfReach,  // the target lies nearer to or farther from the hip than the leg reaches,
                // or no pose of the leg reaches it
  kPastStop,    // reaching it would take a joint past a stop
};

/// Sets the six joints of one leg (side +1 right, -1 left) in `angles` so that
/// the foot's sole point and orientation (see footPose) reach `target`, torso
/// frame, metres. The knee bends forward. Other joints are left alone.
/// Short of kReached, `angles` holds the nearest pose found: the foot moved
/// along the line to the hip until the leg reaches, and every joint held at
/// its stops. Allocates nothing; about 3 microseconds (bench/LegIKBenchmark.cpp).
LegFit solveLeg(const Rigid& target, int side, Angles& angles);

/// The same, but joints that would pass a stop are left there (the answer is
/// then kPastStop), for a planner that clips the pose itself.
LegFit solveLegPastStops(const Rigid& target, int side, Angles& angles);

}  // namespace robot

#endif
