#ifndef VELMARK_FIELD_FIELD_H
#define VELMARK_FIELD_FIELD_H

#include "geometry/VecPosition.h"

// The 18 m by 12 m practice field: the left team's goal at -x.
namespace field {

const double kLength = 18.0;
const double kWidth = 12.0;
const double kGoalWidth = 2.1;
const double kGoalDepth = 0.6;
const double kGoalHeight = 0.8;
const double kPenaltyLength = 1.8;
const double kPenaltyWidth = 3.9;
const double kCentreCircleRadius = 2.0;
const double kBallRadius = 0.042;

struct Landmark {
  const char* name;
  VecPosition pos;
};

const int kLandmarkCount = 8;
/// Goal posts (their tops) and corner flags, in the order the vision lists them.
extern const Landmark kLandmarks[kLandmarkCount];

}  // namespace field

#endif
