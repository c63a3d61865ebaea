#ifndef VELMARK_PHYSICS_WORLD_H
#define VELMARK_PHYSICS_WORLD_H

#include <ode/ode.h>

#include <memory>
#include <vector>

#include "geometry/VecPosition.h"
#include "physics/NaoBody.h"

namespace physics {

/// Friction, softness and bounce of one kind of collider; two colliders in
/// contact mix theirs as the real server does: the mean where both set a
/// value, the one value where only one does.
struct Surface {
  int mode;  // dContact flags this collider sets
  double softErp, softCfm, slip, bounce, bounceSpeed;
};

/// The ODE world of the practice field: the ground plane, the ball and the
/// robots, with the real server's gravity, world settings and contact
/// surfaces. One step is one dWorldStep of 0.02 s. Contacts are found in a
/// fixed order (robots in the order they were added), so the same commands
/// give the same motion.
class World {
 public:
  static const double kStep;        // seconds
  static const double kBallRadius;  // metres
  static const double kBallMass;    // kg
  static const Surface kRobotSurface, kGroundSurface, kBallSurface;

  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// A new robot in the zero pose; the world owns it until removeRobot.
  NaoBody& addRobot();
  void removeRobot(const NaoBody& robot);

  /// Drag, contacts, one dWorldStep, foot sensors.
  void step();

  /// Puts the ball's centre at `at` with `velocity` (m/s) and no spin.
  void placeBall(const VecPosition& at, const VecPosition& velocity = VecPosition(0, 0, 0));
  VecPosition ballPosition() const;
  VecPosition ballVelocity() const;
  /// A robot that touched the ball in the last step (the first one added, when
  /// several did); null when none did.
  const NaoBody* ballToucher() const { return ballToucher_; }

 private:
  void findContacts();
  /// Contact joints between `a` and `b`; whether they touch.
  bool collide(dGeomID a, const Surface& sa, NaoBody* ownerA, dGeomID b, const Surface& sb,
               NaoBody* ownerB);
  void collideRobots(NaoBody& a, NaoBody& b);
  void dragBall();

  static const int kMaxFeedback = 4096;

  dWorldID world_;
  dJointGroupID contacts_;
  dGeomID ground_;
  dBodyID ball_;
  dGeomID ballCollider_;
  std::vector<std::unique_ptr<NaoBody>> robots_;
  std::unique_ptr<dJointFeedback[]> feedback_;
  int feedbackUsed_ = 0;
  const NaoBody* ballToucher_ = nullptr;
};

}  // namespace physics

#endif
