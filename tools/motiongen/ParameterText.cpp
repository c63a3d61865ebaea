/*
 * Changes one value in a parameter file's text and keeps its other lines in place. setParameter
 * splits the text into lines, looks for the section's header and then the key below it, and
 * rewrites or inserts a single line before joining them again.
 */
#include "tools/motiongen/ParameterText.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

namespace motiongen {

namespace {

std::string trimmed(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

// The section a "[name]" line opens, or "" for any other line.
std::string sectionOf(const std::string& line) {
  std::string t = trimmed(line.substr(0, line.find('#')));
  if (t.size() < 2 || t.front() != '[' || t.back() != ']') return "";
  return trimmed(t.substr(1, t.size() - 2));
}

std::string keyOf(const std::string& line) {
  std::string t = trimmed(line.substr(0, line.find('#')));
  return t.substr(0, t.find_first_of(" \t"));
}

// The line with its value replaced; the comment stays where it started.
std::string withValue(const std::string& line, const std::string& key, const std::string& value) {
  size_t hash = line.find('#');
  std::string entry = key + " " + value;
  if (hash == std::string::npos) return entry;
  // A hash at column 12 stays there behind an 8-character entry; a 14-character entry pushes it to
  // 15, leaving one blank so that value and comment stay apart.
  size_t column = std::max(hash, entry.size() + 1);
  return entry + std::string(column - entry.size(), ' ') + line.substr(hash);
}

}  // namespace

std::string parameterValue(double v) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", v);
  return buffer;
}

bool setParameter(std::string& text, const std::string& section, const std::string& key, const std::string& value) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  int header = -1, found = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name = sectionOf(lines[i]);
    if (!name.empty()) {
      // The next header ends the section, so the same key in a later section is left alone.
      if (header >= 0) break;
      if (name == section) header = int(i);
      continue;
    }
    // The last of several equal keys is taken, as in Parameters::find, which searches a section
    // backwards.
    if (header >= 0 && keyOf(lines[i]) == key) found = int(i);
  }
  if (header < 0) return false;
  if (found >= 0) {
    lines[found] = withValue(lines[found], key, value);
  } else {
    lines.insert(lines.begin() + header + 1, key + " " + value);
  }
  text.clear();
  for (const std::string& line : lines) text += line + "\n";
  return true;
}

}  // namespace motiongen
