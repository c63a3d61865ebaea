#ifndef VELMARK_MOTIONGEN_PARAMETERTEXT_H
#define VELMARK_MOTIONGEN_PARAMETERTEXT_H

#include <string>

namespace motiongen {

// The parameter file's text with `key` of `section` set to `value`: the
// section's own line for the key keeps its comment and place; without one,
// the key goes right after the section's name line. False when the section
// does not exist.
bool setParameter(std::string& text, const std::string& section, const std::string& key, const std::string& value);

// A number as the parameter file holds it: at most six significant digits.
std::string parameterValue(double v);

}  // namespace motiongen

#endif
