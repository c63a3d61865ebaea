/*
 * Takes the team name from the environment: unset gives the default, and a set value must pass
 * valid(), the check also open to other callers. A refusal writes only the error and leaves the
 * caller's name untouched.
 */
#include "body/TeamName.h"

#include <cstdlib>

namespace TeamName {

const char* const kDefault = "Karvenlo";

namespace {

const size_t kLongest = 20;

}  // namespace

bool valid(const std::string& name) {
  if (name.empty() || name.size() > kLongest) return false;
  for (char c : name) {
    // The name goes into S-expressions as one token: nothing that could end it.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                 c == '-';
    if (!plain) return false;
  }
  return true;
}

bool fromEnvironment(std::string& name, std::string& error) {
  const char* chosen = std::getenv("VELMARK_TEAM");
  // An empty setting is not null, so it goes on to valid() and is refused.
  if (chosen == nullptr) {
    name = kDefault;
    return true;
  }
  if (!valid(chosen)) {
    error = "velmark: VELMARK_TEAM must be 1 to 20 letters, digits, '_' or '-'";
    return false;
  }
  name = chosen;
  return true;
}

}  // namespace TeamName
