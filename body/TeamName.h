#ifndef VELMARK_BODY_TEAMNAME_H
#define VELMARK_BODY_TEAMNAME_H

#include <string>

/// The name the player registers its team with and tells teammates from
/// opponents by, taken from the environment so the command line stays the same.
namespace TeamName {

/// The name used when VELMARK_TEAM is not set.
extern const char* const kDefault;

/// Whether `name` has 1 to 20 characters, each a letter, a digit, '_' or '-'.
bool valid(const std::string& name);
/// VELMARK_TEAM, or kDefault when it is not set; false with a one-line
/// `error` when it is set to a name that is not valid.
bool fromEnvironment(std::string& name, std::string& error);

}  // namespace TeamName

#endif
