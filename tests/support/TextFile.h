#ifndef VELMARK_TESTS_SUPPORT_TEXTFILE_H
#define VELMARK_TESTS_SUPPORT_TEXTFILE_H

#include <fstream>
#include <sstream>
#include <string>

/// The whole text of the file at `path`; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

#endif
