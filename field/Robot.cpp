/*
 * Keeps a robot's pose and answers what its sensors, camera and team would report. Each query
 * takes one of two paths: with a rigid body attached it asks the body, otherwise it computes the
 * answer from position, heading, posture and joint angles. Calls that move the robot set the plain
 * fields first, then move the body and call follow, which reads the real pose back. After a step
 * of the world, follow has to run again, or position, heading and fallen stay at their old values.
 */
#include "field/Robot.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"
#include "physics/NaoBody.h"

namespace {

// A body counts as fallen once its torso centre is below the height at which
// the real server's referee calls a robot not standing, and as standing again
// once it is well above it and upright.
const double kFallenHeight = 0.25;
const double kStoodHeight = 0.30;
// Compared with the z part of the torso's up axis, the cosine of its tilt: 0.8 allows about 37
// degrees.
const double kStoodUprightness = 0.8;

BodyAxes axesOf(const physics::Frame& f) { return {f.x, f.y, f.z}; }

}  // namespace

const char* sideName(Side side) {
  switch (side) {
    case Side::Left: return "left";
    case Side::Right: return "right";
    case Side::None: break;
  }
  return "";
}

// Adding +0.0 turns -0.0 into 0.0 and leaves other values as they are.
double normalizedHeading(double degrees) { return VecPosition::normalizeAngle(degrees) + 0.0; }

