/*
 * Derives the landmarks from the field's dimensions: posts come out at x = ±9, y = ±1.05 and z =
 * 0.8, corner flags at x = ±9, y = ±6 and z = 0.
 */
#include "field/Field.h"

namespace field {

const Landmark kLandmarks[kLandmarkCount] = {
    {"G1L", VecPosition(-kLength / 2, kGoalWidth / 2, kGoalHeight)},
    {"G2L", VecPosition(-kLength / 2, -kGoalWidth / 2, kGoalHeight)},
    {"G2R", VecPosition(kLength / 2, -kGoalWidth / 2, kGoalHeight)},
    {"G1R", VecPosition(kLength / 2, kGoalWidth / 2, kGoalHeight)},
    {"F1L", VecPosition(-kLength / 2, kWidth / 2, 0)},
    {"F2L", VecPosition(-kLength / 2, -kWidth / 2, 0)},
    {"F1R", VecPosition(kLength / 2, kWidth / 2, 0)},
    {"F2R", VecPosition(kLength / 2, -kWidth / 2, 0)},
};

}  // namespace field
