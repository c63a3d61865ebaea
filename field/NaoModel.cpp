/*
 * Holds the fixed tables of the body: joints with names, limits and speeds, and parts with offsets
 * and links. Both are addressed by index, and findEffector turns an effector name into such an
 * index.
 */
#include "field/NaoModel.h"

namespace nao {

namespace {
const double kArmSpeed = 6.13954;
const double kAnkleSpeed = 6.1395;
}  // namespace

// The index constants depend on this order: vision follows entry 1, and the foot sensors follow
// entries 14 (rlj5) and 20 (llj5). Some left and right joints have mirrored limits, such as -95 to
// 1 for raj2 and -1 to 95 for laj2.
const Joint kJoints[kJointCount] = {
    {"hj1", "he1", -120, 120, kArmSpeed},  {"hj2", "he2", -45, 45, kArmSpeed},
    {"raj1", "rae1", -120, 120, kArmSpeed}, {"raj2", "rae2", -95, 1, kArmSpeed},
    {"raj3", "rae3", -120, 120, kArmSpeed}, {"raj4", "rae4", -1, 90, kArmSpeed},
    {"laj1", "lae1", -120, 120, kArmSpeed}, {"laj2", "lae2", -1, 95, kArmSpeed},
    {"laj3", "lae3", -120, 120, kArmSpeed}, {"laj4", "lae4", -90, 1, kArmSpeed},
    {"rlj1", "rle1", -90, 1, kArmSpeed},    {"rlj2", "rle2", -45, 25, kArmSpeed},
    {"rlj3", "rle3", -25, 100, kArmSpeed},  {"rlj4", "rle4", -130, 1, kArmSpeed},
    {"rlj5", "rle5", -45, 75, kAnkleSpeed}, {"rlj6", "rle6", -25, 45, kAnkleSpeed},
    {"llj1", "lle1", -90, 1, kArmSpeed},    {"llj2", "lle2", -25, 45, kArmSpeed},
    {"llj3", "lle3", -25, 100, kArmSpeed},  {"llj4", "lle4", -130, 1, kArmSpeed},
    {"llj5", "lle5", -45, 75, kAnkleSpeed}, {"llj6", "lle6", -45, 25, kAnkleSpeed},
};

// The head has to stay first, as the robot's camera takes its position from part 0.
const Part kParts[kPartCount] = {
    {"head", VecPosition(0, 0, 0.155), physics::kHead},
    {"rlowerarm", VecPosition(0.098, 0.14, 0.084), physics::kRLowerArm},
    {"llowerarm", VecPosition(-0.098, 0.14, 0.084), physics::kLLowerArm},
    {"rfoot", VecPosition(0.055, 0.025, -0.375), physics::kRFoot},
    {"lfoot", VecPosition(-0.055, 0.025, -0.375), physics::kLFoot},
};

int findEffector(const std::string& name) {
  for (int i = 0; i < kJointCount; ++i) {
    if (name == kJoints[i].effector) return i;
  }
  return -1;
}

}  // namespace nao
