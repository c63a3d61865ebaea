#include <cmath>

#include "body/BasicAgent.h"
#include "geometry/Angles.h"
#include "geometry/Circle.h"
#include "geometry/Line.h"
#include "geometry/Rect.h"
#include "localization/Particle_filtering.h"
#include "world/WorldModel.h"

namespace {

typedef PolarInfo visionInfo::*Sighting;

// The landmarks at each end of the field, in their fixed order.
const Sighting kLGroup[] = {&visionInfo::F1L, &visionInfo::F2L, &visionInfo::G1L, &visionInfo::G2L};
const Sighting kRGroup[] = {&visionInfo::F1R, &visionInfo::F2R, &visionInfo::G1R, &visionInfo::G2R};
const int kGroupSize = 4;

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

Circle groundCircle(const PolarInfo& sighting) {
  return Circle(sighting.pos, sighting.distance * cosDeg(sighting.phi));
}

// The sighting's elevation is the level one: the parser takes the head pitch out.
double cameraHeight(const PolarInfo& sighting) {
  return std::fabs(sighting.pos.z - sighting.distance * sinDeg(sighting.phi));
}

}  // namespace

void BasicAgent::LocalizeAgentWith3FlagsCircle() {
  WorldModel* world = WorldModel::getSingleton();
  if (world->visionCycle != world->cycle) return;
  PolarInfo* l[kGroupSize];
  PolarInfo* r[kGroupSize];
  int nL = seenByDistance(world->vision, kLGroup, l);
  int nR = seenByDistance(world->vision, kRGroup, r);
  // A pair is used only when every landmark seen stands at one end, or when
  // exactly one of each end is seen.
  if (nL == 0 && nR >= 2) {
    LocalizeAgentWith2Flags(r[0], r[1]);
  } else if (nL == 1 && nR == 1) {
    LocalizeAgentWith2Flags(r[0], l[0]);
  } else if (nL >= 2 && nR == 0) {
    LocalizeAgentWith2Flags(l[0], l[1]);
  }
}

void BasicAgent::LocalizeAgentWith2Flags(PolarInfo* a, PolarInfo* b) {
  VecPosition p1, p2;
  int count = groundCircle(*a).getCircleIntersectionPoints(groundCircle(*b), &p1, &p2);

  const bool direct = WorldModel::getSingleton()->cycle <= kDirectCycles;
  VecPosition estimate(0, 0, 0, CARTESIAN);
  if (count == 2 && !direct && Particle_filtering::accepts(p1) && Particle_filtering::accepts(p2)) {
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

void BasicAgent::calculateMyPosWithParticleFiltering(VecPosition m) {
  Particle_filtering& filter = particleFilters[unum - 1];
  // The cap on the particles' steps fits the action files' walk; the walk
  // engine goes three times as fast.
  filter.walked = walkedSinceFilterUpdate();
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
