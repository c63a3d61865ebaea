#include <algorithm>
#include <cmath>

#include "body/BasicAgent.h"
#include "geometry/Angles.h"
#include "geometry/Circle.h"
#include "geometry/Line.h"
#include "geometry/Rect.h"
#include "localization/Particle_filtering.h"
#include "walk/WalkEngine.h"
#include "world/WorldModel.h"

namespace {

typedef PolarInfo visionInfo::*Sighting;

// The landmarks in their fixed order: those of the left end, then those of
// the right end.
const Sighting kLandmarks[] = {&visionInfo::F1L, &visionInfo::F2L, &visionInfo::G1L, &visionInfo::G2L,
                               &visionInfo::F1R, &visionInfo::F2R, &visionInfo::G1R, &visionInfo::G2R};
const int kLandmarkCount = 8;
const int kGroupSize = kLandmarkCount / 2;
const Sighting* const kLGroup = kLandmarks;
const Sighting* const kRGroup = kLandmarks + kGroupSize;

// The order in which the heading looks for the nearest landmark.
const Sighting kHeadingOrder[] = {&visionInfo::F1L, &visionInfo::F1R, &visionInfo::F2L,
                                  &visionInfo::F2R, &visionInfo::G1L, &visionInfo::G1R,
                                  &visionInfo::G2L, &visionInfo::G2R};

// While the cycle is at most this, the landmark position is taken directly;
// later it is a measurement for the particle filter.
const int kDirectCycles = 20;
const double kNoLandmarkBound = 1e8;

// The field with a 0.5 m margin; an intersection point must lie inside it.
const Rect kFieldWithMargin(VecPosition(-9.5, 6.5, 0, CARTESIAN), VecPosition(9.5, -6.5, 0, CARTESIAN));

// The particle filter's band offset, metres, added to x and y alike.
const double kBandOffset = 1.5;

// The camera's angles are levelled for the head pitch only, so they hold
// while the torso stands nearly upright; a walk tilts it by up to about 7
// degrees. A torso tilted further (diving, falling, lying, getting up) turns
// every sighting's elevation and horizontal angle with it: far landmarks then
// come out metres nearer, and a goalkeeper's measurement from the ground put
// it 6-7 m off, which the filter followed at once (a fall of more than 1 m)
// and took some 30 s to climb back from.
const double kMostTiltDegrees = 15;
const double kMostReadingTiltDegrees = 45;
const double kUpSmoothing = 0.1;  // a cycle's share in the averaged direction

// The first vision after a beam may still show the view from before it (the
// server sends a cycle's perceptions in the next one, vision every third
// cycle). A player moved up the field by more than 1 m, as after a goal, had
// its filter, just started at the beam position, follow that old view back
// at once (a fall of more than 1 m), and then climb for seconds.
const int kCyclesOfOldViewAfterBeam = 6;

const double kCycleSeconds = 0.02;
// A walk counts towards the filter for at most this many cycles between two
// updates: after a longer gap without a view the robot has likely been
// stopped, pushed or moved.
const int kMostOdometryCycles = 25;

// The seen members of `group` in their fixed order, then ordered by distance
// with equal distances keeping that order.
int seenByDistance(visionInfo& vision, const Sighting* group, PolarInfo** seen) {
  int count = 0;
  for (int i = 0; i < kGroupSize; ++i) {
    PolarInfo* sighting = &(vision.*group[i]);
    if (!sighting->seen) continue;
    int at = count++;
    while (at > 0 && seen[at - 1]->distance > sighting->distance) {
      seen[at] = seen[at - 1];
      --at;
    }
    seen[at] = sighting;
  }
  return count;
}

// Adding or removing 360 until an angle is in range takes for ever for a wild
// sighting or joint angle from the server. fmod removes the whole turns at once;
// it is exact, and so is each step of 360 below 2^56 degrees, so the results
// are those of the steps.
double turnedUpFromNegative(double degrees) {
  if (!(degrees < 0)) return degrees;
  double rest = std::fmod(degrees, 360);
  return rest < 0 ? rest + 360 : 0;
}

double turnedDownBelowFullTurn(double degrees) {
  return degrees >= 360 ? std::fmod(degrees, 360) : degrees;
}

// Beyond this distance the ground range comes from the landmark's height
// instead of the elevation: a torso tilted by a walk's few degrees moves the
// elevation by as much, which shortens the range of a landmark 17 m away by
// some 0.1 m, while the camera's height is known well enough to change it
// by less than 0.01 m.
const double kRangeFromHeightBeyond = 3;
const double kCameraHeight = 0.5;  // metres, the standing player's camera

double groundRange(const PolarInfo& sighting) {
  if (sighting.distance <= kRangeFromHeightBeyond) return sighting.distance * cosDeg(sighting.phi);
  const double rise = sighting.pos.z - kCameraHeight;
  return std::sqrt(std::max(0.0, sighting.distance * sighting.distance - rise * rise));
}

Circle groundCircle(const PolarInfo& sighting) { return Circle(sighting.pos, groundRange(sighting)); }

// Angles in (-180, 180].
double normalized(double degrees) {
  double turned = std::remainder(degrees, 360);
  return turned == -180 ? 180 : turned;
}

// Two landmarks seen at nearly the same horizontal angle tell neither how
// their circles cut nor which of the two meeting points is the player's.
const double kLeastSubtendedDegrees = 2;

bool subtendsAnAngle(const PolarInfo& a, const PolarInfo& b) {
  return std::fabs(sinDeg(a.theta - b.theta)) >= sinDeg(kLeastSubtendedDegrees);
}

// How far a pair's meeting point strays, in units of the distance noise:
// the noise grows with the distance, and the circles cut at the angle the
// two landmarks subtend. The goalkeeper's nearest pair, the far goal posts
// 2.1 m apart at 17.6 m, scatters its point by some 0.25 m across the field
// (the distances come rounded to 0.01 m); the far corner flags, 12 m apart,
// by 0.05 m.
double pairSpread(const PolarInfo& a, const PolarInfo& b) {
  if (!subtendsAnAngle(a, b)) return HUGE_VAL;
  return std::hypot(a.distance, b.distance) / std::fabs(sinDeg(a.theta - b.theta));
}

// A pair replaces the one picked by the ends' order only when its point
// strays this much less.
const double kClearlyBetter = 1.5;

// The meeting point from which `b` lies at the horizontal angle from `a`
// at which the camera saw it; the mirror point sees the two the other way
// round.
const VecPosition& pointByBearings(const PolarInfo& a, const PolarInfo& b, const VecPosition& p1,
                                   const VecPosition& p2) {
  const double seen = normalized(b.theta - a.theta);
  auto mismatch = [&](const VecPosition& p) {
    double toA = Rad2Deg(std::atan2(a.pos.y - p.y, a.pos.x - p.x));
    double toB = Rad2Deg(std::atan2(b.pos.y - p.y, b.pos.x - p.x));
    return std::fabs(normalized(toB - toA - seen));
  };
  return mismatch(p1) <= mismatch(p2) ? p1 : p2;
}

// The sighting's elevation is the level one: the parser takes the head pitch out.
double cameraHeight(const PolarInfo& sighting) {
  return std::fabs(sighting.pos.z - sighting.distance * sinDeg(sighting.phi));
}

// Any two landmarks seen, of one end or of both, fix the position once the
// camera's angles tell the meeting point from its mirror; the ends' order
// alone left a goalkeeper turned towards a side (its own corner flag and
// post in view, and a far flag) without any update, and a goalkeeper facing
// the field with its most scattered pair. Replaces the pair `a`, `b` (none
// when a is nullptr) by the pair of seen landmarks whose point strays
// clearly least.
void choosePairBySpread(visionInfo& vision, PolarInfo*& a, PolarInfo*& b) {
  double spread = a != nullptr ? pairSpread(*a, *b) / kClearlyBetter : HUGE_VAL;
  for (int i = 0; i < kLandmarkCount; ++i) {
    PolarInfo& first = vision.*kLandmarks[i];
    if (!first.seen) continue;
    for (int j = i + 1; j < kLandmarkCount; ++j) {
      PolarInfo& second = vision.*kLandmarks[j];
      if (!second.seen || !(pairSpread(first, second) < spread)) continue;
      spread = pairSpread(first, second);
      a = &first;
      b = &second;
    }
  }
}

}  // namespace

