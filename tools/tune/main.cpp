// velmark-tune: searches the parameters of the per-cycle walk ("walk"), or the
// generator's parameters of one action-file motion, on the real server through
// the motion lab.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/tune/Tuner.h"
#include "tools/tune/WalkTuner.h"

namespace {

// The defaults in brackets are only text. readOptions sets none of them, so a default changed in
// TuneOptions has to be changed here too.
const char* const kUsage =
    "usage: velmark-tune MOTION [options] [-- lab options]\n"
    "MOTION \"walk\" tunes the per-cycle walk (velmark-tune walk --help); the others,\n"
    "\"walkfiles\" for the action-file walk, search the generator's parameters:\n"
    "  --parameters FILE  the generator's parameter file (tools/motiongen/motions.txt)\n"
    "  --lab PROGRAM      the motion lab (build/velmark-lab)\n"
    "  --checker PROGRAM  the motion checks (build/tests/motion_files_tests)\n"
    "  --evaluations N    candidates to measure (60); 0 measures the parameters as they are\n"
    "  --repeats N        repetitions of every trial per candidate (4)\n"
    "  --confirm N        repetitions when the start and the best are measured again (10)\n"
    "  --jobs N           servers the lab runs in parallel (4)\n"
    "  --sets N           parameter sets per candidate, the others moved by up to --spread (1)\n"
    "  --spread F         share of each parameter's range the other sets move it by (0.02)\n"
    "  --around F         search locally from the parameters as they are, each within F of its range (0: off)\n"
    "  --work FOLDER      where candidate files go (a new folder under /tmp)\n"
    "  --write            write the best parameters into the parameter file when they beat the start\n";

// Accepts a decimal number from `low` to 100000 that fills the whole text: "60" gives 60, "60x" is
// refused because parsing stops at the x. `value` is left alone on failure.
bool wholeNumber(const std::string& text, int low, int& value) {
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  // An empty text parses as 0 with `end` on the terminator, so it needs its own test. A number too
  // big for long comes back as the largest long and fails the upper limit, which also keeps the
  // cast to int exact.
  if (text.empty() || *end != '\0' || v < low || v > 100000) return false;
  value = int(v);
  return true;
}

bool share(const std::string& text, double& value) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // Written as a negated range so that "nan", which strtod accepts, is refused too: every
  // comparison with it is false.
  if (text.empty() || *end != '\0' || !(v >= 0 && v <= 1)) return false;
  value = v;
  return true;
}

// Takes the motion from the first argument, then options with their values. On false, the options
// before the bad one are already stored in `o`.
bool readOptions(const std::vector<std::string>& args, std::string& motion, tune::TuneOptions& o) {
  if (args.empty() || args[0].compare(0, 2, "--") == 0) return false;
  motion = args[0];
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--") {
      o.labArguments.assign(args.begin() + i + 1, args.end());
      return true;
    }
    // Tested before the value is fetched, because this option takes none and may stand last.
    if (a == "--write") {
      o.write = true;
      continue;
    }
    if (i + 1 >= args.size()) return false;
    // The next word is the value whatever it looks like, so "--lab --" names a program "--" and
    // does not end the options.
    const std::string& v = args[++i];
    if (a == "--parameters") o.parameterFile = v;
    else if (a == "--lab") o.lab = v;
    else if (a == "--checker") o.checker = v;
    else if (a == "--work") o.workDirectory = v;
    else if (a == "--evaluations") { if (!wholeNumber(v, 0, o.evaluations)) return false; }
    else if (a == "--repeats") { if (!wholeNumber(v, 1, o.repeats)) return false; }
    else if (a == "--confirm") { if (!wholeNumber(v, 1, o.confirmRepeats)) return false; }
    else if (a == "--jobs") { if (!wholeNumber(v, 1, o.jobs)) return false; }
    else if (a == "--sets") { if (!wholeNumber(v, 1, o.sets)) return false; }
    else if (a == "--spread") { if (!share(v, o.spread)) return false; }
    else if (a == "--around") { if (!share(v, o.around)) return false; }
    else return false;
  }
  return true;
}

// A work folder for the candidates when none is named.
bool makeWorkDirectory(std::string& folder) {
  // A named folder is taken as it is, neither created nor checked here.
  if (!folder.empty()) return true;
  // mkdtemp writes the final name over the X's, so this must be a writable array and not a pointer
  // to a literal.
  char pattern[] = "/tmp/velmark-tune-XXXXXX";
  if (!mkdtemp(pattern)) {
    std::perror("velmark-tune: mkdtemp");
    return false;
  }
  folder = pattern;
  return true;
}

// The lab runs inside the candidate folders, so it is named by its full path.
bool fullPath(std::string& program) {
  // Looks from the current folder, not along PATH. Given a null buffer, realpath allocates the
  // result, hence the free below.
  char* full = realpath(program.c_str(), nullptr);
  if (!full) {
    std::fprintf(stderr, "velmark-tune: %s not found; build it first\n", program.c_str());
    return false;
  }
  program = full;
  std::free(full);
  return true;
}

// Takes the words after "walk" and returns the exit status: 0 for success or help, 2 for a bad
// command line, 1 when the setup or the search fails.
int tuneWalk(const std::vector<std::string>& args) {
  tune::WalkTuneOptions options;
  std::string error;
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::fputs(tune::kWalkTuneUsage, stdout);
    return 0;
  }
  if (!tune::readWalkTuneOptions(args, options, error)) {
    std::fprintf(stderr, "velmark-tune: %s\n%s", error.c_str(), tune::kWalkTuneUsage);
    return 2;
  }
  // The folder comes last, so a missing lab leaves no empty one behind in /tmp.
  if (!fullPath(options.lab) || !makeWorkDirectory(options.workDirectory)) return 1;
  if (tune::WalkTuner(options).run(error)) return 0;
  std::fprintf(stderr, "velmark-tune: %s\n", error.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Branches off before readOptions, since the walk has its own options and parser.
  if (argc > 1 && std::string(argv[1]) == "walk") return tuneWalk(std::vector<std::string>(argv + 2, argv + argc));
  std::string motion;
  tune::TuneOptions options;
  if (!readOptions(std::vector<std::string>(argv + 1, argv + argc), motion, options)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const tune::MotionSearch* search = tune::findSearch(motion);
  if (!search) {
    // "walk" is spelled out because it never reaches this lookup.
    std::fprintf(stderr, "velmark-tune: no search for %s; there are: walk", motion.c_str());
    for (const auto& s : tune::motionSearches()) std::fprintf(stderr, " %s", s.motion.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // Both programs must exist even with --evaluations 0.
  if (!fullPath(options.lab) || !fullPath(options.checker) || !makeWorkDirectory(options.workDirectory)) return 1;
  std::string error;
  if (tune::Tuner(*search, options).run(error)) return 0;
  std::fprintf(stderr, "velmark-tune: %s\n", error.c_str());
  return 1;
}
