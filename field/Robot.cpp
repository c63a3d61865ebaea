#include "field/Robot.h"

#include <algorithm>
#include <cmath>

#include "field/Space.h"

const char* sideName(Side side) {
  switch (side) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::None: break;
  }
  return "";
}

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
    double moved = angle[i] + space::deg(speed[i] * seconds);
    angle[i] = std::max(nao::kJoints[i].minDeg, std::min(nao::kJoints[i].maxDeg, moved));
  }
}

void Robot::place(double x, double y, double newHeading) {
  position = VecPosition(x, y, 0);
  heading = space::normalizedDeg(newHeading);
  height = 0;
  posture = Posture::Upright;
}

BodyAxes Robot::axes() const {
  double c = std::cos(space::rad(heading));
  double s = std::sin(space::rad(heading));
  VecPosition forward(c, s, 0), left(-s, c, 0), up(0, 0, 1);
  VecPosition right = space::scaled(left, -1);
  switch (posture) {
    case Posture::Upright: return {right, forward, up};
    case Posture::Back: return {right, up, space::scaled(forward, -1)};
    case Posture::Front: return {right, space::scaled(up, -1), forward};
    case Posture::RightSide: return {space::scaled(up, -1), forward, right};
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
  VecPosition p = torsoCentre();
  p = space::add(p, space::scaled(a.right, o.x));
  p = space::add(p, space::scaled(a.forward, o.y));
  return space::add(p, space::scaled(a.up, o.z));
}

VecPosition Robot::cameraPosition() const { return partPosition(0); }

BodyAxes Robot::cameraAxes() const {
  BodyAxes body = axes();
  VecPosition left = space::scaled(body.right, -1);
  double yaw = space::rad(angle[0]);
  double pitch = space::rad(angle[1]);
  VecPosition yawForward =
      space::add(space::scaled(body.forward, std::cos(yaw)), space::scaled(left, std::sin(yaw)));
  VecPosition yawLeft =
      space::add(space::scaled(body.forward, -std::sin(yaw)), space::scaled(left, std::cos(yaw)));
  VecPosition forward = space::add(space::scaled(yawForward, std::cos(pitch)),
                                   space::scaled(body.up, std::sin(pitch)));
  VecPosition up = space::add(space::scaled(yawForward, -std::sin(pitch)),
                              space::scaled(body.up, std::cos(pitch)));
  return {space::scaled(yawLeft, -1), forward, up};
}

VecPosition Robot::accelerometer() const {
  BodyAxes a = axes();
  VecPosition up(0, 0, nao::kGravity);
  // Rounding leaves traces such as -6e-16 that would print as -0.00.
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  return VecPosition(clean(space::dot(a.right, up)), clean(space::dot(a.forward, up)),
                     clean(space::dot(a.up, up)));
}

VecPosition Robot::toTeamFrame(const VecPosition& field) const {
  if (side == Side::Right) return VecPosition(-field.x, -field.y, field.z);
  return field;
}

VecPosition Robot::toFieldFrame(const VecPosition& teamPos) const { return toTeamFrame(teamPos); }

double Robot::teamHeading() const {
  return side == Side::Right ? space::normalizedDeg(heading + 180) : heading;
}
