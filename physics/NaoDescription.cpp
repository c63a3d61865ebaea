#include "physics/NaoDescription.h"

namespace physics {

namespace {

// Joint speeds: 351.77 degrees a second, the fastest motor of the real robot;
// the ankle joints take theirs from the robot-type table.
const double kSpeed = 6.13954;
const double kAnkleSpeed = 6.1395;
const double kDiagonal = 0.7071;

VecPosition side(double s, double x, double y, double z) { return VecPosition(s * x, y, z); }

}  // namespace

#define ARM(s, prefix)                                                                        \
  {prefix "shoulder", Shape::Sphere, VecPosition(0.01, 0, 0), 0.07, side(s, 0.098, 0, 0.075), \
   false},                                                                                    \
      {prefix "upperarm", Shape::Box, VecPosition(0.07, 0.08, 0.06), 0.15,                   \
       side(s, 0.108, 0.02, 0.075), true},                                                    \
      {prefix "elbow", Shape::Sphere, VecPosition(0.01, 0, 0), 0.035,                        \
       side(s, 0.098, 0.09, 0.084), false},                                                   \
      {prefix "lowerarm", Shape::Box, VecPosition(0.05, 0.11, 0.05), 0.2,                    \
       side(s, 0.098, 0.14, 0.084), true}

#define LEG(s, prefix)                                                                          \
  {prefix "hip1", Shape::Sphere, VecPosition(0.01, 0, 0), 0.09, side(s, 0.055, -0.01, -0.115),  \
   false},                                                                                      \
      {prefix "hip2", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125,                           \
       side(s, 0.055, -0.01, -0.115), false},                                                   \
      {prefix "thigh", Shape::Box, VecPosition(0.07, 0.07, 0.14), 0.275,                       \
       side(s, 0.055, 0, -0.155), true},                                                        \
      {prefix "shank", Shape::Box, VecPosition(0.08, 0.07, 0.11), 0.225,                       \
       side(s, 0.055, 0.005, -0.28), true},                                                     \
      {prefix "ankle", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125,                          \
       side(s, 0.055, -0.005, -0.335), false},                                                  \
      {prefix "foot", Shape::Box, VecPosition(0.08, 0.16, 0.02), 0.2,                          \
       side(s, 0.055, 0.025, -0.375), true}

const LinkSpec kLinks[kLinkCount] = {
    {"torso", Shape::Box, VecPosition(0.1, 0.1, 0.18), 1.2171, VecPosition(0, 0, 0), true},
    {"neck", Shape::Capsule, VecPosition(0.015, 0.08, 0), 0.05, VecPosition(0, 0, 0.09), true},
    {"head", Shape::Sphere, VecPosition(0.065, 0, 0), 0.35, VecPosition(0, 0, 0.155), true},
    ARM(1, "r"),
    ARM(-1, "l"),
    LEG(1, "r"),
    LEG(-1, "l"),
};

#undef ARM
#undef LEG

const JointSpec kJoints[kJointCount] = {
    {"hj1", "he1", kNeck, kTorso, VecPosition(0, 0, 0.09), VecPosition(0, 0, 1), -120, 120, kSpeed},
    {"hj2", "he2", kHead, kNeck, VecPosition(0, 0, 0.15), VecPosition(1, 0, 0), -45, 45, kSpeed},

    {"raj1", "rae1", kRShoulder, kTorso, VecPosition(0.098, 0, 0.075), VecPosition(1, 0, 0), -120, 120, kSpeed},
    {"raj2", "rae2", kRUpperArm, kRShoulder, VecPosition(0.098, 0, 0.075), VecPosition(0, 0, 1), -95, 1, kSpeed},
    {"raj3", "rae3", kRElbow, kRUpperArm, VecPosition(0.098, 0.09, 0.084), VecPosition(0, 1, 0), -120, 120, kSpeed},
    {"raj4", "rae4", kRLowerArm, kRElbow, VecPosition(0.098, 0.09, 0.084), VecPosition(0, 0, 1), -1, 90, kSpeed},

    {"laj1", "lae1", kLShoulder, kTorso, VecPosition(-0.098, 0, 0.075), VecPosition(1, 0, 0), -120, 120, kSpeed},
    {"laj2", "lae2", kLUpperArm, kLShoulder, VecPosition(-0.098, 0, 0.075), VecPosition(0, 0, 1), -1, 95, kSpeed},
    {"laj3", "lae3", kLElbow, kLUpperArm, VecPosition(-0.098, 0.09, 0.084), VecPosition(0, 1, 0), -120, 120, kSpeed},
    {"laj4", "lae4", kLLowerArm, kLElbow, VecPosition(-0.098, 0.09, 0.084), VecPosition(0, 0, 1), -90, 1, kSpeed},

    {"rlj1", "rle1", kRHip1, kTorso, VecPosition(0.055, -0.01, -0.115), VecPosition(-kDiagonal, 0, kDiagonal), -90, 1, kSpeed},
    {"rlj2", "rle2", kRHip2, kRHip1, VecPosition(0.055, -0.01, -0.115), VecPosition(0, 1, 0), -45, 25, kSpeed},
    {"rlj3", "rle3", kRThigh, kRHip2, VecPosition(0.055, -0.01, -0.115), VecPosition(1, 0, 0), -25, 100, kSpeed},
    {"rlj4", "rle4", kRShank, kRThigh, VecPosition(0.055, -0.005, -0.235), VecPosition(1, 0, 0), -130, 1, kSpeed},
    {"rlj5", "rle5", kRAnkle, kRShank, VecPosition(0.055, -0.005, -0.335), VecPosition(1, 0, 0), -45, 75, kAnkleSpeed},
    {"rlj6", "rle6", kRFoot, kRAnkle, VecPosition(0.055, -0.005, -0.34), VecPosition(0, 1, 0), -25, 45, kAnkleSpeed},

    {"llj1", "lle1", kLHip1, kTorso, VecPosition(-0.055, -0.01, -0.115), VecPosition(-kDiagonal, 0, -kDiagonal), -90, 1, kSpeed},
    {"llj2", "lle2", kLHip2, kLHip1, VecPosition(-0.055, -0.01, -0.115), VecPosition(0, 1, 0), -25, 45, kSpeed},
    {"llj3", "lle3", kLThigh, kLHip2, VecPosition(-0.055, -0.01, -0.115), VecPosition(1, 0, 0), -25, 100, kSpeed},
    {"llj4", "lle4", kLShank, kLThigh, VecPosition(-0.055, -0.005, -0.235), VecPosition(1, 0, 0), -130, 1, kSpeed},
    {"llj5", "lle5", kLAnkle, kLShank, VecPosition(-0.055, -0.005, -0.335), VecPosition(1, 0, 0), -45, 75, kAnkleSpeed},
    {"llj6", "lle6", kLFoot, kLAnkle, VecPosition(-0.055, -0.005, -0.34), VecPosition(0, 1, 0), -45, 25, kAnkleSpeed},
};

}  // namespace physics
