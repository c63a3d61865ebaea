/*
 * Builds an ODE world of ground, ball and robots and advances it in fixed steps. The geoms sit in
 * no ODE space, so findContacts walks the pairs itself and collide turns each touching pair into
 * temporary contact joints with a mixed surface. Contacts that involve a foot also get a record
 * from feedback_, which the foot's owner is told of before dWorldStep fills it in. The joints and
 * records serve one step: step() starts the records afresh and empties the joint group at its end.
 */
#include "physics/World.h"

#include <algorithm>

namespace physics {

namespace {

const double kGravity = 9.81;
const double kWorldCfm = 1e-5;
const double kSurfaceLayer = 0.001;
// Upper limit for one pair of colliders, and the size of the contact array in collide.
const int kContactsPerPair = 4;
// Ball drag of the 18 m field's settings: force -0.01 v, torque -0.00005 w.
const double kBallLinearDrag = 0.01;
const double kBallAngularDrag = 0.00005;
// Robots farther apart than this (torso centres) cannot touch.
const double kReach = 1.5;

// ODE must be initialised before any other call to it. The local static runs dInitODE2 once per
// process, however many worlds are built.
void initialiseOde() {
  static const bool done = [] {
    dInitODE2(0);
    return true;
  }();
  (void)done;
}

// The real server's rule for mixing two colliders' surfaces: 1 when only the
// first sets a value, 2 when only the second does, 3 when both do.
double mix(double a, double b, int n) {
  switch (n) {
    case 1: return a;
    case 2: return b;
    case 3: return (a + b) / 2;
  }
  return 0;
}

// Combines the surfaces flag by flag; a value whose flag is missing takes no part. Robot on
// ground: ERP (0.6 + 0.2) / 2 = 0.4, CFM 1e-4 from the robot alone. Ball on ground: ERP 0.35, CFM
// 0.05, slip (0.6 + 0.005) / 2 = 0.3025, bounce 0.8 from the ball alone.
dSurfaceParameters mixSurfaces(const Surface& a, const Surface& b) {
  dSurfaceParameters s = {};
  // Friction has no upper limit; the slip terms are what let touching surfaces creep past each
  // other.
  s.mu = dInfinity;
  // Gives the case number for mix: bit 1 for a, bit 2 for b, so 0 means neither sets the flag and
  // the term stays off.
  auto which = [&](int flag) { return ((a.mode & flag) ? 1 : 0) + ((b.mode & flag) ? 2 : 0); };
  if (int n = which(dContactSoftCFM)) {
    s.soft_cfm = mix(a.softCfm, b.softCfm, n);
    s.mode |= dContactSoftCFM;
  }
  if (int n = which(dContactSoftERP)) {
    s.soft_erp = mix(a.softErp, b.softErp, n);
    s.mode |= dContactSoftERP;
  }
  if (int n = which(dContactBounce)) {
    s.bounce = mix(a.bounce, b.bounce, n);
    s.bounce_vel = mix(a.bounceSpeed, b.bounceSpeed, n);
    s.mode |= dContactBounce;
  }
  if (int n = which(dContactSlip1)) {
    s.slip1 = s.slip2 = mix(a.slip, b.slip, n);
    s.mode |= dContactSlip1 | dContactSlip2;
  }
  return s;
}

VecPosition vec(const dReal* v) { return VecPosition(v[0], v[1], v[2]); }

const int kSlip = dContactSlip1 | dContactSlip2;

}  // namespace

const double World::kStep = 0.02;
const double World::kBallRadius = 0.042;
const double World::kBallMass = 0.026;
// Every robot collider: soft, slightly slipping, no bounce.
const Surface World::kRobotSurface = {dContactSoftERP | dContactSoftCFM | kSlip, 0.6, 1e-4, 5e-3, 0, 10};
// The field sets its softness without the mode that would use it, so only its
// ERP and the default slip take part.
const Surface World::kGroundSurface = {dContactSoftERP | kSlip, 0.2, 0.01, 5e-3, 0, 0};
const Surface World::kBallSurface = {dContactSoftERP | dContactSoftCFM | kSlip | dContactBounce,
                                     0.5, 0.05, 0.6, 0.8, 0.8};

// The ball and ground geoms are created with a null space, so ODE pairs nothing by itself.
// Auto-disable lets resting bodies fall asleep, which placeBall and dragBall have to allow for.
World::World() : feedback_(new dJointFeedback[kMaxFeedback]) {
  initialiseOde();
  world_ = dWorldCreate();
  dWorldSetGravity(world_, 0, 0, -kGravity);
  dWorldSetCFM(world_, kWorldCfm);
  dWorldSetAutoDisableFlag(world_, 1);
  dWorldSetContactSurfaceLayer(world_, kSurfaceLayer);
  contacts_ = dJointGroupCreate(0);
  ground_ = dCreatePlane(nullptr, 0, 0, 1, 0);
  ball_ = dBodyCreate(world_);
  dMass m;
  dMassSetSphereTotal(&m, kBallMass, kBallRadius);
  dBodySetMass(ball_, &m);
  ballCollider_ = dCreateSphere(nullptr, kBallRadius);
  dGeomSetBody(ballCollider_, ball_);
  placeBall(VecPosition(0, 0, kBallRadius));
}

// The robots go first because their bodies were made in world_, which must still exist then.
// feedback_ is freed after this body has run, when no joint points into it any more.
World::~World() {
  robots_.clear();
  dJointGroupDestroy(contacts_);
  dGeomDestroy(ballCollider_);
  dGeomDestroy(ground_);
  dBodyDestroy(ball_);
  dWorldDestroy(world_);
}

// The reference stays valid when more robots are added, since the vector moves the pointers and
// not the robots.
NaoBody& World::addRobot() {
  robots_.push_back(std::make_unique<NaoBody>(world_));
  return *robots_.back();
}

// Matches by address, destroys the robot and keeps the others in order. References to the removed
// robot dangle afterwards.
void World::removeRobot(const NaoBody& robot) {
  robots_.erase(std::remove_if(robots_.begin(), robots_.end(),
                               [&](const std::unique_ptr<NaoBody>& r) { return r.get() == &robot; }),
                robots_.end());
}

void World::placeBall(const VecPosition& at, const VecPosition& velocity) {
  dBodySetPosition(ball_, at.x, at.y, at.z);
  dBodySetLinearVel(ball_, velocity.x, velocity.y, velocity.z);
  dBodySetAngularVel(ball_, 0, 0, 0);
  // A ball that has come to rest may be disabled, and would then ignore its new velocity.
  dBodyEnable(ball_);
}

VecPosition World::ballPosition() const { return vec(dBodyGetPosition(ball_)); }
VecPosition World::ballVelocity() const { return vec(dBodyGetLinearVel(ball_)); }

// Must run before dWorldStep in each step, as ODE clears applied forces after using them. At 2 m/s
// the force is 0.02 N against the motion, which slows the 0.026 kg ball by about 0.77 m/s².
void World::dragBall() {
  if (!dBodyIsEnabled(ball_)) return;
  VecPosition v = ballVelocity() * -kBallLinearDrag;
  VecPosition w = vec(dBodyGetAngularVel(ball_)) * -kBallAngularDrag;
  dBodyAddForce(ball_, v.x, v.y, v.z);
  dBodyAddTorque(ball_, w.x, w.y, w.z);
}

void World::step() {
  for (auto& r : robots_) r->beforeStep(kStep);
  dragBall();
  feedbackUsed_ = 0;
  findContacts();
  dWorldStep(world_, kStep);
  // Comes after dWorldStep, which writes the contact forces into the feedback records.
  for (auto& r : robots_) r->afterStep();
  dJointGroupEmpty(contacts_);
}

void World::findContacts() {
  for (auto& r : robots_) {
    for (int i = 0; i < r->colliderCount(); ++i) {
      collide(r->collider(i), kRobotSurface, r.get(), ground_, kGroundSurface, nullptr);
      collide(r->collider(i), kRobotSurface, r.get(), ballCollider_, kBallSurface, nullptr);
    }
  }
  collide(ballCollider_, kBallSurface, nullptr, ground_, kGroundSurface, nullptr);
  for (size_t a = 0; a < robots_.size(); ++a) {
    // Starting b at a + 1 visits each pair of robots once and never pairs a robot with itself.
    for (size_t b = a + 1; b < robots_.size(); ++b) collideRobots(*robots_[a], *robots_[b]);
  }
}

void World::collideRobots(NaoBody& a, NaoBody& b) {
  VecPosition apart = a.frame(robot::kTorso).origin - b.frame(robot::kTorso).origin;
  if (apart.getMagnitude() > kReach) return;
  for (int i = 0; i < a.colliderCount(); ++i) {
    for (int j = 0; j < b.colliderCount(); ++j) {
      collide(a.collider(i), kRobotSurface, &a, b.collider(j), kRobotSurface, &b);
    }
  }
}

void World::collide(dGeomID a, const Surface& sa, NaoBody* ownerA, dGeomID b, const Surface& sb,
                    NaoBody* ownerB) {
  dContact contact[kContactsPerPair];
  // The last argument is the stride: ODE writes each contact geometry into the geom member of
  // successive dContact entries.
  int n = dCollide(a, b, kContactsPerPair, &contact[0].geom, sizeof(dContact));
  if (n <= 0) return;
  dSurfaceParameters surface = mixSurfaces(sa, sb);
  bool feetA = ownerA != nullptr && ownerA->isFoot(a);
  bool feetB = ownerB != nullptr && ownerB->isFoot(b);
  for (int i = 0; i < n; ++i) {
    contact[i].surface = surface;
    dJointID joint = dJointCreateContact(world_, contacts_, &contact[i]);
    // The ground plane has no body, so its side is null and the joint holds against the fixed
    // world.
    dJointAttach(joint, dGeomGetBody(a), dGeomGetBody(b));
    // When the records run out the contact still acts on the bodies; it just goes unreported to
    // the foot.
    if ((!feetA && !feetB) || feedbackUsed_ >= kMaxFeedback) continue;
    dJointFeedback* feedback = &feedback_[feedbackUsed_++];
    dJointSetFeedback(joint, feedback);
    // The flag says whether the foot is the pair's second collider, since ODE records the forces
    // on the two bodies separately. When two feet touch, both owners share one record.
    if (feetA) ownerA->noteContact(a, contact[i].geom, feedback, false);
    if (feetB) ownerB->noteContact(b, contact[i].geom, feedback, true);
  }
}

}  // namespace physics
