/*
 * Picks the links that other robots see and derives standing height and foot load from the robot
 * model.
 */
#include "field/NaoModel.h"

namespace nao {

const robot::Link kParts[kPartCount] = {robot::kHead, robot::kRLowerArm, robot::kLLowerArm, robot::kRFoot,
                                        robot::kLFoot};

double torsoHeightStanding() { return -robot::solePoint(1).z; }

double footForce() { return robot::totalMass() * kGravity / 2; }

}  // namespace nao
