/*
 * Turns the words after the subcommand into a WalkTuneOptions. readWalkTuneOptions goes through
 * them in order, deals with `--write` and `--` itself and hands any other word, with the one after
 * it, to readValue, which picks the field and its range. Fields no option names keep what the
 * caller's struct held, so the defaults in the header apply. On a refusal the fields read so far
 * stay changed, so the struct is of use only after true.
 */
#include "tools/tune/WalkTuneOptions.h"

#include <cstdlib>

namespace tune {

// The figures in brackets repeat the defaults of WalkTuneOptions, and "5 or more" the range in
// readValue; change them together.
const char* const kWalkTuneUsage =
    "usage: velmark-tune walk [options] [-- lab options]\n"
    "Searches the per-cycle walk's parameters with CMA-ES on the real server, through the\n"
    "motion lab's walk-engine trials.\n"
    "  --parameters FILE  the walk's parameter file (motions/walk.txt)\n"
    "  --motions DIR      the motion folder every candidate's copy starts from (motions)\n"
    "  --lab PROGRAM      the motion lab (build/velmark-lab)\n"
    "  --generations N    generations to search (10); 0 measures the parameters as they are\n"
    "  --minutes N        start no generation after N minutes of search (0: no limit)\n"
    "  --population N     candidates a generation, 5 or more (12)\n"
    "  --repeats N        runs of every trial per candidate, the starts taken in turn (2)\n"
    "  --confirm N        runs of every trial when the start and the best are measured again (20)\n"
    "  --jobs N           lab servers at once (4)\n"
    "  --sigma F          the first spread, as a share of every parameter's bounds (0.03)\n"
    "  --seed N           the search's seed (14)\n"
    "  --work FOLDER      where candidates and the log go (a new folder under /tmp)\n"
    "  --write            write the best parameters into the parameter file when they beat the start\n";

namespace {

// strtol stops at the first character it cannot use, so "2x" leaves `end` at the x and is refused.
// Empty text would pass that check as 0, hence its own test. `value` is untouched on failure.
bool wholeNumber(const std::string& text, long low, long high, long& value) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || v < low || v > high) return false;
  value = v;
  return true;
}

bool wholeOption(const std::string& text, long low, long high, int& value) {
  long v = 0;
  if (!wholeNumber(text, low, high, v)) return false;
  value = int(v);
  return true;
}

// Text options and the seed fall through to the last return, which refuses an empty value; by then
// the field already holds it.
bool readValue(const std::string& option, const std::string& text, WalkTuneOptions& o) {
  long seed = 0;
  if (option == "--parameters") o.parameterFile = text;
  else if (option == "--motions") o.motionsDir = text;
  else if (option == "--lab") o.lab = text;
  else if (option == "--work") o.workDirectory = text;
  else if (option == "--generations") return wholeOption(text, 0, 10000, o.generations);
  else if (option == "--minutes") return wholeOption(text, 0, 100000, o.minutes);
  else if (option == "--population") return wholeOption(text, 5, 1000, o.population);
  else if (option == "--repeats") return wholeOption(text, 1, 1000, o.repeats);
  else if (option == "--confirm") return wholeOption(text, 1, 1000, o.confirmRepeats);
  else if (option == "--jobs") return wholeOption(text, 1, 64, o.jobs);
  else if (option == "--seed") {
    if (!wholeNumber(text, 0, 4294967295L, seed)) return false;
    o.seed = unsigned(seed);
  } else if (option == "--sigma") {
    // "nan" parses, but fails both comparisons and so is refused.
    char* end = nullptr;
    o.sigma = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && o.sigma > 0 && o.sigma <= 1;
  } else {
    return false;
  }
  return !text.empty();
}

}  // namespace

bool readWalkTuneOptions(const std::vector<std::string>& args, WalkTuneOptions& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      o.labArguments.assign(args.begin() + i + 1, args.end());
      return true;
    }
    // Tested before the check for a following value, as it takes none and may stand last.
    if (a == "--write") {
      o.write = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a.compare(0, 2, "--") == 0 ? a + " needs a value" : "unknown argument " + a;
      return false;
    }
    if (!readValue(a, args[i + 1], o)) {
      error = "bad option " + a + " " + args[i + 1];
      return false;
    }
    // Steps over the value, so even a value of "--" or "--write" is not read as an option.
    ++i;
  }
  return true;
}

}  // namespace tune