// The accelerometer reads the reaction to gravity along the torso's axes, z
// up when upright, plus the torso's own accelerations: a walk's steps swing a
// single reading by 10-35 degrees and knock it over now and then. Their
// directions, averaged over some 0.2 s, show the tilt alone (1-12 degrees
// in a walk on the real server, 55-90 lying). No reading yet
// (all zero) counts as upright.
void BasicAgent::followTorsoTilt() {
  const double magnitude = accelerometer.getMagnitude();
  if (!(magnitude > 0)) return;
  const VecPosition reading = accelerometer / magnitude;
  const bool first = upDirection.getMagnitude() == 0;
  upDirection = first ? reading : upDirection + (reading - upDirection) * kUpSmoothing;
}

bool BasicAgent::justBeamed() const {
  return WorldModel::getSingleton()->cycle - beamCycle <= kCyclesOfOldViewAfterBeam;
}

bool BasicAgent::torsoNearlyUpright() const {
  const bool averageTilted = upDirection.z < upDirection.getMagnitude() * cosDeg(kMostTiltDegrees);
  // A fall outruns the average; a reading this far over is no step's swing.
  const bool readingTilted = accelerometer.z < accelerometer.getMagnitude() * cosDeg(kMostReadingTiltDegrees);
  return !averageTilted && !readingTilted;
}

