/*
 * Turns a robot's track into figures by three passes: one for falls and time down, one for the
 * path walked and one for the errors of its position reports. Each pass fills its own fields of
 * the same result, so their order does not matter. Samples are expected in time order. The window
 * bounds the samples and reports counted, but the speed at a report may draw on samples up to half
 * a second outside it.
 */
#include "game/PlayerFigures.h"

#include <algorithm>

#include "field/Summary.h"

namespace {

double groundDistance(const VecPosition& a, const VecPosition& b) {
  VecPosition d = a - b;
  d.setZ(0);
  return d.getMagnitude();
}

/// The robot's mean ground speed over the second around `time`, from its
/// samples; 0 when it lay or was moved faster than a robot walks meanwhile,
/// since neither a fall nor a robot put elsewhere by the referee is a walk.
double speedAround(const std::vector<TrackSample>& samples, double time) {
  const TrackSample* before = nullptr;
  const TrackSample* after = nullptr;
  for (const TrackSample& s : samples) {
    if (s.time < time - 0.5 || s.time > time + 0.5) continue;
    if (s.uprightness < PlayerFigures::kUp) return 0;
    // Neighbouring samples are compared because a jump averaged over the whole second could pass
    // for a walk; 3.4 m within 0.04 s is 85 m/s. The time test keeps the division from a zero
    // interval.
    if (after != nullptr && s.time > after->time &&
        groundDistance(s.pos, after->pos) / (s.time - after->time) > PlayerFigures::kPlaced) {
      return 0;
    }
    if (before == nullptr) before = &s;
    after = &s;
  }
  if (before == nullptr || after == nullptr || after->time <= before->time) return 0;
  return groundDistance(after->pos, before->pos) / (after->time - before->time);
}

void addFalls(const std::vector<TrackSample>& samples, double from, double to, PlayerFigures& f) {
  bool down = false;
  double downSince = 0, last = from;
  for (const TrackSample& s : samples) {
    if (s.time < from || s.time > to) continue;
    last = s.time;
    // Two thresholds keep a wavering robot from falling twice: after dropping below 0.5 it must
    // pass 0.8 to count as up, so swinging between 0.45 and 0.6 stays one fall.
    if (!down && s.uprightness < PlayerFigures::kDown) {
      down = true;
      downSince = s.time;
      ++f.falls;
    } else if (down && s.uprightness > PlayerFigures::kUp) {
      down = false;
      ++f.getUps;
      f.secondsDown += s.time - downSince;
      f.longestDown = std::max(f.longestDown, s.time - downSince);
    }
  }
  // A fall still open lasts until the last sample inside the window and adds no get-up.
  if (down) {
    f.downAtEnd = true;
    f.secondsDown += last - downSince;
    f.longestDown = std::max(f.longestDown, last - downSince);
  }
}

void addWalked(const std::vector<TrackSample>& samples, double from, double to, PlayerFigures& f) {
  const TrackSample* anchor = nullptr;
  const TrackSample* last = nullptr;  // the last upright sample after the anchor
  for (const TrackSample& s : samples) {
    if (s.time < from || s.time > to) continue;
    bool upright = s.uprightness >= PlayerFigures::kUp;
    // A sample that is not upright closes the stretch and drops the anchor, so ground covered
    // while lying is left out.
    if (anchor == nullptr || !upright) {
      if (anchor != nullptr && last != nullptr) f.walked += groundDistance(last->pos, anchor->pos);
      anchor = upright ? &s : nullptr;
      last = nullptr;
      continue;
    }
    last = &s;
    // Summing each short step would add the sideways sway to the path, so points are taken at
    // least kStride apart.
    if (s.time - anchor->time < PlayerFigures::kStride) continue;
    f.walked += groundDistance(s.pos, anchor->pos);
    anchor = &s;
    last = nullptr;
  }
  if (anchor != nullptr && last != nullptr) f.walked += groundDistance(last->pos, anchor->pos);
}

void addReports(const PlayerTrack& track, double from, double to, PlayerFigures& f) {
  std::vector<double> all, walking;
  for (const PositionReport& r : track.reports) {
    if (r.time < from || r.time > to) continue;
    double error = groundDistance(r.reported, r.truth);
    all.push_back(error);
    if (speedAround(track.samples, r.time) > PlayerFigures::kWalking) walking.push_back(error);
  }
  f.reports = all.size();
  f.errMedian = Summary::median(all);
  f.errMax = all.empty() ? 0 : *std::max_element(all.begin(), all.end());
  f.reportsWalking = walking.size();
  f.errMedianWalking = Summary::median(walking);
}

}  // namespace

PlayerFigures PlayerFigures::of(const PlayerTrack& track, double from, double to) {
  PlayerFigures f;
  addFalls(track.samples, from, to, f);
  addWalked(track.samples, from, to, f);
  addReports(track, from, to, f);
  return f;
}
