/*
 * Turns a list of trial results into text on a stream: an aligned table with a legend for people,
 * comma-separated values or JSON lines for scripts. The table and the CSV read the same figures
 * but mark a value that does not apply differently, the table with a dash and the CSV with an
 * empty field. The small helpers format single cells, and nothing is kept between calls.
 */
#include "lab/ResultTable.h"

#include <cstdio>
#include <string>

namespace {

// The limits are repeated here in words, so they must follow the code that measures: the 60
// degrees are the uprightness bound of 0.5 in TrialFigures.cpp, the cosine of 60 degrees.
const char* const kLegend =
    "legend:\n"
    "  s       seconds the motion took (then the body rests 1 s, a kicked ball rolls 4 s)\n"
    "  fwd     metres the torso moved along its first heading, measured at rest\n"
    "  side    metres it moved to the left of that heading (right negative)\n"
    "  turn    heading change, degrees, left positive (meaningless while lying)\n"
    "  m/s     fwd per second of the motion\n"
    "  falls   times the torso tipped more than 60 degrees from upright\n"
    "  onto    the side it first lay flat on, by the ground truth (- never)\n"
    "  seen    the side the player's own fall detection first reported (- no fall seen)\n"
    "  up      after lying, standing again from some moment to the end (- never lay)\n"
    "  up s    seconds from the first lying sample to that last stand\n"
    "  ball m  metres the ball went; dir its direction from the first heading, degrees\n"
    "  stand   walk-engine trials: seconds from the request to stand to standing still (- other trials)\n"
    "  end     standing or lying at the last sample (- no samples); note: why a run is incomplete\n";

// Returns a string of its own, so that many calls can feed one snprintf without sharing a buffer.
// fixed(2.5, 3) gives "2.500".
std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string upText(const TrialFigures& f) { return f.lay ? (f.gotUp ? "yes" : "no") : "-"; }

// Text with a comma, quote or newline is wrapped in quotes and its inner quotes are doubled, so a
// "b" becomes "a ""b""". Other text passes unchanged.
std::string csvText(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

namespace ResultTable {

void writeTable(std::ostream& out, const std::vector<TrialResult>& results) {
  char line[256];
  // The widths must match those of the row format below, column by column, or the headings drift
  // off their values.
  std::snprintf(line, sizeof line, "%-14s %3s %6s %7s %7s %7s %6s %5s %-5s %-5s %4s %6s %6s %6s %5s %-8s %s\n",
                "trial", "run", "s", "fwd", "side", "turn", "m/s", "falls", "onto", "seen", "up", "up s", "ball m",
                "dir", "stand", "end", "note");
  out << line;
  for (const TrialResult& r : results) {
    const TrialFigures& f = r.figures;
    // getUpSeconds is only set for a robot that lay and got up; otherwise its 0 would read as an
    // instant rise.
    const bool up = f.lay && f.gotUp;
    // The strings behind the c_str() calls live until the whole statement ends, so the pointers
    // hold during snprintf. A ball that did not move has no direction and gets a dash, and a
    // negative standSeconds means there is no such time.
    std::snprintf(line, sizeof line, "%-14s %3d %6s %7s %7s %7s %6s %5d %-5s %-5s %4s %6s %6s %6s %5s %-8s %s\n",
                  r.trial.c_str(), r.run, fixed(f.seconds, 1).c_str(), fixed(f.forward, 3).c_str(),
                  fixed(f.sideways, 3).c_str(), fixed(f.headingChange, 1).c_str(),
                  fixed(f.speed, 3).c_str(), f.falls, *f.fellOnto ? f.fellOnto : "-",
                  r.detected.empty() ? "-" : r.detected.c_str(), upText(f).c_str(),
                  up ? fixed(f.getUpSeconds, 1).c_str() : "-",
                  f.ballKnown ? fixed(f.ballDistance, 2).c_str() : "-",
                  f.ballKnown && f.ballDistance > 0 ? fixed(f.ballDirection, 0).c_str() : "-",
                  r.standSeconds >= 0 ? fixed(r.standSeconds, 2).c_str() : "-",
                  r.samples == 0 ? "-" : f.fallenAtEnd ? "lying" : "standing", r.ok ? "" : r.error.c_str());
    out << line;
  }
  out << "\n" << kLegend;
}

void writeCsv(std::ostream& out, const std::vector<TrialResult>& results) {
  // The names must stay in the order of the fields written below.
  out << "trial,run,ok,samples,seconds,forward,sideways,headingChange,speed,minHeight,falls,lay,gotUp,"
         "fellOnto,detected,getUpSeconds,ballDistance,ballDirection,startX,startY,startHeading,endX,endY,endHeading,"
         "fallenAtEnd,standSeconds,svg,error\n";
  for (const TrialResult& r : results) {
    const TrialFigures& f = r.figures;
    // gotUp is left empty when the robot never lay, so a script can tell that from a 0 for staying
    // down. Only svg and error go through csvText; the other texts are written as they are and
    // must hold no commas or quotes.
    out << r.trial << ',' << r.run << ',' << (r.ok ? 1 : 0) << ',' << r.samples << ',' << f.seconds << ',' << f.forward << ','
        << f.sideways << ',' << f.headingChange << ',' << f.speed << ',' << f.minHeight << ',' << f.falls
        << ',' << (f.lay ? 1 : 0) << ',' << (f.lay ? std::to_string(f.gotUp ? 1 : 0) : "") << ','
        << f.fellOnto << ',' << r.detected << ','
        << (f.lay && f.gotUp ? std::to_string(f.getUpSeconds) : "") << ','
        << (f.ballKnown ? std::to_string(f.ballDistance) : "") << ','
        << (f.ballKnown ? std::to_string(f.ballDirection) : "") << ',' << r.start.x << ',' << r.start.y
        << ',' << r.startHeading << ',' << r.end.x << ',' << r.end.y << ',' << r.endHeading << ','
        << (f.fallenAtEnd ? 1 : 0) << ',' << (r.standSeconds >= 0 ? std::to_string(r.standSeconds) : "") << ','
        << csvText(r.svg) << ',' << csvText(r.error) << '\n';
  }
}

void writeJson(std::ostream& out, const std::vector<TrialResult>& results) {
  // There is no enclosing array, so each line can be parsed by itself.
  for (const TrialResult& r : results) out << r.toJson() << '\n';
}

}  // namespace ResultTable