void BasicAgent::LocalizeAgentWith3FlagsCircle() {
  WorldModel* world = WorldModel::getSingleton();
  followTorsoTilt();
  if (justBeamed()) {
    myPos = particleFilters[unum - 1].estimate;  // the beam's place
    return;
  }
  if (world->visionCycle != world->cycle || !torsoNearlyUpright()) return;
  PolarInfo* l[kGroupSize];
  PolarInfo* r[kGroupSize];
  int nL = seenByDistance(world->vision, kLGroup, l);
  int nR = seenByDistance(world->vision, kRGroup, r);
  PolarInfo* a = nullptr;
  PolarInfo* b = nullptr;
  // By the ends' order: the nearest two when every landmark seen stands at
  // one end, the two when exactly one of each end is seen.
  if (nL == 0 && nR >= 2) {
    a = r[0], b = r[1];
  } else if (nL == 1 && nR == 1) {
    a = r[0], b = l[0];
  } else if (nL >= 2 && nR == 0) {
    a = l[0], b = l[1];
  }
  choosePairBySpread(world->vision, a, b);
  if (a != nullptr) LocalizeAgentWith2Flags(a, b);
}

void BasicAgent::LocalizeAgentWith2Flags(PolarInfo* a, PolarInfo* b) {
  VecPosition p1, p2;
  int count = groundCircle(*a).getCircleIntersectionPoints(groundCircle(*b), &p1, &p2);

  const bool direct = WorldModel::getSingleton()->cycle <= kDirectCycles;
  VecPosition estimate(0, 0, 0, CARTESIAN);
  if (count == 2 && subtendsAnAngle(*a, *b)) {
    estimate = pointByBearings(*a, *b, p1, p2);
    if (!kFieldWithMargin.isInside(estimate)) return;
  } else if (count == 2 && !direct && Particle_filtering::accepts(p1) && Particle_filtering::accepts(p2)) {
    // The two points mirror each other across the line through the pair. Near
    // that line (a side or goal line, for a pair of one side or one end) both
    // lie on or near the field, and the first one inside it is as often the
    // mirror: a player just beyond the line would be put inside, walk on out
    // after what it believes, and be lost. The filter's estimate tells them
    // apart.
    const VecPosition& last = particleFilters[unum - 1].estimate;
    estimate = p1.getDistanceTo(last) <= p2.getDistanceTo(last) ? p1 : p2;
  } else if (count == 1 || (count == 2 && kFieldWithMargin.isInside(p1))) {
    estimate = p1;
  } else if (count == 2 && kFieldWithMargin.isInside(p2)) {
    estimate = p2;
  } else {
    // Circles that do not meet (distances off by their noise), or points
    // both off the field, tell nothing of where the player is. Taken for the
    // origin, they moved the filter there at once, since it follows a fall
    // of more than 1 m at once, and it took it some 30 s to rise back.
    return;
  }

  const PolarInfo& nearer = b->distance <= a->distance ? *b : *a;
  if (direct) {
    myPos = VecPosition(estimate.x, estimate.y, cameraHeight(nearer), CARTESIAN);
  } else {
    calculateMyPosWithParticleFiltering(VecPosition(estimate.x, estimate.y, 0, CARTESIAN));
  }
}

