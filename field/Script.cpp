/*
 * Reads a script of timed events from text into a list sorted by cycle. Each line is split into
 * words; the syntax table fixes how many words its event takes and whether they start with a side
 * and a uniform number, and a switch then reads the remaining values. The helpers report a problem
 * as text, with an empty string for success, and read adds the file name and line number. One bad
 * line rejects the whole script, so the list holds either every event or none.
 */
#include "field/Script.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "field/CommandReader.h"
#include "field/Game.h"

namespace {

// One row per event. The count in args includes the side and number of a robot event, so "knock"
// has 3: side, number and posture.
struct EventSyntax {
  const char* word;
  ScriptEvent::Kind kind;
  int args;  // words after the event's name; kRestOfLine: at least this many, then any text
  bool robot;
};

// Negative, so it cannot be mistaken for a real word count.
const int kRestOfLine = -1;

const EventSyntax kSyntax[] = {
    {"knock", ScriptEvent::Knock, 3, true},
    {"standup", ScriptEvent::StandUp, 2, true},
    {"move", ScriptEvent::Move, 5, true},
    {"ball", ScriptEvent::Ball, 2, false},
    {"playmode", ScriptEvent::PlayMode, 1, false},
    {"send", ScriptEvent::Send, kRestOfLine, true},
    {"push", ScriptEvent::Push, 4, true},
};

// Words of a "send" line before its text: cycle, send, side, number.
const size_t kSendWords = 4;

struct PostureName {
  const char* word;
  Posture posture;
};

const PostureName kPostures[] = {
    {"back", Posture::Back},
    {"front", Posture::Front},
    {"right", Posture::RightSide},
    {"left", Posture::LeftSide},
};

bool readSide(const std::string& word, Side& side) {
  if (word == "left") side = Side::Left;
  else if (word == "right") side = Side::Right;
  else return false;
  return true;
}

bool readPosture(const std::string& word, Posture& posture) {
  for (const PostureName& p : kPostures) {
    if (word == p.word) {
      posture = p.posture;
      return true;
    }
  }
  return false;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a "send" text: \xHH is the byte HH, \\ a backslash; an empty
// result means success.
std::string readBytes(const std::string& text, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      bytes.push_back(text[i]);
    } else if (i + 1 < text.size() && text[i + 1] == '\\') {
      bytes.push_back('\\');
      // Skips the second backslash, which would otherwise start an escape of its own.
      ++i;
    } else if (i + 3 < text.size() && text[i + 1] == 'x' && hexDigit(text[i + 2]) >= 0 &&
               hexDigit(text[i + 3]) >= 0) {
      bytes.push_back(static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3])));
      i += 3;
    } else {
      return "expected \\xHH or \\\\ after a backslash";
    }
  }
  return "";
}

// What follows the first `count` words of `line` and the blanks after them.
std::string afterWords(const std::string& line, size_t count) {
  const char* const kBlanks = " \t\r";
  size_t at = line.find_first_not_of(kBlanks);
  for (size_t i = 0; i < count && at != std::string::npos; ++i) {
    // When a word ends the line, the inner search finds no blank and returns npos; the outer
    // search then returns npos too, and the loop stops. Blanks within and after the remaining text
    // are kept.
    at = line.find_first_not_of(kBlanks, line.find_first_of(kBlanks, at));
  }
  return at == std::string::npos ? std::string() : line.substr(at);
}

// Reads the words after the cycle (and for "send" the rest of `line`); an
// empty result means success.
std::string readEvent(const std::vector<std::string>& words, const std::string& line,
                      ScriptEvent& e) {
  // Needs at least two words, which read checks before the call.
  const EventSyntax* syntax = nullptr;
  for (const EventSyntax& s : kSyntax) {
    if (words[1] == s.word) syntax = &s;
  }
  if (syntax == nullptr) return "unknown event '" + words[1] + "'";
  if (syntax->args == kRestOfLine) {
    // The words must outnumber the four leading ones, so an empty text is refused.
    if (words.size() <= kSendWords) return "'" + words[1] + "' takes a side, a number and a text";
  } else if (static_cast<int>(words.size()) != syntax->args + 2) {
    return "'" + words[1] + "' takes " + std::to_string(syntax->args) + " values";
  }
  e.kind = syntax->kind;
  // Index of the event's first own value: 2 after cycle and name, or 4 when a side and a number
  // come between. In "50 ball 1 0" the x is word 2.
  size_t next = 2;
  if (syntax->robot) {
    double unum = 0;
    if (!readSide(words[2], e.side)) return "expected left or right, not '" + words[2] + "'";
    // The number is read as a double, so the last test refuses fractions such as 2.5.
    if (!readNumber(words[3], unum) || unum < 1 || unum > 11 || unum != static_cast<int>(unum)) {
      return "expected a uniform number from 1 to 11, not '" + words[3] + "'";
    }
    e.unum = static_cast<int>(unum);
    next = 4;
  }
  switch (e.kind) {
    case ScriptEvent::Knock:
      if (!readPosture(words[next], e.posture)) {
        return "expected back, front, left or right, not '" + words[next] + "'";
      }
      break;
    case ScriptEvent::Move:
      if (!readNumber(words[next], e.x) || !readNumber(words[next + 1], e.y) ||
          !readNumber(words[next + 2], e.heading)) {
        return "expected three numbers: x, y and heading";
      }
      break;
    case ScriptEvent::Ball:
      if (!readNumber(words[next], e.x) || !readNumber(words[next + 1], e.y)) {
        return "expected two numbers: x and y";
      }
      break;
    case ScriptEvent::Push:
      if (!readNumber(words[next], e.x) || !readNumber(words[next + 1], e.y)) {
        return "expected two numbers: the velocity along x and y";
      }
      break;
    case ScriptEvent::PlayMode:
      // Checked while loading, so a misspelled mode is reported with its line and not when its
      // cycle comes.
      if (!Game::known(words[next])) return "unknown play mode '" + words[next] + "'";
      e.playMode = words[next];
      break;
    case ScriptEvent::Send:
      return readBytes(afterWords(line, kSendWords), e.bytes);
    case ScriptEvent::StandUp:
      break;
  }
  return "";
}

}  // namespace

// A file that cannot be opened leaves the earlier events in place, because only read clears them.
bool Script::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read the script file " + path;
    return false;
  }
  return read(in, path, error);
}

bool Script::read(std::istream& in, const std::string& name, std::string& error) {
  events.clear();
  std::string line;
  // Blank and comment lines count too, so the number in a message matches the line in the file.
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    // The empty test must come first, since w[0] does not exist on a blank line.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptEvent e;
    double cycle = 0;
    std::string problem;
    if (w.size() < 2 || !readNumber(w[0], cycle) || cycle < 0 || cycle != static_cast<int>(cycle)) {
      problem = "expected a cycle number and an event";
    } else {
      e.cycle = static_cast<int>(cycle);
      problem = readEvent(w, line, e);
    }
    if (!problem.empty()) {
      error = name + ":" + std::to_string(number) + ": " + problem;
      events.clear();
      return false;
    }
    events.push_back(e);
  }
  // Lines may stand in any order. The sort is stable, so events of the same cycle keep their file
  // order: cycles 50, 10, 50 become 10, then the first 50, then the second.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.cycle < b.cycle; });
  return true;
}
