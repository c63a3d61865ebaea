#ifndef VELMARK_LAB_TRACK_H
#define VELMARK_LAB_TRACK_H

#include <string>
#include <vector>

#include "geometry/VecPosition.h"

/// One ground-truth reading of a trial, from the server's monitor.
struct TrackSample {
  double time = 0;          // seconds since the trial's motion started (negative before)
  VecPosition torso;        // field metres; z is the torso's height
  double heading = 0;       // degrees, as beam angles count
  double uprightness = 1;   // z of the torso's up axis: 1 upright, about 0 lying
  double forwardUp = 0;     // z of its forward axis: about 1 on the back, -1 on the front
  double rightUp = 0;       // z of its right axis: about 1 on the left side, -1 on the right
  bool ballKnown = false;
  VecPosition ball;         // field metres
};

/// The samples of one trial in time order.
struct Track {
  std::vector<TrackSample> samples;
  // Seconds from the start to the end of the motion itself; the samples go on
  // a little longer, while the body comes to rest. 0 when not known.
  double motionSeconds = 0;

  /// Writes the samples as CSV with a header line; false when the file cannot be written.
  bool writeCsv(const std::string& path) const;
  /// Reads what writeCsv wrote; false on a missing file or a malformed line.
  static bool readCsv(const std::string& path, Track& track);

  bool empty() const { return samples.empty(); }
  const TrackSample& front() const { return samples.front(); }
  const TrackSample& back() const { return samples.back(); }
};

#endif
