/*
 * Moves a walk's tuned settings between three forms: the lines of a text file, a vector of real
 * values, and a vector scaled to [0, 1]. The position of a key in walkKeys() is its index in both
 * vectors, so the table's order ties all the functions together. Reading needs every key to be
 * present, while writing replaces only the lines of tuned keys and carries the rest of the text
 * over.
 */
#include "tools/tune/WalkCandidate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tune {

// Reordering entries changes the meaning of vectors already built. Each low must stay below its
// high, since scaling divides by the difference.
const std::vector<WalkKey>& walkKeys() {
  // Around the hand-set walk, wide where the lab showed room; the start's
  // time and the file's own limits stay as they are.
  static const std::vector<WalkKey> keys = {
      {"stepSeconds", 0.12, 0.3},      {"sprintStepSeconds", 0.1, 0.2}, {"doubleSupport", 0, 0.3},
      {"torsoHeight", 0.28, 0.36},     {"torsoForward", -0.03, 0.03},  {"torsoLean", -0.1, 0.3},
      {"footWidth", 0.045, 0.08},      {"stepHeight", 0.015, 0.07},     {"sway", 0, 0.04},
      {"pendulumHeight", 0.15, 0.4},   {"maxStepForward", 0.05, 0.2},  {"maxStepBackward", 0.04, 0.16},
      {"maxStepSide", 0.05, 0.25},     {"maxStepTurn", 0.4, 1.6},      {"forwardRate", 0.5, 4},
      {"sideRate", 0.3, 3},            {"turnRate", 2, 20},             {"gyroPitch", -0.3, 0.3},
      {"gyroRoll", -0.3, 0.3},         {"captureGain", 0, 1},          {"landingForce", 0, 30},
      {"earliestLanding", 0.5, 1},     {"armSwing", 0, 3},              {"controllerGain", 0.4, 1},
  };
  return keys;
}

// A stepSeconds of 0.21 becomes (0.21 - 0.12) / 0.18 = 0.5. A value outside its range is clamped,
// so 0.4 becomes 1 and walkValues() turns it back into 0.3.
std::vector<double> scaledWalkValues(const std::vector<double>& values) {
  std::vector<double> scaled;
  for (size_t i = 0; i < values.size() && i < walkKeys().size(); ++i) {
    const WalkKey& k = walkKeys()[i];
    scaled.push_back(std::clamp((values[i] - k.low) / (k.high - k.low), 0.0, 1.0));
  }
  return scaled;
}

std::vector<double> walkValues(const std::vector<double>& scaled) {
  std::vector<double> values;
  for (size_t i = 0; i < scaled.size() && i < walkKeys().size(); ++i) {
    const WalkKey& k = walkKeys()[i];
    values.push_back(k.low + std::clamp(scaled[i], 0.0, 1.0) * (k.high - k.low));
  }
  return values;
}

namespace {

// The key a line sets, or "" for a blank or comment line.
std::string keyOf(const std::string& line) {
  std::istringstream words(line.substr(0, line.find('#')));
  std::string key;
  words >> key;
  return key;
}

// Gives -1 for a key that is not tuned and for the empty key of a blank line.
int keyIndex(const std::string& key) {
  for (size_t i = 0; i < walkKeys().size(); ++i)
    if (key == walkKeys()[i].key) return int(i);
  return -1;
}

// Six significant digits, as the file's reader reads them back.
std::string valueText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

bool readWalkValues(const std::string& text, std::vector<double>& values, std::string& problem) {
  values.assign(walkKeys().size(), 0);
  std::vector<bool> seen(walkKeys().size());
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const int i = keyIndex(keyOf(line));
    if (i < 0) continue;
    std::istringstream words(line.substr(0, line.find('#')));
    std::string key, value;
    words >> key >> value;
    char* end = nullptr;
    values[i] = std::strtod(value.c_str(), &end);
    // strtod stops at the first character it cannot use, so "0.2x" leaves `end` at the x and is
    // refused.
    if (value.empty() || *end != '\0') {
      problem = "the walk file's \"" + key + "\" is no number";
      return false;
    }
    // When a key appears twice, the later line's value stays.
    seen[i] = true;
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i]) continue;
    problem = std::string("the walk file has no \"") + walkKeys()[i].key + "\"";
    return false;
  }
  return true;
}

// `text` is replaced only on success; a failure leaves it as it was.
bool writeWalkValues(const std::vector<double>& values, std::string& text, std::string& problem) {
  std::vector<bool> written(walkKeys().size());
  std::istringstream lines(text);
  std::string out;
  for (std::string line; std::getline(lines, line);) {
    const int i = keyIndex(keyOf(line));
    if (i >= 0 && size_t(i) < values.size()) {
      const size_t comment = line.find('#');
      // With 0.25, "stepSeconds 0.2 # pace" becomes "stepSeconds 0.25  # pace".
      line = std::string(walkKeys()[i].key) + " " + valueText(values[i]) +
             (comment == std::string::npos ? "" : "  " + line.substr(comment));
      written[i] = true;
    }
    // getline drops the line end, so the last line gains one even if it had none.
    out += line + "\n";
  }
  for (size_t i = 0; i < values.size() && i < written.size(); ++i) {
    if (written[i]) continue;
    problem = std::string("the walk file has no \"") + walkKeys()[i].key + "\"";
    return false;
  }
  text = out;
  return true;
}

}  // namespace tune
