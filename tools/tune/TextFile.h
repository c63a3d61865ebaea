#ifndef VELMARK_TOOLS_TUNE_TEXTFILE_H
#define VELMARK_TOOLS_TUNE_TEXTFILE_H

#include <string>

namespace tune {

/// Reads the whole file at `path` into `text`; false when it cannot be read.
bool readFile(const std::string& path, std::string& text);

/// Replaces the file at `path` with `text`; false when it could not be written
/// to the end.
bool writeFile(const std::string& path, const std::string& text);

}  // namespace tune

#endif
