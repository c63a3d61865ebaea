#ifndef VELMARK_LOCALIZATION_PARTICLE_H
#define VELMARK_LOCALIZATION_PARTICLE_H

#include "geometry/VecPosition.h"

/// One position hypothesis of the particle filter.
class particle {
 public:
  VecPosition pos;
  double weight = 0;  // 1 when kept by the last update, else 0
};

#endif
