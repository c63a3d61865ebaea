#ifndef VELMARK_MOTIONGEN_PARAMETERS_H
#define VELMARK_MOTIONGEN_PARAMETERS_H

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace motiongen {

// The parameter file: "[section]" lines open a section, every other line is
// "key value..." (the value is the rest of the line); '#' starts a comment.
// A key missing from a section is looked up in the section named by its
// "inherit" key, then in "gait", then in "stance".
class Parameters {
 public:
  // Reads the file; false with `error` set when it cannot be read or a line is malformed.
  bool load(const std::string& path, std::string& error);
  bool parse(const std::string& text, std::string& error);

  bool hasSection(const std::string& section) const;
  bool has(const std::string& section, const std::string& key) const;

  // The number under `key`; records a problem and returns 0 when it is missing or not a number.
  double number(const std::string& section, const std::string& key) const;
  double number(const std::string& section, const std::string& key, double fallback) const;
  std::string text(const std::string& section, const std::string& key) const;

  // Every (key, value) of a section itself, in file order.
  const std::vector<std::pair<std::string, std::string>>& entries(const std::string& section) const;

  // Problems met while looking values up, one line each.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  const std::string* find(const std::string& section, const std::string& key) const;

  std::map<std::string, std::vector<std::pair<std::string, std::string>>> sections_;
  mutable std::vector<std::string> problems_;
};

}  // namespace motiongen

#endif
