#ifndef VELMARK_WORLD_VISIONINFO_H
#define VELMARK_WORLD_VISIONINFO_H

#include <string>

#include "world/PolarInfo.h"

/// The camera's picture of the ball and the eight field landmarks.
class visionInfo {
 public:
  /// Writes the fixed field positions of the eight landmarks for the team side: the
  /// left-side table for exactly "left", the mirrored table for any other text.
  /// Only `pos` is written.
  void setFlagPos(const std::string& side);

  PolarInfo ball;
  PolarInfo G1L;
  PolarInfo G2L;
  PolarInfo G1R;
  PolarInfo G2R;
  PolarInfo F1L;
  PolarInfo F2L;
  PolarInfo F1R;
  PolarInfo F2R;
};

#endif
