// velmark-page: writes the page that plays a replay file, to open from disk.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "viewer/GameRecorder.h"
#include "viewer/ReplayReader.h"
#include "viewer/ViewerPage.h"

namespace {

const char* const kUsage =
    "usage: velmark-page REPLAY [PAGE]\n"
    "Writes the page that plays the replay REPLAY (as velmark-game and velmark-field\n"
    "record them) to PAGE, by default REPLAY with the extension .html, and prints its path.\n";

}  // namespace

int main(int argc, char** argv) {
  // No options exist, so a first argument that starts with "-", even a request for help, gets the
  // usage and status 2.
  if (argc < 2 || argc > 3 || std::string(argv[1]).compare(0, 1, "-") == 0) {
    std::cerr << kUsage;
    return 2;
  }
  std::string path = argv[1];
  std::string page = argc == 3 ? argv[2] : GameRecorder::pagePath(path);
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows here. An empty file sets the fail bit on `text` instead, so it goes on to
  // the reader as empty text.
  if (!in) {
    std::cerr << "velmark-page: cannot read " << path << "\n";
    return 1;
  }
  Replay replay;
  std::string error;
  // The parsed replay serves only as a check: the page gets the text as read, and a refused replay
  // leaves PAGE untouched.
  if (!ReplayReader::read(text.str(), replay, error)) {
    std::cerr << "velmark-page: " << path << ": " << error << "\n";
    return 1;
  }
  if (!ViewerPage::save(page, text.str())) {
    std::cerr << "velmark-page: cannot write " << page << "\n";
    return 1;
  }
  std::cout << page << "\n";
  return 0;
}
