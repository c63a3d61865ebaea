#ifndef VELMARK_TUNE_WALKTUNEOPTIONS_H
#define VELMARK_TUNE_WALKTUNEOPTIONS_H

#include <string>
#include <vector>

namespace tune {

struct WalkTuneOptions {
  std::string parameterFile = "motions/walk.txt";
  std::string motionsDir = "motions";  // copied for every candidate, its walk.txt replaced
  std::string lab = "build/velmark-lab";
  std::string workDirectory;           // a new folder under /tmp when empty
  int generations = 10;                // 0: measure the parameters as they are
  int minutes = 0;                     // above 0: no generation starts after so many minutes of search
  int population = 12;                 // candidates a generation
  int repeats = 2;                     // runs of every trial per candidate, from the starts in turn
  int confirmRepeats = 20;             // runs of every trial when the start and the best are measured again
  int jobs = 4;                        // lab servers at once
  double sigma = 0.03;                 // the first spread, as a share of every key's bounds
  unsigned seed = 14;
  bool write = false;                  // write the best into parameterFile when it beats the start
  std::vector<std::string> labArguments;  // passed to the lab before the trial names
};

extern const char* const kWalkTuneUsage;

// The options after "velmark-tune walk"; false with `error` naming the first
// option that is unknown, lacks its value or has one out of range.
bool readWalkTuneOptions(const std::vector<std::string>& args, WalkTuneOptions& options, std::string& error);

}  // namespace tune

#endif
