#ifndef VELMARK_TUNE_WALKCANDIDATE_H
#define VELMARK_TUNE_WALKCANDIDATE_H

#include <string>
#include <vector>

namespace tune {

// A key of the walk's parameter file the search moves, within bounds that
// lie inside the range the walk accepts for it.
struct WalkKey {
  const char* key;
  double low, high;
};

const std::vector<WalkKey>& walkKeys();

// Each key's value scaled to [0, 1] between its bounds (clamped), and back.
std::vector<double> scaledWalkValues(const std::vector<double>& values);
std::vector<double> walkValues(const std::vector<double>& scaled);

// The values of the searched keys in the walk file's `text`; false with
// `problem` naming the first key it lacks or cannot read.
bool readWalkValues(const std::string& text, std::vector<double>& values, std::string& problem);

// The walk file's `text` with every searched key's value replaced by
// `values` (in the order of walkKeys()); lines, comments and the keys the
// search leaves alone stay as they are. False with `problem` set when the
// text lacks a searched key.
bool writeWalkValues(const std::vector<double>& values, std::string& text, std::string& problem);

}  // namespace tune

#endif
