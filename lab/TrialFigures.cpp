#include "lab/TrialFigures.h"

#include <algorithm>
#include <cmath>

#include "geometry/Angles.h"

namespace {

const double kLyingUprightness = 0.5;
// Back to upright only well above the lying bound, so that a torso wobbling
// around it is not counted as many falls.
const double kRecoveredUprightness = 0.8;
const double kStandingUprightness = 0.9;
// Lying flat, so that the side it lies on is clear.
const double kFlatUprightness = 0.3;
// Crouched stance 0.33 to 0.36 m, squatting on the way up below 0.25 m.
const double kStandingHeight = 0.28;

double normalized(double degrees) {
  return VecPosition::normalizeAngle(degrees);
}

// Two bounds give hysteresis: a fall counts on dropping below 0.5, and the next can count only
// after rising above 0.8. A track that starts lying begins as down, so that lying is no fall.
int countFalls(const Track& track) {
  int falls = 0;
  bool down = isLying(track.front());
  for (const TrackSample& sample : track.samples) {
    if (!down && isLying(sample)) {
      ++falls;
      down = true;
    } else if (down && sample.uprightness > kRecoveredUprightness) {
      down = false;
    }
  }
  return falls;
}

// Sums the wrapped steps between neighbours: 170 to -170 adds 20, not -340. This holds only while
// the robot turns less than 180 degrees between two samples.
double unwrappedHeadingChange(const Track& track) {
  double change = 0;
  for (size_t i = 1; i < track.samples.size(); ++i) {
    change += normalized(track.samples[i].heading - track.samples[i - 1].heading);
  }
  return change;
}

void measureGetUp(const Track& track, TrialFigures& figures) {
  const auto& samples = track.samples;
  // The side waits for a flatter torso than `lay` does, so a robot that never tips below 0.3 can
  // have lain and still leave `fellOnto` empty.
  auto flat = std::find_if(samples.begin(), samples.end(),
                           [](const TrackSample& s) { return s.uprightness < kFlatUprightness; });
  if (flat != samples.end()) figures.fellOnto = lyingSide(*flat);
  auto firstLying = std::find_if(samples.begin(), samples.end(), isLying);
  figures.lay = firstLying != samples.end();
  if (!figures.lay) return;
  auto lastNotStanding = std::find_if(samples.rbegin(), samples.rend(),
                                      [](const TrackSample& s) { return !isStanding(s); });
  // The search runs from the end, so a hit on its first step means the last sample is not standing
  // and there is no lasting stand.
  if (lastNotStanding == samples.rbegin()) return;
  // The first sample of the stand that lasts to the end.
  const TrackSample& standing = *(lastNotStanding.base());
  if (standing.time < firstLying->time) return;
  figures.gotUp = true;
  figures.getUpSeconds = standing.time - firstLying->time;
}

}  // namespace

bool isLying(const TrackSample& sample) { return sample.uprightness < kLyingUprightness; }

const char* lyingSide(const TrackSample& sample) {
  // The larger of the two axes decides, whatever its sign; a tie goes to back or front.
  if (std::fabs(sample.forwardUp) >= std::fabs(sample.rightUp)) return sample.forwardUp > 0 ? "back" : "front";
  return sample.rightUp > 0 ? "left" : "right";
}

bool isStanding(const TrackSample& sample) {
  return sample.uprightness > kStandingUprightness && sample.torso.z > kStandingHeight;
}

TrialFigures TrialFigures::measure(const Track& track) {
  TrialFigures figures;
  if (track.empty()) return figures;
  const TrackSample& first = track.front();
  const TrackSample& last = track.back();
  figures.seconds = track.motionSeconds > 0 ? track.motionSeconds : last.time - first.time;
  const VecPosition moved = last.torso - first.torso;
  const double c = cosDeg(first.heading), s = sinDeg(first.heading);
  figures.forward = moved.x * c + moved.y * s;
  figures.sideways = -moved.x * s + moved.y * c;
  figures.headingChange = unwrappedHeadingChange(track);
  if (figures.seconds > 0) figures.speed = figures.forward / figures.seconds;
  figures.minHeight = first.torso.z;
  for (const TrackSample& sample : track.samples) {
    figures.minHeight = std::min(figures.minHeight, sample.torso.z);
  }
  figures.falls = countFalls(track);
  figures.fallenAtEnd = !isStanding(last);
  measureGetUp(track, figures);
  // The ball from where it was put: at the start, or for a walk kick when the
  // walk was cut; the direction against the heading then.
  const auto placed = std::find_if(track.samples.begin(), track.samples.end(),
                                   [](const TrackSample& sample) { return sample.ballKnown; });
  figures.ballKnown = placed != track.samples.end() && last.ballKnown;
  if (figures.ballKnown) {
    const VecPosition travel(last.ball.x - placed->ball.x, last.ball.y - placed->ball.y);
    figures.ballDistance = travel.getMagnitude();
    if (figures.ballDistance > 0) {
      figures.ballDirection = normalized(atan2Deg(travel.y, travel.x) - placed->heading);
    }
  }
  return figures;
}
