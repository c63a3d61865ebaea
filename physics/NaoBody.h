#ifndef VELMARK_PHYSICS_NAOBODY_H
#define VELMARK_PHYSICS_NAOBODY_H

#include <ode/ode.h>

#include "geometry/VecPosition.h"
#include "robot/NaoModel.h"

namespace physics {

/// Torso centre above the ground after init and beam (the server's agent radius), metres.
const double kPlacedHeight = 0.4;

/// Where a link is and how it is turned: its centre and its local axes in field
/// coordinates (x to the robot's right, y forward, z up for the torso).
struct Frame {
  VecPosition origin, x, y, z;

  /// `p` (field coordinates) in this frame's coordinates.
  VecPosition toLocal(const VecPosition& p) const;
  /// The direction `v` (field coordinates) in this frame's axes.
  VecPosition rotateToLocal(const VecPosition& v) const;
};

/// A foot's force sensor after a step: the summed contact force on the foot and
/// the force-weighted contact point, both in the foot's frame.
struct FootSensor {
  bool touching = false;
  VecPosition centre, force;  // metres, newtons
};

/// One rigid-body Nao in an ODE world: its links, colliders and hinge motors.
/// The motors run at the commanded speeds with the real server's motor force,
/// and the body is built in the zero pose.
class NaoBody {
 public:
  static const int kMaxColliders = 16;
  static const int kMaxFootContacts = 32;

  explicit NaoBody(dWorldID world);
  ~NaoBody();
  NaoBody(const NaoBody&) = delete;
  NaoBody& operator=(const NaoBody&) = delete;

  /// Sets joint `joint`'s (index in robot::joints()) motor speed, clipped to its limit; rad/s.
  /// A speed other than 0 wakes the link it moves, as the real server's effector does.
  void setSpeed(int joint, double speed);
  /// The joint's angle in degrees, as the hinge perceptor reports it.
  double angle(int joint) const;

  /// Puts the robot upright with its torso centre `height` above (x, y), facing
  /// `heading` (degrees, 0 = +x), moving every link rigidly: the joint angles
  /// stay, every velocity becomes 0.
  void placeUpright(double x, double y, double heading, double height = kPlacedHeight);
  /// Moves the robot rigidly so that its torso's right, forward and up axes point
  /// along the given unit vectors, above (x, y) with its lowest collider on the ground.
  void placeOnGround(double x, double y, const VecPosition& right, const VecPosition& forward,
                     const VecPosition& up);

  /// Moves the robot rigidly, without turning it, so that its torso centre is at `at`.
  void moveTorsoTo(const VecPosition& at);

  Frame frame(robot::Link link) const;
  /// The torso's angular velocity in the torso frame, degrees a second.
  VecPosition gyro() const;
  /// (change of the torso's velocity over the last step - gravity) in the torso frame, m/s².
  const VecPosition& accelerometer() const { return acc_; }
  const FootSensor& foot(bool left) const { return feet_[left ? 1 : 0].sensor; }

  // --- for the world's step ---

  /// Adds the links' drag and updates the accelerometer from the last step.
  void beforeStep(double seconds);
  /// Reads the foot sensors from the contacts of the step.
  void afterStep();
  int colliderCount() const { return colliderCount_; }
  dGeomID collider(int i) const { return colliders_[i]; }
  /// Notes a contact of the step on collider `geom`. When that is a foot, the
  /// foot keeps `feedback` (the contact joint's, `second` when the foot is its
  /// second body) to read its force after the step.
  void noteContact(dGeomID geom, const dContactGeom& contact, const dJointFeedback* feedback,
                   bool second);
  /// Whether `geom` is one of the feet; the world gives their contacts a feedback.
  bool isFoot(dGeomID geom) const;

 private:
  struct Foot {
    dGeomID geom = nullptr;
    robot::Link link = robot::kRFoot;
    int count = 0;
    VecPosition points[kMaxFootContacts];
    const dJointFeedback* feedback[kMaxFootContacts] = {};
    bool second[kMaxFootContacts] = {};
    FootSensor sensor;
  };

  void build(dWorldID world);
  void moveRigidly(const VecPosition& torsoAt, const dReal* torsoRotation);

  dBodyID bodies_[robot::kLinkCount] = {};
  dJointID joints_[robot::kJointCount] = {};
  dGeomID colliders_[kMaxColliders] = {};
  int colliderCount_ = 0;
  Foot feet_[2];  // right, left
  VecPosition lastVelocity_;
  VecPosition acc_;
};

}  // namespace physics

#endif