// Lying postures keep the heading as the direction faced before the fall. On the back at heading
// 0, the torso's forward axis points up and its up axis, towards the head, points along -x.
BodyAxes postureAxes(Posture posture, double heading) {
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

Robot::Robot() {
  for (int i = 0; i < robot::kJointCount; ++i) {
    angle[i] = 0;
    speed[i] = 0;
  }
}

void Robot::setSpeed(int joint, double value) {
  double limit = robot::joints()[joint].maxSpeed;
  speed[joint] = std::max(-limit, std::min(limit, value));
  if (body != nullptr) body->setSpeed(joint, value);
}

// Speeds are in rad/s and angles in degrees: 1 rad/s for 0.02 s adds 1.1459 degrees.
void Robot::stepJoints(double seconds) {
  for (int i = 0; i < robot::kJointCount; ++i) {
    double moved = angle[i] + Rad2Deg(speed[i] * seconds);
    angle[i] = std::max(robot::joints()[i].minDeg, std::min(robot::joints()[i].maxDeg, moved));
  }
}

void Robot::follow() {
  if (body == nullptr) return;
  for (int i = 0; i < robot::kJointCount; ++i) angle[i] = body->angle(i);
  physics::Frame torso = body->frame(robot::kTorso);
  position = VecPosition(torso.origin.x, torso.origin.y, 0);
  // The forward axis gives the heading while the robot stands; lying on its
  // back or front it points up or down, and the head's side tells instead.
  VecPosition ahead = torso.y;
  // On the back the head points away from the old heading, so the up axis is negated; on the front
  // it points along it. This mirrors postureAxes, so laying a robot down keeps its heading.
  if (std::hypot(ahead.x, ahead.y) < 0.5) ahead = torso.y.z > 0 ? -torso.z : torso.z;
  heading = normalizedHeading(atan2Deg(ahead.y, ahead.x));
  // Between the two heights the flag keeps its value: at 0.27 m a standing robot still counts as
  // standing and a fallen one as fallen. This stops the flag from flickering around a single
  // limit.
  if (torso.origin.z < kFallenHeight) {
    fallen = true;
  } else if (torso.origin.z > kStoodHeight && torso.z.z > kStoodUprightness) {
    fallen = false;
  }
}

void Robot::place(double x, double y, double newHeading, double torsoHeight) {
  position = VecPosition(x, y, 0);
  heading = normalizedHeading(newHeading);
  height = 0;
  posture = Posture::Upright;
  if (body == nullptr) return;
  body->placeUpright(x, y, heading, torsoHeight > 0 ? torsoHeight : physics::kPlacedHeight);
  follow();
}

void Robot::moveTorsoTo(const VecPosition& at) {
  position = VecPosition(at.x, at.y, 0);
  if (body == nullptr) return;
  body->moveTorsoTo(at);
  follow();
}

// The axes come from the heading held before the move, so they must be computed before follow
// replaces it.
void Robot::lay(Posture newPosture) {
  posture = newPosture;
  if (body == nullptr) return;
  BodyAxes a = postureAxes(newPosture, heading);
  body->placeOnGround(position.x, position.y, a.right, a.forward, a.up);
  follow();
}

BodyAxes Robot::axes() const {
  if (body != nullptr) return axesOf(body->frame(robot::kTorso));
  return postureAxes(posture, heading);
}

VecPosition Robot::torsoCentre() const {
  if (body != nullptr) return body->frame(robot::kTorso).origin;
  double z = (lying() ? nao::kTorsoHeightLying : nao::torsoHeightStanding()) + height;
  return VecPosition(position.x, position.y, z);
}

// Without a body the link's centre in the built pose is turned with the torso; joint angles do not
// move it.
VecPosition Robot::partPosition(int part) const {
  if (body != nullptr) return body->frame(nao::kParts[part]).origin;
  BodyAxes a = axes();
  const robot::Vec3& o = robot::links()[nao::kParts[part]].centre;
  return torsoCentre() + a.right * o.x + a.forward * o.y + a.up * o.z;
}

VecPosition Robot::cameraPosition() const { return partPosition(0); }

// Yaw turns about the torso's up axis first, then pitch tilts the turned view, positive upwards.
// Facing 90 degrees with yaw 90 and pitch -30, the camera looks along (-0.866, 0, -0.5).
BodyAxes Robot::cameraAxes() const {
  if (body != nullptr) return axesOf(body->frame(robot::kHead));
  BodyAxes axes = this->axes();
  VecPosition left = -axes.right;
  double yaw = angle[0];
  double pitch = angle[1];
  VecPosition yawForward = axes.forward * cosDeg(yaw) + left * sinDeg(yaw);
  VecPosition yawLeft = left * cosDeg(yaw) - axes.forward * sinDeg(yaw);
  VecPosition forward = yawForward * cosDeg(pitch) + axes.up * sinDeg(pitch);
  VecPosition up = axes.up * cosDeg(pitch) - yawForward * sinDeg(pitch);
  return {-yawLeft, forward, up};
}

// At rest the sensor reads the push against gravity, 9.81 straight up, split over the torso's
// axes; on the back all of it falls on the forward axis.
VecPosition Robot::accelerometer() const {
  if (body != nullptr) return body->accelerometer();
  BodyAxes a = axes();
  VecPosition up(0, 0, nao::kGravity);
  // Rounding leaves traces such as -6e-16 that would print as -0.00.
  auto clean = [](double v) { return std::fabs(v) < 1e-9 ? 0.0 : v; };
  return VecPosition(clean(a.right.dot(up)), clean(a.forward.dot(up)), clean(a.up.dot(up)));
}

VecPosition Robot::gyro() const { return body != nullptr ? body->gyro() : VecPosition(0, 0, 0); }

FootReading Robot::foot(bool left) const {
  FootReading reading;
  if (body != nullptr) {
    const physics::FootSensor& sensor = body->foot(left);
    reading.touching = sensor.touching;
    reading.centre = sensor.centre;
    reading.force = sensor.force;
    return reading;
  }
  reading.touching = posture == Posture::Upright;
  reading.centre = VecPosition(0, 0, -0.01);
  reading.force = VecPosition(0, 0, nao::footForce());
  return reading;
}

bool Robot::lying() const { return body != nullptr ? fallen : posture != Posture::Upright; }

VecPosition Robot::toTeamFrame(const VecPosition& field) const {
  if (side == Side::Right) return VecPosition(-field.x, -field.y, field.z);
  return field;
}

// The conversion is a half turn about the centre, (6.15, -0.5) to (-6.15, 0.5), and a half turn is
// its own inverse.
VecPosition Robot::toFieldFrame(const VecPosition& teamPos) const { return toTeamFrame(teamPos); }

double Robot::teamHeading() const {
  return side == Side::Right ? normalizedHeading(heading + 180) : heading;
}
