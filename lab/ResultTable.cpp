#include "lab/ResultTable.h"

#include <cstdio>
#include <string>

namespace {

const char* const kLegend =
    "legend: s = seconds from the motion's start to the last sample; fwd, side = metres the torso\n"
    "moved along and to the left of its first heading; turn = heading change in degrees, left\n"
    "positive; m/s = fwd per second; falls = times the torso tipped past 60 degrees; up = stands\n"
    "again at the end after lying (- when it never lay); up s = seconds from first lying to the\n"
    "stand that lasts; ball m, dir = how far the ball went and its direction (degrees) from the first\n"
    "heading (- without a ball); end = standing or lying at the last sample.\n";

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

std::string upText(const TrialFigures& f) { return f.lay ? (f.gotUp ? "yes" : "no") : "-"; }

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
  std::snprintf(line, sizeof line, "%-11s %3s %6s %7s %7s %7s %6s %5s %4s %6s %6s %6s %-8s %s\n", "trial",
                "run", "s", "fwd", "side", "turn", "m/s", "falls", "up", "up s", "ball m", "dir", "end",
                "note");
  out << line;
  for (const TrialResult& r : results) {
    const TrialFigures& f = r.figures;
    const bool up = f.lay && f.gotUp;
    std::snprintf(line, sizeof line, "%-11s %3d %6s %7s %7s %7s %6s %5d %4s %6s %6s %6s %-8s %s\n",
                  r.trial.c_str(), r.run, fixed(f.seconds, 1).c_str(), fixed(f.forward, 3).c_str(),
                  fixed(f.sideways, 3).c_str(), fixed(f.headingChange, 1).c_str(),
                  fixed(f.speed, 3).c_str(), f.falls, upText(f).c_str(),
                  up ? fixed(f.getUpSeconds, 1).c_str() : "-",
                  f.ballKnown ? fixed(f.ballDistance, 2).c_str() : "-",
                  f.ballKnown && f.ballDistance > 0 ? fixed(f.ballDirection, 0).c_str() : "-",
                  f.fallenAtEnd ? "lying" : "standing", r.ok ? "" : r.error.c_str());
    out << line;
  }
  out << "\n" << kLegend;
}

void writeCsv(std::ostream& out, const std::vector<TrialResult>& results) {
  out << "trial,run,ok,seconds,forward,sideways,headingChange,speed,minHeight,falls,lay,gotUp,"
         "getUpSeconds,ballDistance,ballDirection,startX,startY,startHeading,endX,endY,endHeading,"
         "fallenAtEnd,svg,error\n";
  for (const TrialResult& r : results) {
    const TrialFigures& f = r.figures;
    out << r.trial << ',' << r.run << ',' << (r.ok ? 1 : 0) << ',' << f.seconds << ',' << f.forward << ','
        << f.sideways << ',' << f.headingChange << ',' << f.speed << ',' << f.minHeight << ',' << f.falls
        << ',' << (f.lay ? 1 : 0) << ',' << (f.lay ? std::to_string(f.gotUp ? 1 : 0) : "") << ','
        << (f.lay && f.gotUp ? std::to_string(f.getUpSeconds) : "") << ','
        << (f.ballKnown ? std::to_string(f.ballDistance) : "") << ','
        << (f.ballKnown ? std::to_string(f.ballDirection) : "") << ',' << r.start.x << ',' << r.start.y
        << ',' << r.startHeading << ',' << r.end.x << ',' << r.end.y << ',' << r.endHeading << ','
        << (f.fallenAtEnd ? 1 : 0) << ',' << csvText(r.svg) << ',' << csvText(r.error) << '\n';
  }
}

void writeJson(std::ostream& out, const std::vector<TrialResult>& results) {
  for (const TrialResult& r : results) out << r.toJson() << '\n';
}

}  // namespace ResultTable
