/*
 * Holds the Nao's body as two constant tables: the links as solid parts with mass, and the hinges
 * that chain them together. The header declares both arrays extern; without that, const arrays at
 * namespace scope would be private to this source. A joint names its links by enum value, and that
 * value is also the row in kLinks, so rows and enum must keep the same order. Row j of kJoints
 * moves link j + 1, so each link but the torso has one joint, and a parent's own joint stands in
 * an earlier row.
 */
#include "physics/NaoDescription.h"

namespace physics {

namespace {

// Joint speeds: 351.77 degrees a second, the fastest motor of the real robot;
// the ankle joints take theirs from the robot-type table.
const double kSpeed = 6.13954;
// Used for the fifth and sixth joint of each leg, the ones that move kRAnkle, kRFoot, kLAnkle and
// kLFoot; the other eighteen joints take kSpeed. The two limits differ by only 0.00004 rad/s, and
// since they are separate constants, a change to one leaves the other joints as they were. At
// either limit a joint turns about 0.1228 rad, or 7.04 degrees, in one World step of 0.02 s.
const double kAnkleSpeed = 6.1395;
// One over the root of two, cut to four digits, so the axes of rlj1 and llj1 have a length of
// 0.99999. The left axis is the right one mirrored in the plane x = 0, where a rotation axis keeps
// its x part and flips y and z; equal angles therefore move the legs symmetrically, and both hips
// share the stops -90 to 1. Joints whose y or z axis is the same on both sides need the stops
// swapped and negated: raj2 has -95 to 1, laj2 -1 to 95.
const double kDiagonal = 0.7071;

}  // namespace

// name, shape, size, mass, centre, collider. Right links sit at +x, left ones at -x;
// the joint spheres of the shoulders, elbows, hips and ankles have no collider.
const LinkInfo kLinks[kLinkCount] = {
    {"torso", Shape::Box, VecPosition(0.1, 0.1, 0.18), 1.2171, VecPosition(0, 0, 0), true},
    {"neck", Shape::Capsule, VecPosition(0.015, 0.08, 0), 0.05, VecPosition(0, 0, 0.09), true},
    {"head", Shape::Sphere, VecPosition(0.065, 0, 0), 0.35, VecPosition(0, 0, 0.155), true},
    {"rshoulder", Shape::Sphere, VecPosition(0.01, 0, 0), 0.07, VecPosition(0.098, 0, 0.075), false},
    {"rupperarm", Shape::Box, VecPosition(0.07, 0.08, 0.06), 0.15, VecPosition(0.108, 0.02, 0.075), true},
    {"relbow", Shape::Sphere, VecPosition(0.01, 0, 0), 0.035, VecPosition(0.098, 0.09, 0.084), false},
    {"rlowerarm", Shape::Box, VecPosition(0.05, 0.11, 0.05), 0.2, VecPosition(0.098, 0.14, 0.084), true},
    {"lshoulder", Shape::Sphere, VecPosition(0.01, 0, 0), 0.07, VecPosition(-0.098, 0, 0.075), false},
    {"lupperarm", Shape::Box, VecPosition(0.07, 0.08, 0.06), 0.15, VecPosition(-0.108, 0.02, 0.075), true},
    {"lelbow", Shape::Sphere, VecPosition(0.01, 0, 0), 0.035, VecPosition(-0.098, 0.09, 0.084), false},
    {"llowerarm", Shape::Box, VecPosition(0.05, 0.11, 0.05), 0.2, VecPosition(-0.098, 0.14, 0.084), true},
    {"rhip1", Shape::Sphere, VecPosition(0.01, 0, 0), 0.09, VecPosition(0.055, -0.01, -0.115), false},
    {"rhip2", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125, VecPosition(0.055, -0.01, -0.115), false},
    {"rthigh", Shape::Box, VecPosition(0.07, 0.07, 0.14), 0.275, VecPosition(0.055, 0, -0.155), true},
    {"rshank", Shape::Box, VecPosition(0.08, 0.07, 0.11), 0.225, VecPosition(0.055, 0.005, -0.28), true},
    {"rankle", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125, VecPosition(0.055, -0.005, -0.335), false},
    {"rfoot", Shape::Box, VecPosition(0.08, 0.16, 0.02), 0.2, VecPosition(0.055, 0.025, -0.375), true},
    {"lhip1", Shape::Sphere, VecPosition(0.01, 0, 0), 0.09, VecPosition(-0.055, -0.01, -0.115), false},
    {"lhip2", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125, VecPosition(-0.055, -0.01, -0.115), false},
    {"lthigh", Shape::Box, VecPosition(0.07, 0.07, 0.14), 0.275, VecPosition(-0.055, 0, -0.155), true},
    {"lshank", Shape::Box, VecPosition(0.08, 0.07, 0.11), 0.225, VecPosition(-0.055, 0.005, -0.28), true},
    {"lankle", Shape::Sphere, VecPosition(0.01, 0, 0), 0.125, VecPosition(-0.055, -0.005, -0.335), false},
    {"lfoot", Shape::Box, VecPosition(0.08, 0.16, 0.02), 0.2, VecPosition(-0.055, 0.025, -0.375), true},
};

// perceptor, effector, child, parent, anchor, axis, stops (degrees), speed limit.
// The stops are those the real server for the 18 m field installs with its
// own robot files, the wider ranges the player's motions were made for.
const JointInfo kJoints[kJointCount] = {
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
