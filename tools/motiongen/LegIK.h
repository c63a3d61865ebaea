#ifndef VELMARK_MOTIONGEN_LEGIK_H
#define VELMARK_MOTIONGEN_LEGIK_H

#include "tools/motiongen/NaoModel.h"

namespace motiongen {

// Sets the six joints of one leg (side +1 right, -1 left) in `angles` so that
// the foot's sole point and orientation reach `target` (torso frame). Starts
// from a crouched leg so that the knee bends forward. Returns false when the
// target is out of reach; `angles` then holds the closest pose found.
bool solveLeg(const Rigid& target, int side, Angles& angles);

}  // namespace motiongen

#endif
