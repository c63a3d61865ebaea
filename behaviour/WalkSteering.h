#ifndef VELMARK_BEHAVIOUR_WALKSTEERING_H
#define VELMARK_BEHAVIOUR_WALKSTEERING_H

#include "geometry/VecPosition.h"
#include "walk/WalkVelocity.h"

/// Where the player stands on the field: position in metres, heading in
/// degrees (azimuth, left positive).
struct FieldPose {
  VecPosition position;
  double heading;
};

/// The velocity rules with which the behaviour steers the walk computed
/// every cycle. Each gives the wished velocity for this cycle; speeds beyond
/// what the walk can step are cut by the walk itself.
namespace steering {

/// Walks to `target`, turning while walking: the turn rate follows the
/// bearing, the forward speed falls as the bearing grows and is nil beyond
/// 60 degrees, and the speed falls near the target so that the walk arrives.
/// A fast turn walks slower: forward speed times turn rate stays within what
/// the walk keeps its balance in (0.2 m/s²).
/// The last half metre is walked without turning, forwards and sideways, since
/// there the bearing swings with every centimetre of position error.
WalkVelocity toPoint(const FieldPose& me, const VecPosition& target);

/// Turns on the spot by `headingError` degrees (left positive), slowing as
/// the error shrinks.
WalkVelocity turnBy(double headingError);

/// Walks to `spot` forwards and sideways while turning to the heading `face`
/// (degrees): the line-up before a shot, without stopping to turn or to step.
WalkVelocity lineUp(const FieldPose& me, const VecPosition& spot, double face);

/// A side step of `distance` metres to the left (negative: to the right),
/// slower for a short one.
WalkVelocity sideStep(double distance);

/// Walking backwards at a steady pace.
WalkVelocity backward();

/// Walking straight ahead at a steady pace.
WalkVelocity ahead();

/// `wished` with its turn cut so that the forward speed the walk follows
/// `now` times the turn rate stays within what the walk keeps its balance
/// in, and likewise its forward speed by the turn rate now: a walk that
/// still runs on at speed does not start a fast turn, nor a fast turn a run.
WalkVelocity withinSwing(const WalkVelocity& wished, const WalkVelocity& now);

/// The point to walk to on the way behind `ball` when it is to be played
/// along the direction `phi` (degrees): behind the ball by a distance that
/// grows with the player's distance from the ball's line, so that the walk
/// curves onto the line and arrives on it facing along it; a player level
/// with the ball or in front of it goes round it on its own side.
VecPosition curveBehindBall(const VecPosition& me, const VecPosition& ball, double phi);

}  // namespace steering

#endif
