/*
 * Saves a Track as text and loads it again. The first line carries motionSeconds, the second the
 * column names, and each further line one sample; readCsv() insists on that order.
 */
#include "lab/Track.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// readCsv() compares this line exactly, so changing a column makes files written earlier
// unreadable. The formats in both methods must change with it.
const char* const kHeader = "time,x,y,z,heading,uprightness,forwardUp,rightUp,ballKnown,ballX,ballY,ballZ";
const char* const kMotionSecondsKey = "# motionSeconds ";

}  // namespace

bool Track::writeCsv(const std::string& path) const {
  std::ofstream file(path);
  file << kMotionSecondsKey << motionSeconds << "\n" << kHeader << "\n";
  char line[256];
  for (const TrackSample& s : samples) {
    std::snprintf(line, sizeof line, "%.3f,%.5f,%.5f,%.5f,%.3f,%.5f,%.5f,%.5f,%d,%.5f,%.5f,%.5f\n",
                  s.time, s.torso.x, s.torso.y, s.torso.z, s.heading, s.uprightness, s.forwardUp,
                  s.rightUp, s.ballKnown ? 1 : 0, s.ball.x, s.ball.y, s.ball.z);
    file << line;
  }
  // A failed open leaves the stream in a failed state in which later writes do nothing, so this
  // one test covers it.
  return static_cast<bool>(file);
}

bool Track::readCsv(const std::string& path, Track& track) {
  std::ifstream file(path);
  std::string line;
  // rfind from position 0 can match only at the start of the line.
  if (!std::getline(file, line) || line.rfind(kMotionSecondsKey, 0) != 0) return false;
  // From here on the caller's old track is gone; a later failure leaves it partly filled.
  track = Track();
  track.motionSeconds = std::strtod(line.c_str() + std::string(kMotionSecondsKey).size(), nullptr);
  if (!std::getline(file, line) || line != kHeader) return false;
  while (std::getline(file, line)) {
    TrackSample s;
    int ballKnown = 0;
    char rest = 0;
    // The final %c catches trailing text: a good line gives 12, a short one less, and one with
    // anything after the last number gives 13.
    const int read = std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%d,%lf,%lf,%lf%c",
                                 &s.time, &s.torso.x, &s.torso.y, &s.torso.z, &s.heading,
                                 &s.uprightness, &s.forwardUp, &s.rightUp, &ballKnown, &s.ball.x,
                                 &s.ball.y, &s.ball.z, &rest);
    if (read != 12) return false;
    s.ballKnown = ballKnown != 0;
    track.samples.push_back(s);
  }
  return true;
}
