#ifndef VELMARK_FIELD_VISION_H
#define VELMARK_FIELD_VISION_H

#include <random>
#include <string>
#include <vector>

#include "geometry/VecPosition.h"

class Robot;
struct BodyAxes;

/// The camera perceptor: what a robot's head sees of the landmarks, the ball and
/// the other robots, in polar form relative to the camera, inside its 120 by 120
/// degree field of view, with the real server's noise when noise is on.
class Vision {
 public:
  Vision(bool noise, unsigned seed);

  /// The calibration error of one robot's camera, drawn once per robot (metres, camera frame).
  VecPosition drawCalibration();

  /// Appends "(See ...)" for `viewer` to `out`. `robots` lists every robot on the
  /// field (the viewer among them: its own arms and feet can be in view).
  void see(const Robot& viewer, const VecPosition& calibration, const VecPosition& ball,
           const std::vector<const Robot*>& robots, std::string& out);

  static const double kHalfFieldOfView;  // degrees
  static const double kMinDistance;      // metres

 private:
  /// Writes " (pol d theta phi)" to `out` when `target` is in view; false otherwise.
  bool appendPolar(const VecPosition& camera, const BodyAxes& axes, const VecPosition& calibration,
                   const VecPosition& target, std::string& out);

  bool noise_;
  std::mt19937 rng_;
};

#endif
