#include "field/Robot.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

const char* sideName(Side side) {
  switch (side) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::None: break;
  }
  return "";
}

double normalizedHeading(double degrees) { return VecPosition::normalizeAngle(degrees) + 0.0; }

Robot::Robot() {
  for (int i = 0; i < nao::kJointCount; ++i) {
    angle[i] = 0;
    speed[i] = 0;
  }
}

void Robot::setSpeed(int joint, double value) {
  double limit = nao::kJoints[joint].maxSpeed;
  speed[joint] = std::max(-limit, std::min(limit, value));
}

void Robot::stepJoints(double seconds) {
  for (int i = 0; i < nao::kJointCount; ++i) {
    double moved = angle[i] + Rad2Deg(speed[i] * seconds);
    angle[i] = std::max(nao::kJoints[i].minDeg, std::min(nao::kJoints[i].maxDeg, moved));
  }
}

void Robot::place(double x, double y, double newHeading) {
  position = VecPosition(x, y, 0);
  heading = normalizedHeading(newHeading);
  height = 0;
  posture = Posture::Upright;
}

BodyAxes Robot::axes() const {
  double c = cosDeg(heading);
  double s = sinDeg(heading);
  VecPosition forward(c, s, 0), left(-s, c, 0), up(0, 0, 1);
  VecPosition right = -left;
  switch (posture) {
    case Posture::Upright: return {right, forward, up};
    case Posture::Back: return {right, up, -forward};
    case Posture::Front: return {right, -up, forward};
    case Posture::RightSide: return {-up, forward, right};
    case Posture::LeftSide: return {up, forward, left};
  }
  return {right, forward, up};
}

VecPosition Robot::torsoCentre() const {
  double z = (lying() ? nao::kTorsoHeightLying : nao::kTorsoHeightStanding) + height;
  return VecPosition(position.x, position.y, z);
}

VecPosition Robot::partPosition(int part) const {
  BodyAxes a = axes();
  const VecPosition& o = nao::kParts[part].offset;
  return torsoCentre() + a.right * o.x + a.forward * o.y + a.up * o.z;
}

VecPosition Robot::cameraPosition() const { return partPosition(0); }

BodyAxes Robot::cameraAxes() const {
  BodyAxes body = axes();
  VecPosition left = -body.right;
  double yaw = angle[0];
  double pitch = angle[1];
  VecPosition yawForward = body.forward * cosDeg(yaw) + left * sinDeg(yaw);
  VecPosition yawLeft = left * cosDeg(yaw) - body.forward * sinDeg(yaw);
  VecPosition forward = yawForward * cosDeg(pitch) + body.up * sinDeg(pitch);
  VecPosition up = body.up * cosDeg(pitch) - yawForward * sinDeg(pitch);
  return {-yawLeft, forward, up};
}

VecPosition Robot::accelerometer() const {
  BodyAxes a = axes();
  VecPosition up(0, 0, nao::kGravity);
  // Rounding leaves traces such as -6e-16 that would print as -0.00.
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  return VecPosition(clean(a.right.dot(up)), clean(a.forward.dot(up)), clean(a.up.dot(up)));
}

VecPosition Robot::toTeamFrame(const VecPosition& field) const {
  if (side == Side::Right) return VecPosition(-field.x, -field.y, field.z);
  return field;
}

VecPosition Robot::toFieldFrame(const VecPosition& teamPos) const { return toTeamFrame(teamPos); }

double Robot::teamHeading() const {
  return side == Side::Right ? normalizedHeading(heading + 180) : heading;
}
