#ifndef VELMARK_WORLD_POLARINFO_H
#define VELMARK_WORLD_POLARINFO_H

#include "geometry/VecPosition.h"

/// One sighting of an object as the camera reports it, or one teammate's ball report,
/// with the field position derived from it.
struct PolarInfo {
  double distance = 0;  // metres from the camera (for reports: the reporter's distance to the ball)
  double theta = 0;     // horizontal angle relative to the camera, degrees
  double phi = 0;       // vertical angle, degrees
  int cycle = 0;        // world model cycle of the sighting or report
  bool seen = false;    // seen in the current message
  VecPosition pos;      // global field position, metres
};

#endif
