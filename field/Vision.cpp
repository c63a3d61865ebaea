/*
 * Writes what a robot's camera sees as one "(See ...)" text: landmarks, the ball, then the body
 * parts of other robots. see() takes the camera's place and axes from the viewer and passes each
 * target to appendPolar(), which decides whether it is in view. The caller supplies the
 * calibration offset, which drawCalibration() can draw. Both draw from the same generator, so the
 * order of calls affects the noise.
 */
#include "field/Vision.h"

#include <cmath>
#include <cstdio>

#include "field/Field.h"
#include "field/Robot.h"
#include "geometry/Angles.h"

const double Vision::kHalfFieldOfView = 60.0;
const double Vision::kMinDistance = 0.1;

namespace {

// The server's noise: sigma of the distance (per 100 m of distance), of the
// vertical and of the horizontal angle (degrees), and the calibration range (m).
const double kDistanceSigma = 0.0965;
const double kPhiSigma = 0.1225;
const double kThetaSigma = 0.1480;
const double kCalibrationRange = 0.005;

}  // namespace

Vision::Vision(bool noise, unsigned seed) : noise_(noise), rng_(seed) {}

VecPosition Vision::drawCalibration() {
  if (!noise_) return VecPosition(0, 0, 0);
  std::uniform_real_distribution<double> offset(-kCalibrationRange, kCalibrationRange);
  // Separate statements fix the order of the draws, as C++ leaves the order of evaluating function
  // arguments open.
  double x = offset(rng_);
  double y = offset(rng_);
  return VecPosition(x, y, offset(rng_));
}

bool Vision::appendPolar(const VecPosition& camera, const BodyAxes& axes,
                         const VecPosition& calibration, const VecPosition& target,
                         std::string& out) {
  VecPosition relative = target - camera;
  if (relative.getMagnitude() < kMinDistance) return false;
  // Camera frame: x ahead, y to the left, z up.
  VecPosition local = VecPosition(relative.dot(axes.forward), -relative.dot(axes.right),
                                  relative.dot(axes.up)) +
                      calibration;
  double distance = local.getMagnitude();
  double theta = atan2Deg(local.y, local.x);
  double phi = atan2Deg(local.z, std::hypot(local.x, local.y));
  // The limit is tested before the noise is added, so a target at 59.9 degrees may be written with
  // an angle slightly above 60.
  if (std::fabs(theta) > kHalfFieldOfView || std::fabs(phi) > kHalfFieldOfView) return false;
  if (noise_) {
    std::normal_distribution<double> gauss(0.0, 1.0);
    // The spread grows with distance: at 10 m sigma is 10 * 0.0965 / 100 = 0.00965 m. The angles
    // have a fixed spread.
    distance += gauss(rng_) * kDistanceSigma * distance / 100.0;
    theta += gauss(rng_) * kThetaSigma;
    phi += gauss(rng_) * kPhiSigma;
  }
  char text[64];
  std::snprintf(text, sizeof(text), " (pol %.2f %.2f %.2f)", distance, theta, phi);
  out += text;
  return true;
}

void Vision::see(const Robot& viewer, const VecPosition& calibration, const VecPosition& ball,
                 const std::vector<const Robot*>& robots, std::string& out) {
  VecPosition camera = viewer.cameraPosition();
  BodyAxes axes = viewer.cameraAxes();
  // " (name (pol ...))" when `target` is in view, nothing otherwise.
  auto sight = [&](const char* name, const VecPosition& target) {
    // appendPolar() adds nothing when it returns false, so cutting back to this length removes
    // just the opened name.
    size_t mark = out.size();
    out += " (";
    out += name;
    if (appendPolar(camera, axes, calibration, target, out)) {
      out += ")";
    } else {
      out.resize(mark);
    }
  };
  out += "(See";
  for (const field::Landmark& landmark : field::kLandmarks) sight(landmark.name, landmark.pos);
  sight("B", ball);
  for (const Robot* other : robots) {
    if (!other->initialised) continue;
    size_t start = out.size();
    out += " (P (team " + other->team + ") (id " + std::to_string(other->unum) + ")";
    // If no part adds text beyond this length, the whole player entry is dropped, team and number
    // included.
    size_t empty = out.size();
    for (int part = 0; part < nao::kPartCount; ++part) {
      sight(robot::links()[nao::kParts[part]].name, other->partPosition(part));
    }
    if (out.size() == empty) {
      out.resize(start);
    } else {
      out += ")";
    }
  }
  out += ")";
}
