#ifndef VELMARK_VIEWER_REPLAYREADER_H
#define VELMARK_VIEWER_REPLAYREADER_H

#include <string>
#include <vector>

#include "viewer/ReplayFrame.h"

/// A whole replay read back: the field's size, every frame with the teams,
/// play mode and score in force at it, and the summary.
struct Replay {
  std::vector<double> field;  // length, width, goal width and depth, penalty area length and width, centre circle radius
  std::vector<ReplayFrame> frames;
  ReplaySummary summary;
};

/// Reads replay text as ReplayWriter writes it.
class ReplayReader {
 public:
  /// False with "line N: why" in `error` on the first malformed line, a
  /// version other than 1, or a frame whose time does not move on.
  static bool read(const std::string& text, Replay& replay, std::string& error);

  static const size_t kMaxRobots = 22;  // per frame: two full teams
};

#endif
