/*
 * Turns a text file of keys and values into a WalkParameters, all or nothing. A table ties each
 * key to its field and its allowed range; a line's key is looked up there, its value checked and
 * then stored through the row's member pointer. Flags indexed like the table catch repeated keys
 * and, after the last line, missing ones. The first fault ends the reading with a message.
 */
#include "walk/WalkParameters.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// The member pointer lets one loop fill any field, so a new parameter needs a row here and no new
// parsing code.
struct ParameterRow {
  const char* key;
  double WalkParameters::*field;
  double least, most;
};

// Ranges wide enough for any tuning, narrow enough that no value in them asks
// the legs for what they cannot do or the planner for a division by zero.
const ParameterRow kRows[] = {
    {"stepSeconds", &WalkParameters::stepSeconds, 0.1, 1.0},
    {"sprintStepSeconds", &WalkParameters::sprintStepSeconds, 0.1, 1.0},
    {"doubleSupport", &WalkParameters::doubleSupport, 0.0, 0.5},
    {"torsoHeight", &WalkParameters::torsoHeight, 0.25, 0.37},
    {"torsoForward", &WalkParameters::torsoForward, -0.05, 0.05},
    {"torsoLean", &WalkParameters::torsoLean, -0.3, 0.5},
    {"standHeight", &WalkParameters::standHeight, 0.25, 0.37},
    {"standLean", &WalkParameters::standLean, -0.3, 0.5},
    {"footWidth", &WalkParameters::footWidth, 0.045, 0.12},
    {"stepHeight", &WalkParameters::stepHeight, 0.0, 0.08},
    {"sway", &WalkParameters::sway, 0.0, 0.06},
    {"pendulumHeight", &WalkParameters::pendulumHeight, 0.15, 0.5},
    {"maxStepForward", &WalkParameters::maxStepForward, 0.0, 0.25},
    {"maxStepBackward", &WalkParameters::maxStepBackward, 0.0, 0.2},
    {"maxStepSide", &WalkParameters::maxStepSide, 0.0, 0.25},
    {"maxStepTurn", &WalkParameters::maxStepTurn, 0.0, 1.6},
    {"forwardRate", &WalkParameters::forwardRate, 0.05, 20.0},
    {"sideRate", &WalkParameters::sideRate, 0.05, 20.0},
    {"turnRate", &WalkParameters::turnRate, 0.05, 50.0},
    {"gyroPitch", &WalkParameters::gyroPitch, -1.0, 1.0},
    {"gyroRoll", &WalkParameters::gyroRoll, -1.0, 1.0},
    {"captureGain", &WalkParameters::captureGain, 0.0, 2.0},
    {"landingForce", &WalkParameters::landingForce, 0.0, 50.0},
    {"earliestLanding", &WalkParameters::earliestLanding, 0.5, 1.0},
    {"armSwing", &WalkParameters::armSwing, 0.0, 5.0},
    {"startSeconds", &WalkParameters::startSeconds, 0.1, 2.0},
    {"controllerGain", &WalkParameters::controllerGain, 0.1, 1.0},
};
const int kRowCount = sizeof kRows / sizeof kRows[0];

int rowOf(const std::string& key) {
  for (int k = 0; k < kRowCount; ++k) {
    if (key == kRows[k].key) return k;
  }
  return -1;
}

// A whole word that is a finite number.
bool finiteNumber(const std::string& word, double& value) {
  // On an empty word strtod stops at the terminator at once, which the test below would take for a
  // valid 0.
  if (word.empty()) return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  // In "0.01m" `end` stops at the m, so the word is refused. strtod also reads "nan" and "inf",
  // and turns an overflow into infinity, hence isfinite.
  return *end == '\0' && std::isfinite(value);
}

std::string rangeText(const ParameterRow& row) {
  std::ostringstream text;
  text << row.least << " to " << row.most;
  return text.str();
}

}  // namespace

bool WalkParameters::read(const std::string& path, WalkParameters& out, std::string& error) {
  std::ifstream file(path);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  // Filled in place of `out`, so a fault halfway leaves the caller's values as they were.
  WalkParameters read{};
  bool given[kRowCount] = {};
  std::string line;
  for (int number = 1; std::getline(file, line); ++number) {
    const std::string where = path + ":" + std::to_string(number) + ": ";
    // Without a '#', find gives npos and substr keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string key, value, extra;
    // Blank and comment lines are skipped but still counted, so the number matches the one an
    // editor shows.
    if (!(words >> key)) continue;
    const int row = rowOf(key);
    if (row < 0) {
      error = where + "unknown key \"" + key + "\"";
      return false;
    }
    if (given[row]) {
      error = where + "\"" + key + "\" given twice";
      return false;
    }
    double parsed = 0;
    // The order matters: the value is read first, then a second word must fail to follow, and only
    // then is the value parsed.
    if (!(words >> value) || (words >> extra) || !finiteNumber(value, parsed)) {
      error = where + "\"" + key + "\" needs one finite number";
      return false;
    }
    // Both ends of the range are allowed. NaN would pass this test, as its comparisons are false,
    // so it has to be refused before.
    if (parsed < kRows[row].least || parsed > kRows[row].most) {
      error = where + "\"" + key + "\" " + value + " is outside " + rangeText(kRows[row]);
      return false;
    }
    read.*kRows[row].field = parsed;
    given[row] = true;
  }
  // A folder can open like a file on Linux and fail only when read; without this test it would be
  // reported as a missing key.
  if (file.bad()) {
    error = path + ": cannot be read";
    return false;
  }
  for (int k = 0; k < kRowCount; ++k) {
    if (given[k]) continue;
    error = path + ": \"" + kRows[k].key + "\" is missing";
    return false;
  }
  out = read;
  return true;
}
