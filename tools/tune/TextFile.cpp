/*
 * Moves whole files into and out of strings.
 */
#include "tools/tune/TextFile.h"

#include <fstream>
#include <sstream>

namespace tune {

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  text = s.str();
  return bool(in);
}

bool writeFile(const std::string& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  // Closing flushes the buffer, so a failed flush still shows in the result.
  out.close();
  return bool(out);
}

}  // namespace tune
