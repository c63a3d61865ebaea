#ifndef VELMARK_FIELD_SVGPICTURE_H
#define VELMARK_FIELD_SVGPICTURE_H

#include <ostream>
#include <string>
#include <vector>

#include "field/PlayerRecord.h"
#include "geometry/VecPosition.h"

/// One robot's path for writeTracks: its points, where it fell, how it ended.
struct SvgTrack {
  int unum = 0;
  bool leftTeam = true;
  std::vector<VecPosition> points;  // field frame, in order
  std::vector<VecPosition> falls;
  double heading = 0;  // at the end
  bool lying = false;
};

/// A picture of the field for a person to look at: lines, goals and flags, each
/// robot's true position and heading (filled circle with its number, left team
/// blue, right team red; an open circle when it lies), the track it walked in
/// play (a line of its colour), the positions it reported (small crosses of its
/// colour) and the ball.
class SvgPicture {
 public:
  static void write(const std::vector<PlayerRecord>& records, const VecPosition& ball,
                    std::ostream& out);
  /// The field with each robot's path (a line of its colour, a black cross
  /// where it fell, its mark where it ended) and the ball's path (dashed white).
  static void writeTracks(const std::vector<SvgTrack>& tracks, const std::vector<VecPosition>& ballPath,
                          std::ostream& out);
  static bool saveTracks(const std::string& path, const std::vector<SvgTrack>& tracks,
                         const std::vector<VecPosition>& ballPath);
  /// Writes the picture to `path`; false when the file cannot be written.
  static bool save(const std::string& path, const std::vector<PlayerRecord>& records,
                   const VecPosition& ball);
};

#endif
