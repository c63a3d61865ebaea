/*
 * Models one robot as ODE bodies joined by motorised hinges, and turns their motion and contact
 * forces into joint angles, gyro, accelerometer and foot readings. The parts are created once, in
 * the zero pose; later placements give all links the same rigid motion, so the joint angles
 * survive. The order within a step matters: beforeStep adds drag, updates the accelerometer and
 * empties the feet's contact lists, noteContact fills them, and afterStep reads the forces once
 * the solver has run. The noted feedback is kept by pointer, so it must stay valid until
 * afterStep.
 */
#include "physics/NaoBody.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

namespace physics {

namespace {

// The real server's hinge settings.
const double kMaxMotorForce = 10;  // N m
const double kJointCfm = 1e-8;
const double kStopCfm = 1e-8;
// The share of a stop's overshoot that ODE corrects in one step: 1 degree too far leaves about
// 0.2.
const double kStopErp = 0.8;
const double kFudgeFactor = 1e-5;
const double kStopBounce = 1;
// Every link's drag: force -0.01 v, torque -0.01 w.
const double kLinearDrag = 0.01;
const double kAngularDrag = 0.01;
const double kGravity = 9.81;

VecPosition vec(const dReal* v) { return VecPosition(v[0], v[1], v[2]); }
VecPosition vec(const robot::Vec3& v) { return VecPosition(v.x, v.y, v.z); }

// Column `c` of an ODE rotation (rows of four): the local axis c in field coordinates.
VecPosition column(const dReal* r, int c) { return VecPosition(r[c], r[4 + c], r[8 + c]); }

void setColumns(dMatrix3 r, const VecPosition& x, const VecPosition& y, const VecPosition& z) {
  const VecPosition* axes[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c) {
    r[c] = axes[c]->x;
    r[4 + c] = axes[c]->y;
    r[8 + c] = axes[c]->z;
  }
  // The fourth entry of each row is padding, zeroed because a dMatrix3 starts uninitialised.
  r[3] = r[7] = r[11] = 0;
}

// The null space means no ODE space owns the collider, so the destructor has to destroy it.
dGeomID makeCollider(const robot::LinkInfo& info) {
  switch (info.shape) {
    case robot::Shape::Box: return dCreateBox(nullptr, info.size.x, info.size.y, info.size.z);
    case robot::Shape::Sphere: return dCreateSphere(nullptr, info.size.x);
    case robot::Shape::Capsule: return dCreateCapsule(nullptr, info.size.x, info.size.y);
  }
  return nullptr;
}

// Direction 3 is the z axis, the one along which ODE lays a capsule collider, so mass and shape
// agree.
void setMass(dBodyID body, const robot::LinkInfo& info) {
  dMass m;
  switch (info.shape) {
    case robot::Shape::Box: dMassSetBoxTotal(&m, info.mass, info.size.x, info.size.y, info.size.z); break;
    case robot::Shape::Sphere: dMassSetSphereTotal(&m, info.mass, info.size.x); break;
    case robot::Shape::Capsule: dMassSetCapsuleTotal(&m, info.mass, 3, info.size.x, info.size.y); break;
  }
  dBodySetMass(body, &m);
}

}  // namespace

VecPosition Frame::toLocal(const VecPosition& p) const { return rotateToLocal(p - origin); }

// A dot product with each axis inverts the rotation, which holds only while the axes are
// perpendicular unit vectors.
VecPosition Frame::rotateToLocal(const VecPosition& v) const {
  return VecPosition(v.dot(x), v.dot(y), v.dot(z));
}

// Until the first step the accelerometer reads like that of an upright robot at rest: gravity's
// reaction along z.
NaoBody::NaoBody(dWorldID world) : acc_(0, 0, kGravity) { build(world); }

// The ODE world must still exist here, since destroying it also destroys its bodies and joints.
NaoBody::~NaoBody() {
  for (int i = 0; i < colliderCount_; ++i) dGeomDestroy(colliders_[i]);
  for (dJointID j : joints_) dJointDestroy(j);
  for (dBodyID b : bodies_) dBodyDestroy(b);
}

// Bodies are placed before the hinges are made because ODE takes a hinge's zero angle from the
// pose at that moment. Bodies and anchors get the same lift, which keeps each anchor at its place
// on the links.
void NaoBody::build(dWorldID world) {
  const VecPosition lift(0, 0, kPlacedHeight);
  for (int i = 0; i < robot::kLinkCount; ++i) {
    const robot::LinkInfo& info = robot::links()[i];
    dBodyID body = dBodyCreate(world);
    VecPosition at = vec(info.centre) + lift;
    dBodySetPosition(body, at.x, at.y, at.z);
    setMass(body, info);
    bodies_[i] = body;
    if (!info.collides) continue;
    dGeomID geom = makeCollider(info);
    dGeomSetBody(geom, body);
    colliders_[colliderCount_++] = geom;
    if (i == robot::kRFoot || i == robot::kLFoot) {
      Foot& foot = feet_[i == robot::kLFoot ? 1 : 0];
      foot.geom = geom;
      foot.link = static_cast<robot::Link>(i);
    }
  }
  for (int j = 0; j < robot::kJointCount; ++j) {
    const robot::Joint& info = robot::joints()[j];
    dJointID joint = dJointCreateHinge(world, nullptr);
    // The moved link comes first and its parent second; swapping them would flip the sign of
    // angles and motor speeds.
    dJointAttach(joint, bodies_[robot::movedLink(j)], bodies_[info.parent]);
    VecPosition anchor = vec(info.anchor) + lift;
    dJointSetHingeAnchor(joint, anchor.x, anchor.y, anchor.z);
    dJointSetHingeAxis(joint, info.axis.x, info.axis.y, info.axis.z);
    dJointSetHingeParam(joint, dParamFMax, kMaxMotorForce);
    dJointSetHingeParam(joint, dParamCFM, kJointCfm);
    dJointSetHingeParam(joint, dParamStopCFM, kStopCfm);
    dJointSetHingeParam(joint, dParamStopERP, kStopErp);
    dJointSetHingeParam(joint, dParamFudgeFactor, kFudgeFactor);
    dJointSetHingeParam(joint, dParamBounce, kStopBounce);
    dJointSetHingeParam(joint, dParamLoStop, Deg2Rad(info.minDeg));
    dJointSetHingeParam(joint, dParamHiStop, Deg2Rad(info.maxDeg));
    // With a force limit above zero, target speed 0 makes the motor hold the joint instead of
    // letting it swing freely.
    dJointSetHingeParam(joint, dParamVel, 0);
    joints_[j] = joint;
  }
}

void NaoBody::setSpeed(int joint, double speed) {
  double limit = robot::joints()[joint].maxSpeed;
  dJointSetHingeParam(joints_[joint], dParamVel, std::max(-limit, std::min(limit, speed)));
  // Speed 0 wakes nothing, so repeated zero commands let a resting robot stay asleep.
  if (speed != 0) dBodyEnable(bodies_[robot::movedLink(joint)]);
}

double NaoBody::angle(int joint) const { return Rad2Deg(dJointGetHingeAngle(joints_[joint])); }

Frame NaoBody::frame(robot::Link link) const {
  const dReal* r = dBodyGetRotation(bodies_[link]);
  return {vec(dBodyGetPosition(bodies_[link])), column(r, 0), column(r, 1), column(r, 2)};
}

VecPosition NaoBody::gyro() const {
  VecPosition rate = frame(robot::kTorso).rotateToLocal(vec(dBodyGetAngularVel(bodies_[robot::kTorso])));
  return VecPosition(Rad2Deg(rate.x), Rad2Deg(rate.y), Rad2Deg(rate.z));
}

// Expresses each link in the old torso frame and rebuilds it from the same coordinates in the new
// one. The old frame is copied before the loop because the torso is itself among the bodies moved.
void NaoBody::moveRigidly(const VecPosition& torsoAt, const dReal* torsoRotation) {
  Frame old = frame(robot::kTorso);
  Frame now{torsoAt, column(torsoRotation, 0), column(torsoRotation, 1), column(torsoRotation, 2)};
  for (dBodyID body : bodies_) {
    const dReal* r = dBodyGetRotation(body);
    VecPosition local = old.toLocal(vec(dBodyGetPosition(body)));
    VecPosition at = now.origin + now.x * local.x + now.y * local.y + now.z * local.z;
    VecPosition axes[3];
    for (int c = 0; c < 3; ++c) {
      VecPosition a = old.rotateToLocal(column(r, c));
      axes[c] = now.x * a.x + now.y * a.y + now.z * a.z;
    }
    dMatrix3 rotation;
    setColumns(rotation, axes[0], axes[1], axes[2]);
    dBodySetPosition(body, at.x, at.y, at.z);
    dBodySetRotation(body, rotation);
    dBodySetLinearVel(body, 0, 0, 0);
    dBodySetAngularVel(body, 0, 0, 0);
    // A sleeping link would otherwise hang at its new place without falling or settling.
    dBodyEnable(body);
  }
}

void NaoBody::placeUpright(double x, double y, double heading, double height) {
  // The robot faces along its torso's +y, so heading 0 turns the torso by -90 degrees.
  dMatrix3 rotation;
  // Heading 90 gives no turn; heading 180 turns by +90 degrees and takes the torso's +y to the
  // field's -x.
  dRFromAxisAndAngle(rotation, 0, 0, 1, Deg2Rad(heading - 90));
  moveRigidly(VecPosition(x, y, height), rotation);
}

// Reusing the torso's present rotation leaves only the shift in moveRigidly.
void NaoBody::moveTorsoTo(const VecPosition& at) {
  dMatrix3 rotation;
  const dReal* r = dBodyGetRotation(bodies_[robot::kTorso]);
  for (int i = 0; i < 12; ++i) rotation[i] = r[i];
  moveRigidly(at, rotation);
}

// Places the robot at a trial height of 1, measures its lowest point there, then moves it down or
// up by that amount. If the lowest point is at 0.9, the torso ends at 1 - 0.9 = 0.1. The three
// axes must be perpendicular and right-handed to form a rotation.
void NaoBody::placeOnGround(double x, double y, const VecPosition& right,
                            const VecPosition& forward, const VecPosition& up) {
  dMatrix3 rotation;
  setColumns(rotation, right, forward, up);
  moveRigidly(VecPosition(x, y, 1), rotation);
  double lowest = 1e9;
  for (int i = 0; i < colliderCount_; ++i) {
    dReal box[6];
    dGeomGetAABB(colliders_[i], box);
    // Entry 4 of an ODE bounding box is its minimum z.
    lowest = std::min<double>(lowest, box[4]);
  }
  Frame torso = frame(robot::kTorso);
  moveRigidly(VecPosition(x, y, torso.origin.z - lowest), rotation);
}

void NaoBody::beforeStep(double seconds) {
  for (dBodyID body : bodies_) {
    // Sleeping bodies do not move, so they need no drag.
    if (!dBodyIsEnabled(body)) continue;
    VecPosition v = vec(dBodyGetLinearVel(body)) * -kLinearDrag;
    VecPosition w = vec(dBodyGetAngularVel(body)) * -kAngularDrag;
    dBodyAddForce(body, v.x, v.y, v.z);
    dBodyAddTorque(body, w.x, w.y, w.z);
  }
  VecPosition velocity = vec(dBodyGetLinearVel(bodies_[robot::kTorso]));
  // Adding gravity gives what an accelerometer feels: at rest 0 + 9.81 upward, in free fall -9.81
  // + 9.81 = 0. The velocity change is measured since the previous call, so seconds must be that
  // step's length and not zero.
  VecPosition change = (velocity - lastVelocity_) / seconds + VecPosition(0, 0, kGravity);
  lastVelocity_ = velocity;
  acc_ = frame(robot::kTorso).rotateToLocal(change);
  for (Foot& foot : feet_) foot.count = 0;
}

bool NaoBody::isFoot(dGeomID geom) const { return geom == feet_[0].geom || geom == feet_[1].geom; }

// Stores only the pointer, as the solver has not yet written the forces. A collider that is no
// foot matches neither entry, and contacts beyond kMaxFootContacts are dropped.
void NaoBody::noteContact(dGeomID geom, const dContactGeom& contact,
                          const dJointFeedback* feedback, bool second) {
  for (Foot& foot : feet_) {
    if (foot.geom != geom || foot.count >= kMaxFootContacts) continue;
    foot.points[foot.count] = vec(contact.pos);
    foot.feedback[foot.count] = feedback;
    foot.second[foot.count] = second;
    ++foot.count;
  }
}

// Sums the contact forces and averages the contact points by force: 30 N at x = 0 and 10 N at x =
// 0.04 give 0.4 / 40 = 0.01. A foot without contacts only clears touching; its centre and force
// keep their last values.
void NaoBody::afterStep() {
  for (Foot& foot : feet_) {
    foot.sensor.touching = foot.count > 0;
    if (foot.count == 0) continue;
    VecPosition force, centre;
    double weight = 0;
    for (int i = 0; i < foot.count; ++i) {
      const dJointFeedback* f = foot.feedback[i];
      // ODE reports the force on each of the joint's two bodies separately; this picks the foot's
      // side.
      VecPosition push = vec(foot.second[i] ? f->f2 : f->f1);
      force = force + push;
      centre = centre + foot.points[i] * push.getMagnitude();
      weight += push.getMagnitude();
    }
    // A sleeping foot feels no force; it keeps its last reading, as on the real server.
    if (weight == 0) continue;
    Frame f = frame(foot.link);
    foot.sensor.centre = f.toLocal(centre / weight);
    foot.sensor.force = f.rotateToLocal(force);
  }
}

}  // namespace physics
