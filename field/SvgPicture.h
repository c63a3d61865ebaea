#ifndef VELMARK_FIELD_SVGPICTURE_H
#define VELMARK_FIELD_SVGPICTURE_H

#include <ostream>
#include <string>
#include <vector>

#include "field/PlayerRecord.h"
#include "geometry/VecPosition.h"

/// A picture of the field for a person to look at: lines, goals and flags, each
/// robot's true position and heading (filled circle with its number, left team
/// blue, right team red; an open circle when it lies), the track it walked in
/// play (a line of its colour), the positions it reported (small crosses of its
/// colour) and the ball.
class SvgPicture {
 public:
  static void write(const std::vector<PlayerRecord>& records, const VecPosition& ball,
                    std::ostream& out);
  /// Writes the picture to `path`; false when the file cannot be written.
  static bool save(const std::string& path, const std::vector<PlayerRecord>& records,
                   const VecPosition& ball);
};

#endif
