/*
 * Parses replay text into a Replay, one line at a time. After the version line, each line is split
 * into words and handed to a Reading, which picks a handler by the first word. Lines for teams,
 * mode and score only change the current state; an "f" line stores a copy of that state with its
 * own time, ball and robots, so the order of lines matters. The first malformed line ends the
 * read, and the Replay then still holds what came before it.
 */
#include "viewer/ReplayReader.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "viewer/ReplayWriter.h"

namespace {

const int kFieldValues = 7;
const int kMaxUnum = 99;
const long kMaxCentimetres = 10000000;  // 100 km: any place that means something, and room to spare
const long kMaxCount = 1000000;          // goals

// strtod also accepts "nan" and "inf", and turns an overflow into infinity; isfinite refuses all
// three. The check on `end` refuses trailing text such as "1x", and the empty text needs its own
// test because `end` is at the terminator there too.
bool number(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && std::isfinite(out);
}

// strtol clamps an overflow to the limits of long and this does not report it, so callers must
// check the range: "99999999999999999999" becomes LONG_MAX and then fails the caller's bound.
bool integer(const std::string& text, long& out) {
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0';
}

/// A length in centimetres within kMaxCentimetres of the centre.
bool centimetres(const std::string& text, long& out) {
  return integer(text, out) && out >= -kMaxCentimetres && out <= kMaxCentimetres;
}

// Undoes the "-" that ReplayWriter::field writes for an empty name, which would otherwise leave no
// word on the line. A name that really is "-" also reads as empty.
std::string name(const std::string& field) { return field == "-" ? "" : field; }

/// "L6", "r3" and the like: the side, whether it lies, the number.
bool robotId(const std::string& text, ReplayRobot& r) {
  if (text.size() < 2) return false;
  char side = text[0];
  if (side != 'L' && side != 'l' && side != 'R' && side != 'r') return false;
  long unum = 0;
  if (!integer(text.substr(1), unum) || unum < 0 || unum > kMaxUnum) return false;
  // `r` is set only once the whole id has passed; "r3" gives the right team, lying, number 3.
  r.leftTeam = side == 'L' || side == 'l';
  r.lying = side == 'l' || side == 'r';
  r.unum = static_cast<int>(unum);
  return true;
}

/// "L6,-15,5,0": id, x and y in centimetres, heading in degrees.
bool robot(const std::string& token, ReplayRobot& r) {
  std::vector<std::string> parts;
  std::istringstream in(token);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  long x = 0, y = 0, heading = 0;
  // An empty part, as in "L6,,5,0", is kept and then refused by integer(). The example above gives
  // x -0.15 and y 0.05. `r` may already hold the id when a later part fails, so callers must
  // discard it on false.
  if (parts.size() != 4 || !robotId(parts[0], r) || !centimetres(parts[1], x) || !centimetres(parts[2], y) ||
      !integer(parts[3], heading) || heading < -360 || heading > 360) {
    return false;
  }
  r.x = x / 100.0;
  r.y = y / 100.0;
  r.heading = heading;
  return true;
}

// Carries the state between lines: what is in force now and whether the summary has begun. Use one
// Reading per replay, as a second would start with no teams, mode or score.
class Reading {
 public:
  explicit Reading(Replay& replay) : replay_(replay) {}

  /// One line's record; false with the reason in `why`.
  bool take(const std::vector<std::string>& words, std::string& why) {
    // `words` must not be empty; read() skips blank lines for this reason.
    const std::string& kind = words[0];
    if (kind == "f") return frame(words, why);
    if (kind == "field") return field(words, why);
    if (kind == "teams") return pair(words, current_.teamLeft, current_.teamRight, why);
    if (kind == "mode") return single(words, current_.playMode, why);
    if (kind == "score") return score(words, why);
    if (kind == "column") return columns(words, why);
    if (kind == "player") return player(words, why);
    why = "unknown record \"" + kind + "\"";
    return false;
  }

