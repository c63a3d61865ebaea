#include "behaviour/WalkSteering.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

namespace {

// Asked speeds; the walk cuts them to what its steps allow, so the top
// speeds mean "as fast as it goes". m/s, rad/s. The turn stays below the
// walk's own top (some 1.75 rad/s): in the course trial a quarter turn at
// the top, then the walk to the next point, threw the robot onto its back
// in one run of six.
const double kTopForward = 1.0;
const double kTopBackward = 0.5;
const double kTopSide = 0.5;
const double kTopTurn = 1.5;

// Forward speed times turn rate, m/s², that the walk keeps its balance in:
// the lab's arc holds 0.4 m/s at 45 degrees/s (0.31), but a walk started
// from a fast turn on the spot at that product fell onto its back in the
// course trial in 3 runs of 18.
const double kMostSwing = 0.2;

// Turn rate per radian of heading error, 1/s: a 45 degree error asks for
// some 1.6 rad/s, a 14 degree one for 0.5 rad/s.
const double kTurnGain = 2.0;
// Speed per metre still to go, 1/s: 0.3 m before the target the walk is
// asked for 0.45 m/s, 0.1 m before it for 0.15 m/s.
const double kArriveGain = 1.5;
// Beyond this bearing the player turns on the spot before it walks, degrees.
const double kWalkingBearing = 60;
// Nearer the target than this the player no longer turns towards it, metres.
const double kOmniDistance = 0.5;

const double kBackwardSpeed = 0.3;
const double kAheadSpeed = 0.3;
// A side step asks for this speed per metre of its length, 1/s, and at
// least kSideSpeedLeast, m/s.
const double kSideGain = 2.0;
const double kSideSpeedLeast = 0.1;

// Behind the ball on its line: at least this far, metres, and this much
// more per metre off the line, at most kBehindMost.
const double kBehindLeast = 0.3;
const double kBehindPerOffset = 0.8;
const double kBehindMost = 1.5;
// Going round the ball: this far behind it and to the side, metres.
const double kRoundBehind = 0.6;
const double kRoundAside = 0.6;

double clampMagnitude(double v, double limit) { return std::max(-limit, std::min(limit, v)); }

// `v` cut to the swing allowed beside `other`.
double withinSwingOf(double v, double other) {
  if (other == 0) return v;
  return clampMagnitude(v, kMostSwing / std::fabs(other));
}

// `target` in the player's own frame: x forward, y to the left, metres.
VecPosition ownFrame(const FieldPose& me, const VecPosition& target) {
  const double dx = target.x - me.position.x;
  const double dy = target.y - me.position.y;
  const double c = cosDeg(me.heading), s = sinDeg(me.heading);
  return VecPosition(c * dx + s * dy, -s * dx + c * dy, 0);
}

// Turn rate towards a heading error of `error` degrees, rad/s.
double turnRate(double error) { return clampMagnitude(kTurnGain * Deg2Rad(error), kTopTurn); }

// Forwards and sideways, without turning, towards `rel` in the player's own
// frame.
WalkVelocity omniTowards(const VecPosition& rel) {
  WalkVelocity v;
  v.forward = std::max(-kTopBackward, std::min(kTopForward, kArriveGain * rel.x));
  v.left = clampMagnitude(kArriveGain * rel.y, kTopSide);
  return v;
}

// Walks and turns at once towards a point ahead at `bearing` degrees, `d`
// metres away.
WalkVelocity walkAndTurn(double bearing, double d) {
  WalkVelocity v;
  v.turn = turnRate(bearing);
  const double share = (cosDeg(bearing) - cosDeg(kWalkingBearing)) / (1 - cosDeg(kWalkingBearing));
  v.forward = std::min(kTopForward * std::max(0.0, share), kArriveGain * d);
  v.forward = withinSwingOf(v.forward, v.turn);
  return v;
}

}  // namespace

namespace steering {

WalkVelocity toPoint(const FieldPose& me, const VecPosition& target) {
  const VecPosition rel = ownFrame(me, target);
  const double d = std::hypot(rel.x, rel.y);
  if (d >= kOmniDistance) return walkAndTurn(atan2Deg(rel.y, rel.x), d);
  return omniTowards(rel);
}

WalkVelocity turnBy(double headingError) {
  WalkVelocity v;
  v.turn = turnRate(headingError);
  return v;
}

WalkVelocity lineUp(const FieldPose& me, const VecPosition& spot, double face) {
  WalkVelocity v = omniTowards(ownFrame(me, spot));
  v.turn = turnRate(VecPosition::normalizeAngle(face - me.heading));
  return v;
}

WalkVelocity sideStep(double distance) {
  WalkVelocity v;
  const double speed = std::min(kTopSide, std::max(kSideSpeedLeast, kSideGain * std::fabs(distance)));
  v.left = distance < 0 ? -speed : speed;
  return v;
}

WalkVelocity withinSwing(const WalkVelocity& wished, const WalkVelocity& now) {
  WalkVelocity v = wished;
  v.turn = withinSwingOf(wished.turn, now.forward);
  v.forward = withinSwingOf(wished.forward, now.turn);
  return v;
}

WalkVelocity ahead() {
  WalkVelocity v;
  v.forward = kAheadSpeed;
  return v;
}

WalkVelocity backward() {
  WalkVelocity v;
  v.forward = -kBackwardSpeed;
  return v;
}

VecPosition curveBehindBall(const VecPosition& me, const VecPosition& ball, double phi) {
  const double ux = cosDeg(phi), uy = sinDeg(phi);
  const double along = (me.x - ball.x) * ux + (me.y - ball.y) * uy;  // negative behind the ball
  const double aside = -(me.x - ball.x) * uy + (me.y - ball.y) * ux;  // left of the line positive
  if (along < -kBehindLeast) {
    // Never behind the player itself, which would send it away from the ball.
    const double behind = std::min({kBehindMost, kBehindLeast + kBehindPerOffset * std::fabs(aside), -along});
    return VecPosition(ball.x - behind * ux, ball.y - behind * uy, 0);
  }
  const double side = aside < 0 ? -1 : 1;
  return VecPosition(ball.x - kRoundBehind * ux - side * kRoundAside * uy,
                     ball.y - kRoundBehind * uy + side * kRoundAside * ux, 0);
}

}  // namespace steering
