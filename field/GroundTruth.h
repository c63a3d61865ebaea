#ifndef VELMARK_FIELD_GROUNDTRUTH_H
#define VELMARK_FIELD_GROUNDTRUTH_H

#include <fstream>
#include <string>
#include <vector>

#include "geometry/VecPosition.h"

class Robot;

/// The ground-truth log: a CSV file with one row per robot and cycle,
///   cycle,time,play_mode,team,side,unum,x,y,heading,lying,ball_x,ball_y
/// in field coordinates (metres, heading in degrees, 0 = +x, lying 0 or 1).
/// A cycle without robots gets one row with the robot fields empty.
class GroundTruth {
 public:
  /// False when the file cannot be written.
  bool open(const std::string& path);
  void write(int cycle, double now, const std::string& playMode,
             const std::vector<const Robot*>& robots, const VecPosition& ball);
  bool isOpen() const { return out_.is_open(); }
  void close() { out_.close(); }

  static const char* const kHeader;

 private:
  std::ofstream out_;
};

#endif
