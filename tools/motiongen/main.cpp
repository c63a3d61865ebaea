// motiongen: writes the player's motion files from named parameters.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/motiongen/MotionBook.h"

namespace {

const char* const kUsage =
    "usage: motiongen PARAMETERS --write FOLDER    write every motion file into FOLDER\n"
    "       motiongen PARAMETERS --compare FOLDER  fail when FOLDER differs from what would be written\n";

// Loads the parameters, then builds every file in memory, so nothing has been written when either
// step fails. A load failure gives one message, a failed build a list; both go to standard error.
bool generate(const std::string& parameterFile, std::vector<motiongen::GeneratedFile>& files) {
  motiongen::Parameters parameters;
  std::string error;
  if (!parameters.load(parameterFile, error)) {
    std::fprintf(stderr, "motiongen: %s\n", error.c_str());
    return false;
  }
  std::vector<std::string> errors;
  if (motiongen::MotionBook(parameters).build(files, errors)) return true;
  for (const std::string& e : errors) std::fprintf(stderr, "motiongen: %s\n", e.c_str());
  return false;
}

// Stops at the first file that fails; the files before it stay written. The folder has to exist,
// as opening a stream does not create one.
int write(const std::vector<motiongen::GeneratedFile>& files, const std::string& folder) {
  for (const auto& f : files) {
    std::ofstream out(folder + "/" + f.name);
    out << f.text;
    if (!out) {
      std::fprintf(stderr, "motiongen: cannot write %s/%s\n", folder.c_str(), f.name.c_str());
      return 1;
    }
  }
  std::printf("motiongen: wrote %zu files into %s\n", files.size(), folder.c_str());
  return 0;
}

// Goes through all files before returning, so one run lists every difference. The generated names
// alone are looked up: other files in the folder play no part.
int compare(const std::vector<motiongen::GeneratedFile>& files, const std::string& folder) {
  int differing = 0;
  for (const auto& f : files) {
    std::ifstream in(folder + "/" + f.name);
    std::stringstream text;
    text << in.rdbuf();
    // The stream is tested too, because a missing file also reads as empty text and would match an
    // empty generated one.
    if (in && text.str() == f.text) continue;
    std::fprintf(stderr, "motiongen: %s/%s %s\n", folder.c_str(), f.name.c_str(),
                 in ? "differs from what the generator writes" : "is missing");
    ++differing;
  }
  if (differing)
    std::fprintf(stderr, "motiongen: regenerate with: motiongen tools/motiongen/motions.txt --write motions\n");
  return differing ? 1 : 0;
}

}  // namespace

// Exit status 0 is success, 1 a failed generation, write or comparison, and 2 wrong usage.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 3 || (args[1] != "--write" && args[1] != "--compare")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<motiongen::GeneratedFile> files;
  if (!generate(args[0], files)) return 1;
  return args[1] == "--write" ? write(files, args[2]) : compare(files, args[2]);
}
