#ifndef VELMARK_BODY_HINGJOINT_H
#define VELMARK_BODY_HINGJOINT_H

#include <string>

#include "geometry/VecPosition.h"

/// One body segment and the hinge joint that moves it.
class HingJoint {
 public:
  std::string name;
  std::string perceptorName;  // the key of the joint table
  double angle = 0;           // last perceived angle, degrees
  HingJoint* parent = nullptr;
  VecPosition anchor;         // offset from the parent segment, metres
  VecPosition position;
  double mass = 0;            // kilograms
};

#endif
