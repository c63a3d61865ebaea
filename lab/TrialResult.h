#ifndef VELMARK_LAB_TRIALRESULT_H
#define VELMARK_LAB_TRIALRESULT_H

#include <string>

#include "lab/Track.h"
#include "lab/TrialFigures.h"

/// The outcome of one run of one trial: the figures, where it started and
/// ended, and the track they come from.
struct TrialResult {
  std::string trial;
  int run = 1;            // 1 to the number of repeats
  bool ok = false;        // the trial ran to its end; else `error` says why
  std::string error;
  VecPosition start;      // torso at the motion's start, metres
  double startHeading = 0;
  VecPosition end;        // torso at the last sample
  double endHeading = 0;
  TrialFigures figures;
  int samples = 0;        // ground-truth samples the figures come from
  // The side the player's own fall detection first found it lying on: "back",
  // "front", "left", "right", or "" when it found no fall.
  std::string detected;
  // Walk-engine trials: seconds from the request to stand to the walk
  // standing still, by the player's own walk; -1 for the other trials.
  double standSeconds = -1;
  std::string svg;        // the picture's path, "" when none was written
  std::string trackCsv;   // the track's path, "" when none was written
  Track track;            // not part of the JSON

  /// One line of JSON (no line break), the format the README documents.
  std::string toJson() const;
  /// Reads what toJson wrote; false on anything else.
  static bool fromJson(const std::string& text, TrialResult& result);
};

#endif
