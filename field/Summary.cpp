/*
 * Prints the closing tables from the players' records: print() covers registration, beam, report
 * errors and traffic, printPlay() covers walking, falls and the score. Each row is formatted into
 * a fixed buffer with column widths that match a header line, and the text goes to the caller's
 * stream. The records are only read; medians, rates and the start position check are worked out
 * while printing.
 */
#include "field/Summary.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "field/Game.h"

namespace {

// Team Karvenlo's beam table: x, y and rotation for uniform numbers 1 to 6.
const double kStartPositions[6][3] = {
    {-8.6, 0, 0}, {-6.15, -0.5, 0}, {-6.15, 0.5, 0}, {-3, 3, 0}, {-0.28, 2.0, 0}, {-0.15, 0.05, 0},
};
// Beams arrive as decimal numbers, so they are compared with a tolerance in place of exact
// equality; it serves for x, y and rotation alike.
const double kSamePlace = 1e-6;

// The column widths repeat those of the row format in print(); change both together.
const char* const kHeader =
    "client team             unum side  init beamed to                start reports "
    "err_median err_max msgs/cycle bytes/cycle ended\n";

const char* const kLegend =
    "start: whether the beam was the team's start position for that number; reports: the\n"
    "position messages it said (\"P,unum,x,y\", every 20 cycles); err_median, err_max: metres\n"
    "between the position a message gave and where the robot truly stood; msgs/cycle,\n"
    "bytes/cycle: what the player sent per cycle, (syn) included.\n";

// The missing robot is tested first, so it hides the other states. "refused" differs from "no" in
// that a problem was recorded.
std::string registration(const PlayerRecord& r) {
  if (!r.robot) return "no robot";
  if (r.initialised) return "yes";
  return r.initProblem.empty() ? "no" : "refused";
}

}  // namespace

// Takes its own copy because nth_element reorders the values. That call puts the upper middle
// value at `mid` with nothing larger before it, so for an even count the lower middle is the
// maximum of the first half: {4, 1, 3, 2} gives 3 and 2, hence 2.5.
double Summary::median(std::vector<double> values) {
  if (values.empty()) return 0;
  size_t mid = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + mid, values.end());
  if (values.size() % 2 == 1) return values[mid];
  double upper = values[mid];
  return (upper + *std::max_element(values.begin(), values.begin() + mid)) / 2;
}

VecPosition Summary::startPosition(int unum) {
  if (unum < 1 || unum > 6) return UnknownPosition;
  return VecPosition(kStartPositions[unum - 1][0], kStartPositions[unum - 1][1]);
}

bool Summary::atStartPosition(const PlayerRecord& r) {
  // Without a beam the beam fields say nothing, and the number must be in range before it indexes
  // the table.
  if (r.beams == 0 || r.unum < 1 || r.unum > 6) return false;
  const double* start = kStartPositions[r.unum - 1];
  return std::fabs(r.beamX - start[0]) < kSamePlace && std::fabs(r.beamY - start[1]) < kSamePlace &&
         std::fabs(r.beamRotation - start[2]) < kSamePlace;
}

void Summary::print(const std::vector<PlayerRecord>& records, long cycles, std::ostream& out) {
  char line[512];
  std::snprintf(line, sizeof(line), "velmark-field summary after %ld cycles (%.2f s)\n", cycles,
                cycles * Game::kCycle);
  out << line << kHeader;
  for (const PlayerRecord& r : records) {
    char beam[64] = "-";
    if (r.beams > 0) {
      // The players send "-0" as their rotation; it reads better as 0.0.
      std::snprintf(beam, sizeof(beam), "(%.2f, %.2f, %.1f)", r.beamX + 0.0, r.beamY + 0.0,
                    r.beamRotation + 0.0);
    }
    // A player without cycles gets rates of 0, which avoids a division by zero; 300 messages in
    // 100 cycles give 3.00.
    double perCycle = r.cycles > 0 ? 1.0 / r.cycles : 0;
    std::string err = "-", errMax = "-";
    if (!r.reportErrors.empty()) {
      char text[32];
      std::snprintf(text, sizeof(text), "%.3f", median(r.reportErrors));
      // Copied into a string before the buffer is used again for the maximum.
      err = text;
      std::snprintf(text, sizeof(text), "%.3f",
                    *std::max_element(r.reportErrors.begin(), r.reportErrors.end()));
      errMax = text;
    }
    std::string init = registration(r);
    if (!r.initProblem.empty()) init += " (" + r.initProblem + ")";
    // Team names are cut to 16 characters to keep the columns in line. The strings made by
    // to_string() live until the call ends, so their c_str() pointers stay valid.
    std::snprintf(line, sizeof(line), "%6d %-16.16s %4s %-5s %-4s %-24s %-5s %7zu %10s %7s %10.2f %11.1f %s\n",
                  r.client, r.team.empty() ? "-" : r.team.c_str(),
                  r.unum > 0 ? std::to_string(r.unum).c_str() : "-",
                  r.side == Side::None ? "-" : sideName(r.side), init.c_str(), beam,
                  r.beams == 0 ? "-" : (atStartPosition(r) ? "yes" : "no"), r.reportErrors.size(),
                  err.c_str(), errMax.c_str(), r.messages * perCycle, r.bytes * perCycle,
                  r.ended.empty() ? "connected" : r.ended.c_str());
    out << line;
  }
  out << kLegend;
}

void Summary::printPlay(const std::vector<PlayerRecord>& records, const std::string& leftTeam,
                        int leftScore, const std::string& rightTeam, int rightScore,
                        std::ostream& out) {
  char line[256];
  out << "team             unum side  walked_m falls get_ups lying_at_end\n";
  for (const PlayerRecord& r : records) {
    // Players that never registered have no play to show, though print() still lists them.
    if (!r.initialised) continue;
    std::snprintf(line, sizeof(line), "%-16.16s %4d %-5s %8.2f %5d %7d %s\n", r.team.c_str(),
                  r.unum, sideName(r.side), r.walked, r.falls, r.getUps, r.lying ? "yes" : "no");
    out << line;
  }
  // A team without a name appears as its side, as in "Karvenlo 2 : 1 right".
  std::snprintf(line, sizeof(line), "score: %s %d : %d %s\n",
                leftTeam.empty() ? "left" : leftTeam.c_str(), leftScore, rightScore,
                rightTeam.empty() ? "right" : rightTeam.c_str());
  out << line;
  out << "walked_m: metres the torso covered in play, sampled every half second; falls, get_ups:\n"
         "times it came to lie (torso centre below 0.25 m, or knocked over) and stood up again.\n";
}