void BasicAgent::findOrientation() {
  if (justBeamed() || !torsoNearlyUpright()) return;
  visionInfo& vision = WorldModel::getSingleton()->vision;
  const PolarInfo* best = nullptr;
  double bound = kNoLandmarkBound;
  for (Sighting member : kHeadingOrder) {
    const PolarInfo& sighting = vision.*member;
    if (sighting.seen && sighting.distance < bound) {
      best = &sighting;
      bound = sighting.distance;
    }
  }
  if (best) myDegree = computeMyDegree(*best);
}

double BasicAgent::computeMyDegree(PolarInfo sighting) {
  double toLandmark = Rad2Deg(std::atan2(sighting.pos.y - myPos.y, sighting.pos.x - myPos.x));
  double heading = turnedUpFromNegative(toLandmark - sighting.theta);
  heading = turnedUpFromNegative(heading - jointAngle("hj1"));
  return turnedDownBelowFullTurn(heading);
}

VecPosition BasicAgent::walkedSinceLastUpdate() {
  const int cycle = WorldModel::getSingleton()->cycle;
  const int cycles = std::min(kMostOdometryCycles, std::max(0, cycle - lastFilterCycle));
  lastFilterCycle = cycle;
  if (walkEngine == nullptr || walkEngine->state() != WalkEngine::State::kWalking) return VecPosition();
  const WalkVelocity& v = walkEngine->planner.commanded;
  const double seconds = cycles * kCycleSeconds;
  const double c = cosDeg(myDegree), s = sinDeg(myDegree);
  return VecPosition((c * v.forward - s * v.left) * seconds, (s * v.forward + c * v.left) * seconds, 0);
}

// The filter follows a measurement by a few centimetres a view, some 0.3 m/s,
// which the action files' walk never reached; the walk computed every cycle
// goes twice as fast, and the estimate lagged 0.6 m behind the robot at
// 0.3 m/s. So the particles and the estimate first move as the walk stepped.
void BasicAgent::calculateMyPosWithParticleFiltering(VecPosition m) {
  Particle_filtering& filter = particleFilters[unum - 1];
  const VecPosition walked = walkedSinceLastUpdate();
  if (walked.x != 0 || walked.y != 0) {
    filter.estimate = filter.estimate + walked;
    for (int i = 0; i < filter.numParticles; ++i) filter.particles[i].pos = filter.particles[i].pos + walked;
  }
  VecPosition last = filter.estimate;
  filter.measurement = m;
  // Two lines parallel to the movement from the last estimate to the
  // measurement bound the band in which particles survive.
  Line line1 = Line::makeLineFromTwoPoints(
      VecPosition(last.x + kBandOffset, last.y + kBandOffset, m.z, CARTESIAN),
      VecPosition(m.x + kBandOffset, m.y + kBandOffset, m.z, CARTESIAN));
  Line line2 = Line::makeLineFromTwoPoints(
      VecPosition(last.x - kBandOffset, last.y - kBandOffset, m.z, CARTESIAN),
      VecPosition(m.x - kBandOffset, m.y - kBandOffset, m.z, CARTESIAN));

  double sumX = 0, sumY = 0;
  int kept = 0;
  for (int i = 0; i < filter.numParticles; ++i) {
    particle& p = filter.particles[i];
    filter.transition(i);
    p.weight = Line::isInBetweenTwoParallelLines(line1, line2, p.pos) ? 1 : 0;
    if (p.weight != 1) continue;
    sumX += p.pos.x;
    sumY += p.pos.y;
    ++kept;
  }
  // With no particle kept the mean is not a number and fails the box.
  VecPosition mean(sumX / kept, sumY / kept, 0, CARTESIAN);
  if (Particle_filtering::accepts(mean)) filter.estimate = mean;
  myPos = filter.estimate;
}