 private:
  bool frame(const std::vector<std::string>& words, std::string& why) {
    long ballX = 0, ballY = 0;
    if (words.size() < 4 || !number(words[1], current_.time) || !(current_.time >= 0) ||
        !(current_.time < ReplayWriter::kLatest) || !centimetres(words[2], ballX) || !centimetres(words[3], ballY)) {
      why = "a frame needs a time and the ball's x and y";
      return false;
    }
    // Compares with the last stored frame, so the first may have time 0 and equal times are
    // refused.
    if (!replay_.frames.empty() && !(current_.time > replay_.frames.back().time)) {
      why = "the frame's time does not move on";
      return false;
    }
    // The subtraction cannot wrap, since fewer than four words were refused above.
    if (words.size() - 4 > ReplayReader::kMaxRobots) {
      why = "too many robots in a frame";
      return false;
    }
    current_.ballX = ballX / 100.0;
    current_.ballY = ballY / 100.0;
    // Robots are listed in full on each frame line, so the previous frame's must go, while teams,
    // mode and score stay.
    current_.robots.clear();
    for (size_t i = 4; i < words.size(); ++i) {
      ReplayRobot r;
      if (!robot(words[i], r)) {
        why = "malformed robot \"" + words[i] + "\"";
        return false;
      }
      current_.robots.push_back(r);
    }
    replay_.frames.push_back(current_);
    return true;
  }

  bool field(const std::vector<std::string>& words, std::string& why) {
    // A later field line replaces an earlier one.
    replay_.field.clear();
    for (size_t i = 1; i < words.size(); ++i) {
      double v = 0;
      if (!number(words[i], v) || !(v > 0)) break;
      replay_.field.push_back(v);
    }
    // Both sizes are needed: seven good values followed by a bad one leave seven stored, but the
    // nine words give it away.
    if (replay_.field.size() == kFieldValues && words.size() == kFieldValues + 1) return true;
    why = "the field needs seven sizes above 0";
    return false;
  }

  bool pair(const std::vector<std::string>& words, std::string& a, std::string& b, std::string& why) {
    if (words.size() != 3) {
      why = "\"" + words[0] + "\" takes two names";
      return false;
    }
    // Names arrive as single words; the writer has put '_' in place of their spaces.
    a = name(words[1]);
    b = name(words[2]);
    return true;
  }

  bool single(const std::vector<std::string>& words, std::string& a, std::string& why) {
    if (words.size() != 2) {
      why = "\"" + words[0] + "\" takes one name";
      return false;
    }
    a = name(words[1]);
    return true;
  }

  bool score(const std::vector<std::string>& words, std::string& why) {
    long left = 0, right = 0;
    // The upper bound also makes the casts to int below lossless.
    if (words.size() != 3 || !integer(words[1], left) || !integer(words[2], right) || left < 0 || right < 0 ||
        left > kMaxCount || right > kMaxCount) {
      why = "a score is two counts";
      return false;
    }
    current_.scoreLeft = static_cast<int>(left);
    current_.scoreRight = static_cast<int>(right);
    return true;
  }

  bool columns(const std::vector<std::string>& words, std::string& why) {
    // A flag rather than a test for empty columns, since a bare "column" line is accepted and also
    // counts as the summary.
    if (summary_) {
      why = "a second summary";
      return false;
    }
    summary_ = true;
    replay_.summary.columns.assign(words.begin() + 1, words.end());
    return true;
  }

  bool player(const std::vector<std::string>& words, std::string& why) {
    ReplayRobot id;
    if (!summary_) {
      why = "a player row before the summary's columns";
      return false;
    }
    // The id format is shared with frames, where a lower-case letter means lying; a summary row
    // has no posture, so that form is refused.
    if (words.size() < 2 || !robotId(words[1], id) || id.lying) {
      why = "a player row starts with L or R and its number";
      return false;
    }
    if (words.size() - 2 != replay_.summary.columns.size()) {
      why = "a player row needs a value per column";
      return false;
    }
    ReplaySummary::Row row;
    row.leftTeam = id.leftTeam;
    row.unum = id.unum;
    row.values.assign(words.begin() + 2, words.end());
    replay_.summary.rows.push_back(row);
    return true;
  }

  Replay& replay_;
  // Never reset between lines; each frame takes a copy.
  ReplayFrame current_;
  bool summary_ = false;  // its columns have come
};

// Splits at runs of whitespace, so a blank line gives no words.
std::vector<std::string> split(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

bool ReplayReader::read(const std::string& text, Replay& replay, std::string& error) {
  // Clears results of an earlier read, even when this one fails at once.
  replay = Replay();
  std::istringstream in(text);
  std::string line;
  if (!std::getline(in, line) || line != ReplayWriter::kFirstLine) {
    error = "line 1: not a velmark replay of version 1";
    return false;
  }
  Reading reading(replay);
  // Blank lines are counted too, because `continue` still runs the increment, so the number in an
  // error matches the text.
  for (int number = 2; std::getline(in, line); ++number) {
    std::vector<std::string> words = split(line);
    if (words.empty()) continue;
    std::string why;
    if (!reading.take(words, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
  }
  return true;
}
