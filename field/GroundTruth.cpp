/*
 * Writes the state of the field as CSV text, cycle by cycle. A successful open puts the header
 * down first, and write then adds rows in that column order, so a change to the columns has to
 * touch the header and both row formats together.
 */
#include "field/GroundTruth.h"

#include <cstdio>

#include "field/Robot.h"

namespace {

// A team name with a comma or a quote is written as a quoted CSV field.
std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // A quote inside the text is doubled: a"b is written as "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

const char* const GroundTruth::kHeader =
    "cycle,time,play_mode,team,side,unum,x,y,heading,lying,ball_x,ball_y";

bool GroundTruth::open(const std::string& path) {
  out_.open(path);
  if (!out_) return false;
  out_ << kHeader << "\n";
  return true;
}

void GroundTruth::write(int cycle, double now, const std::string& playMode,
                        const std::vector<const Robot*>& robots, const VecPosition& ball) {
  char text[256];
  char ballText[64];
  std::snprintf(ballText, sizeof(ballText), "%.3f,%.3f", ball.x, ball.y);
  bool any = false;
  for (const Robot* r : robots) {
    // A robot skipped here leaves the flag below false, so a cycle with only uninitialised robots
    // gets the row without robot fields.
    if (!r->initialised) continue;
    std::snprintf(text, sizeof(text), "%d,%.2f,%s,%s,%s,%d,%.3f,%.3f,%.1f,%d,%s\n", cycle, now,
                  playMode.c_str(), csvField(r->team).c_str(), sideName(r->side), r->unum, r->position.x,
                  r->position.y, r->heading, r->lying() ? 1 : 0, ballText);
    out_ << text;
    any = true;
  }
  if (!any) {
    std::snprintf(text, sizeof(text), "%d,%.2f,%s,,,,,,,,%s\n", cycle, now, playMode.c_str(),
                  ballText);
    out_ << text;
  }
}
