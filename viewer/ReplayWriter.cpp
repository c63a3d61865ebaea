/*
 * Writes frames and summaries as the text lines ReplayReader takes. The writer remembers the last
 * teams, mode, score and time it wrote; frame() adds a state line only on a change, and before the
 * "f" line, because the reader applies to a frame what it has read by then. present() writes the
 * remembered state out in full for a reader that joins late.
 */
#include "viewer/ReplayWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "field/Field.h"

namespace {

/// Centimetres: exact enough for a picture and a third of the text of metres.
long centimetres(double metres) { return std::lround(metres * 100); }

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format.
void append(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void append(std::string& out, const char* format, ...) {
  char text[160];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(text, sizeof(text), format, args);
  va_end(args);
  // vsnprintf returns the length the full text needs, even when it was cut, so the minimum keeps
  // the copy within the 159 characters held. Names can be longer and are therefore added with +=
  // instead.
  if (n > 0) out.append(text, std::min<size_t>(n, sizeof(text) - 1));
}

void robot(const ReplayRobot& r, std::string& out) {
  char side = r.leftTeam ? (r.lying ? 'l' : 'L') : (r.lying ? 'r' : 'R');
  // Brings any heading into -180 to 180: 270 becomes -90. A result that rounds to -180 is written
  // as 180, so one direction has one text.
  double heading = std::remainder(r.heading, 360.0);
  append(out, " %c%d,%ld,%ld,%ld", side, r.unum, centimetres(r.x), centimetres(r.y),
         std::lround(heading) == -180 ? 180L : std::lround(heading));
}

}  // namespace

const char* const ReplayWriter::kFirstLine = "velmark-replay 1";

void ReplayWriter::header(std::string& out) {
  out += kFirstLine;
  append(out, "\nfield %g %g %g %g %g %g %g\n", field::kLength, field::kWidth, field::kGoalWidth,
         field::kGoalDepth, field::kPenaltyLength, field::kPenaltyWidth, field::kCentreCircleRadius);
}

std::string ReplayWriter::fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, value);
  return text;
}

std::string ReplayWriter::field(const std::string& name) {
  if (name.empty()) return "-";
  std::string text = name;
  for (char& c : text) {
    // Without the cast, bytes of non-ASCII letters would be negative where char is signed, and
    // would be replaced as well.
    if (static_cast<unsigned char>(c) <= ' ' || c == 127) c = '_';
  }
  return text;
}

bool ReplayWriter::frame(const ReplayFrame& f, std::string& out) {
  // Times are written in hundredths: two frames in one hundredth would read as one moment.
  if (!(f.time >= 0 && f.time < kLatest)) return false;
  long hundredths = std::lround(f.time * 100);
  if (any_ && hundredths <= lastHundredths_) return false;
  // The first frame must write all state, even where it equals the initial members, such as a
  // score of 0 0.
  bool first = !any_;
  any_ = true;
  lastHundredths_ = hundredths;
  if (first || f.teamLeft != teamLeft_ || f.teamRight != teamRight_) {
    teamLeft_ = f.teamLeft;
    teamRight_ = f.teamRight;
    teams(out);
  }
  if (first || f.playMode != playMode_) {
    playMode_ = f.playMode;
    mode(out);
  }
  if (first || f.scoreLeft != scoreLeft_ || f.scoreRight != scoreRight_) {
    scoreLeft_ = f.scoreLeft;
    scoreRight_ = f.scoreRight;
    score(out);
  }
  // Prints the rounded time that was compared above, so written times strictly increase.
  append(out, "f %.2f %ld %ld", hundredths / 100.0, centimetres(f.ballX), centimetres(f.ballY));
  for (const ReplayRobot& r : f.robots) robot(r, out);
  out += '\n';
  return true;
}

void ReplayWriter::present(std::string& out) const {
  header(out);
  // Before any frame there is no state to tell, so the header stands alone.
  if (!any_) return;
  teams(out);
  mode(out);
  score(out);
}

void ReplayWriter::teams(std::string& out) const {
  out += "teams " + field(teamLeft_) + " " + field(teamRight_) + "\n";
}

void ReplayWriter::mode(std::string& out) const { out += "mode " + field(playMode_) + "\n"; }

void ReplayWriter::score(std::string& out) const { append(out, "score %d %d\n", scoreLeft_, scoreRight_); }

// Each row needs one value per column, or the reader refuses it; an empty value becomes "-" and so
// still counts.
void ReplayWriter::summary(const ReplaySummary& summary, std::string& out) {
  out += "column";
  for (const std::string& c : summary.columns) out += " " + field(c);
  out += '\n';
  for (const ReplaySummary::Row& row : summary.rows) {
    append(out, "player %c%d", row.leftTeam ? 'L' : 'R', row.unum);
    for (const std::string& v : row.values) out += " " + field(v);
    out += '\n';
  }
}
