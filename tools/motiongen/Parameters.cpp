/*
 * Parses the parameter text into ordered key and value lists per section and answers lookups from
 * them. load passes the file's text to parse, which adds to sections_ without clearing it; number,
 * has and text share find. Failed lookups by number and text are collected in problems_ rather
 * than reported at once, so a caller can read its values first and then check problems().
 */
#include "tools/motiongen/Parameters.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace motiongen {

namespace {

std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// entries returns a reference, so an unknown section needs an empty list that outlives the call.
const std::vector<std::pair<std::string, std::string>> kNoEntries;

}  // namespace

bool Parameters::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return parse(text.str(), error);
}

bool Parameters::parse(const std::string& text, std::string& error) {
  std::istringstream in(text);
  std::string line, section;
  for (int number = 1; std::getline(in, line); ++number) {
    line = trim(line.substr(0, line.find('#')));
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') {
        error = "line " + std::to_string(number) + ": unclosed section name";
        return false;
      }
      section = trim(line.substr(1, line.size() - 2));
      // Creates the section even if no key follows, so hasSection finds it; a repeated name adds
      // to the earlier entries.
      sections_[section];
      continue;
    }
    // The line is already trimmed, so a blank in it means that a non-empty value follows.
    size_t space = line.find_first_of(" \t");
    if (section.empty() || space == std::string::npos) {
      error = "line " + std::to_string(number) + ": expected 'key value' inside a section";
      return false;
    }
    sections_[section].emplace_back(line.substr(0, space), trim(line.substr(space)));
  }
  return true;
}

bool Parameters::hasSection(const std::string& section) const { return sections_.count(section) > 0; }

const std::string* Parameters::find(const std::string& section, const std::string& key) const {
  std::string current = section;
  // The limit of eight sections ends the search when inherit keys form a loop.
  for (int depth = 0; depth < 8 && !current.empty(); ++depth) {
    auto s = sections_.find(current);
    if (s == sections_.end()) break;
    const std::string* parent = nullptr;
    // Backwards, so the last of several equal keys wins; the whole section is searched before its
    // parent is.
    for (auto it = s->second.rbegin(); it != s->second.rend(); ++it) {
      if (it->first == key) return &it->second;
      if (it->first == "inherit" && !parent) parent = &it->second;
    }
    current = parent ? *parent : "";
  }
  for (const char* common : {"gait", "stance"}) {
    auto s = sections_.find(common);
    if (s == sections_.end()) continue;
    for (auto it = s->second.rbegin(); it != s->second.rend(); ++it)
      if (it->first == key) return &it->second;
  }
  return nullptr;
}

bool Parameters::has(const std::string& section, const std::string& key) const {
  return find(section, key) != nullptr;
}

double Parameters::number(const std::string& section, const std::string& key) const {
  const std::string* v = find(section, key);
  if (!v) {
    problems_.push_back("[" + section + "] has no " + key);
    return 0;
  }
  char* end = nullptr;
  double d = std::strtod(v->c_str(), &end);
  // Rejects text without a leading number as well as leftovers such as the unit in "12 cm".
  if (end == v->c_str() || *end != '\0') {
    problems_.push_back("[" + section + "] " + key + " is not a number: " + *v);
    return 0;
  }
  return d;
}

// The fallback covers a missing key only; a malformed value still records a problem and gives 0.
double Parameters::number(const std::string& section, const std::string& key, double fallback) const {
  return has(section, key) ? number(section, key) : fallback;
}

std::string Parameters::text(const std::string& section, const std::string& key) const {
  const std::string* v = find(section, key);
  if (!v) problems_.push_back("[" + section + "] has no " + key);
  return v ? *v : "";
}

const std::vector<std::pair<std::string, std::string>>& Parameters::entries(const std::string& section) const {
  auto s = sections_.find(section);
  return s == sections_.end() ? kNoEntries : s->second;
}

}  // namespace motiongen
