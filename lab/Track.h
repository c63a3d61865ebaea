#ifndef VELMARK_LAB_TRACK_H
#define VELMARK_LAB_TRACK_H

#include <vector>

#include "geometry/VecPosition.h"

/// One ground-truth reading of a trial, from the server's monitor.
struct TrackSample {
  double time = 0;          // seconds since the trial's motion started (negative before)
  VecPosition torso;        // field metres; z is the torso's height
  double heading = 0;       // degrees, as beam angles count
  double uprightness = 1;   // z of the torso's up axis: 1 upright, about 0 lying
  bool ballKnown = false;
  VecPosition ball;         // field metres
};

/// The samples of one trial in time order.
struct Track {
  std::vector<TrackSample> samples;

  bool empty() const { return samples.empty(); }
  const TrackSample& front() const { return samples.front(); }
  const TrackSample& back() const { return samples.back(); }
};

#endif
