#ifndef VELMARK_LAB_TRIALFIGURES_H
#define VELMARK_LAB_TRIALFIGURES_H

#include "lab/Track.h"

/// What a trial's track says about the motion, in the frame of the robot's
/// pose at the first sample: forward along its heading, sideways to its left.
/// Displacement and heading are taken at the last sample, after the body came
/// to rest; the speed is over the motion's own seconds.
struct TrialFigures {
  double seconds = 0;        // the motion's own, else first to last sample
  double forward = 0;        // metres
  double sideways = 0;       // metres, left positive
  double headingChange = 0;  // degrees, left positive, whole turns kept
  double speed = 0;          // forward metres per second
  double minHeight = 0;      // lowest torso height, metres
  int falls = 0;             // times the torso went from upright to lying
  bool lay = false;          // lying at any sample
  const char* fellOnto = ""; // "back", "front", "left" or "right" the first time it lay flat; "" never
  bool fallenAtEnd = false;  // not standing at the last sample
  // Set when the robot lay: it stands from some sample to the end, and the
  // seconds from the first lying sample to the start of that last stand.
  bool gotUp = false;
  double getUpSeconds = 0;
  bool ballKnown = false;   // the ball was seen at the first and last sample
  double ballDistance = 0;  // metres the ball moved, on the ground
  double ballDirection = 0; // degrees of its travel from the robot's first heading, left positive

  /// Measures `track`; all zero for an empty track.
  static TrialFigures measure(const Track& track);
};

/// Lying: the torso's up axis tilted more than 60 degrees.
bool isLying(const TrackSample& sample);
/// Standing: the torso nearly upright and at standing height.
bool isStanding(const TrackSample& sample);
/// The side the torso lies on: "back", "front", "left" or "right" by the axis
/// that points most nearly up.
const char* lyingSide(const TrackSample& sample);

#endif
