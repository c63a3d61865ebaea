#include "tools/tune/Tuner.h"

#include <nlopt.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>

#include "tools/motiongen/MotionBook.h"
#include "tools/motiongen/ParameterText.h"
#include "tools/motiongen/Parameters.h"
#include "tools/tune/TextFile.h"

namespace tune {

namespace {

// A candidate the generator or the checks refuse scores below any measured one.
const double kRefused = -10;

// The robot starts every trial from these places in turn (field metres and
// degrees), so a motion is scored on several starts, not one lucky one.
const char* const kStarts[] = {"-6,-2,0", "-6,2,30", "-3,-4,90", "-2,3,-60"};

const unsigned long kSeed = 14;

// Addresses of the lab's servers.
const char* const kServerBlock = "127.0.3";

// The Tuner arrives as the void pointer run registered. The gradient is ignored because both
// algorithms run can choose work without derivatives.
double objective(unsigned n, const double* x, double* /*gradient*/, void* tuner) {
  return static_cast<Tuner*>(tuner)->evaluate(std::vector<double>(x, x + n));
}

// The first problem the checks name: the first quoted text after "Actual:".
std::string firstProblem(const std::string& checks) {
  size_t actual = checks.find("Actual: { \"");
  if (actual == std::string::npos) return "see their output";
  // The searched text is 11 characters long, so from lands just past the opening quote; without a
  // closing quote the rest of the output is taken.
  size_t from = actual + 11, to = checks.find('"', from);
  return checks.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Every scaled parameter within `around` of its start, and within [0, 1].
void setBox(nlopt_opt opt, const std::vector<double>& start, double around) {
  std::vector<double> lower, upper;
  for (double x : start) {
    lower.push_back(std::max(0.0, x - around));
    upper.push_back(std::min(1.0, x + around));
  }
  nlopt_set_lower_bounds(opt, lower.data());
  nlopt_set_upper_bounds(opt, upper.data());
}

}  // namespace

// Scaled 0.26 in a range of 10 to 20 gives 12.6, or 13 for a whole parameter, so neighbouring
// points can yield the same candidate. Entries of x match search_.parameters by index.
std::vector<double> Tuner::values(const std::vector<double>& x) const {
  std::vector<double> v;
  for (size_t i = 0; i < x.size(); ++i) {
    const TunedParameter& p = search_.parameters[i];
    double value = p.low + std::clamp(x[i], 0.0, 1.0) * (p.high - p.low);
    v.push_back(p.whole ? std::round(value) : value);
  }
  return v;
}

bool Tuner::candidate(const std::vector<double>& values, std::string& text, std::string& problem) const {
  text = baseText_;
  return applyValues(search_, values, text, problem);
}

// Gives the search's own score when at least one trial ran, otherwise kRefused. Trouble with the
// folder, the files or the lab also sets failure_; text that cannot be generated and files the
// checks reject do not, so the next candidate is still tried.
Verdict Tuner::measure(const std::string& text) {
  Verdict refused;
  refused.score = kRefused;
  motiongen::Parameters parameters;
  std::vector<motiongen::GeneratedFile> files;
  std::vector<std::string> errors;
  std::string error;
  if (!parameters.parse(text, error) || !motiongen::MotionBook(parameters).build(files, errors)) {
    // errors is still empty when parse refused the text, because build was then not reached.
    refused.summary = "not generated: " + (errors.empty() ? error : errors.front());
    return refused;
  }
  std::string folder = options_.workDirectory + "/motions";
  // Files that cannot be written would leave the checks to refuse every
  // candidate; the search stops instead.
  if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
    failure_ = "cannot make " + folder + ": " + std::strerror(errno);
    refused.summary = failure_;
    return refused;
  }
  for (const auto& f : files) {
    std::ofstream out(folder + "/" + f.name);
    if (!(out << f.text)) {
      failure_ = "cannot write " + folder + "/" + f.name;
      refused.summary = failure_;
      return refused;
    }
  }
  std::string output;
  // The checks of the files themselves; the checker's own test breaks the
  // committed files on purpose and belongs to the committed set.
  if (!runProgram(options_.checker, {"--gtest_brief=1", "--gtest_filter=MotionFilesTest.*"}, folder, output, error)) {
    refused.summary = "refused by the motion checks: " + firstProblem(output);
    return refused;
  }
  // The lab ends with status 1 when a trial did not end as planned (a fall
  // that stops the motion, too); its rows still tell what happened.
  bool ran = runProgram(options_.lab, labArguments(folder), "", output, error);
  std::vector<TrialFigures> trials;
  for (const TrialFigures& t : parseTrials(output)) {
    // A trial that fell after 3.2 seconds has ok 0 but still counts; one with both figures at 0 is
    // left out of the score.
    if (t.number("ok") > 0 || t.number("seconds") > 0) {
      trials.push_back(t);
    } else {
      std::printf("  trial %s did not run: %s\n", t.text("trial").c_str(), t.text("error").c_str());
    }
  }
  if (trials.empty()) {
    failure_ = ran ? "the lab ran no trial" : error;
    refused.summary = "lab failed: " + failure_;
    return refused;
  }
  return search_.objective(trials);
}

std::vector<std::string> Tuner::labArguments(const std::string& folder) const {
  std::vector<std::string> a = {"--json", "--motions=" + folder, "--repeat=" + std::to_string(options_.repeats),
                                "--jobs=" + std::to_string(options_.jobs), std::string("--block=") + kServerBlock,
                                "--out=" + options_.workDirectory + "/lab"};
  for (const char* start : kStarts) a.push_back(std::string("--start=") + start);
  a.insert(a.end(), search_.labOptions.begin(), search_.labOptions.end());
  a.insert(a.end(), options_.labArguments.begin(), options_.labArguments.end());
  a.insert(a.end(), search_.trials.begin(), search_.trials.end());
  return a;
}

// The generator is seeded afresh from the set's number, so set 2 draws the same offsets whichever
// candidate is measured.
std::vector<double> Tuner::moved(const std::vector<double>& x, int set) const {
  if (set == 0) return x;
  std::mt19937 draw(kSeed + set);
  std::uniform_real_distribution<double> share(-1, 1);
  std::vector<double> m = x;
  for (size_t i = 0; i < m.size(); ++i) {
    // Drawn for whole parameters too, so the offset of a later parameter does not depend on which
    // earlier ones are whole.
    double offset = share(draw);
    // With spread 0.02 a draw of 0.5 moves a value by 0.01; 0.995 would become 1.005 and is held
    // at 1.
    if (!search_.parameters[i].whole) m[i] = std::clamp(m[i] + options_.spread * offset, 0.0, 1.0);
  }
  return m;
}

Verdict Tuner::measureSets(const std::vector<double>& x) {
  Verdict mean, first;
  for (int set = 0; set < options_.sets; ++set) {
    std::string text, problem;
    if (!candidate(values(moved(x, set)), text, problem)) {
      failure_ = problem;
      mean.score = kRefused;
      mean.summary = problem;
      return mean;
    }
    Verdict v = measure(text);
    if (set == 0) first = v;
    // A refused set takes part with its -10: one among 4 sets adds -2.5 to the mean, so a
    // candidate whose near neighbours are refused scores badly.
    mean.score += v.score / options_.sets;
    // After a failure the mean would be incomplete, so the remaining sets are skipped and this
    // set's verdict is returned.
    if (!failure_.empty()) return v;
  }
  mean.summary = first.summary;
  if (options_.sets > 1) mean.summary += formatLine(" (this set; %d sets score %.4f)", options_.sets, mean.score);
  return mean;
}

double Tuner::evaluate(const std::vector<double>& x) {
  ++count_;
  Verdict v = measureSets(x);
  // optimizer_ is null while run measures the start. The stop is a request: this call still
  // returns its score, and NLopt ends after it.
  if (!failure_.empty() && optimizer_) nlopt_force_stop(optimizer_);
  if (count_ == 1) startVerdict_ = v;
  // The first point is taken whatever its score, so best_ is filled even if every candidate is
  // refused; after that a tie keeps the earlier point.
  if (count_ == 1 || v.score > bestVerdict_.score) {
    bestVerdict_ = v;
    best_ = x;
  }
  std::printf("evaluation %d of %d: score %.4f (%s); best %.4f\n", count_, std::max(options_.evaluations, 1),
              v.score, v.summary.c_str(), bestVerdict_.score);
  std::fflush(stdout);
  logEvaluation(values(x), v);
  return v.score;
}

void Tuner::logEvaluation(const std::vector<double>& values, const Verdict& v) const {
  std::string path = options_.workDirectory + "/search.csv";
  // The first evaluation empties a log left in the same folder and writes the header; later ones
  // append.
  bool fresh = count_ == 1;
  std::ofstream log(path, fresh ? std::ios::trunc : std::ios::app);
  if (fresh) {
    log << "evaluation,score";
    for (const TunedParameter& p : search_.parameters) log << "," << p.section << "." << p.key;
    log << ",figures\n";
  }
  log << count_ << "," << v.score;
  for (double value : values) log << "," << motiongen::parameterValue(value);
  log << ",\"" << v.summary << "\"\n";
}

bool Tuner::run(std::string& error) {
  // A work folder named on the command line may not exist yet; without it
  // every candidate would look refused by the checks.
  if (mkdir(options_.workDirectory.c_str(), 0755) != 0 && errno != EEXIST) {
    error = "cannot make the work folder " + options_.workDirectory + ": " + std::strerror(errno);
    return false;
  }
  if (!readFile(options_.parameterFile, baseText_)) {
    error = "cannot read " + options_.parameterFile;
    return false;
  }
  motiongen::Parameters parameters;
  if (!parameters.parse(baseText_, error)) return false;
  for (const TunedParameter& p : search_.parameters) {
    double value = parameters.number(p.section, p.key);
    start_.push_back(std::clamp((value - p.low) / (p.high - p.low), 0.0, 1.0));
  }
  if (!parameters.problems().empty()) {
    error = parameters.problems().front();
    return false;
  }
  evaluate(start_);
  if (options_.evaluations > 1 && failure_.empty()) {
    // A fixed seed keeps the random search reproducible.
    nlopt_srand(kSeed);
    const bool local = options_.around > 0;
    nlopt_opt opt = nlopt_create(search_.global && !local ? NLOPT_GN_CRS2_LM : NLOPT_LN_SBPLX, unsigned(start_.size()));
    optimizer_ = opt;
    setBox(opt, start_, local ? options_.around : 1);
    nlopt_set_max_objective(opt, objective, this);
    nlopt_set_maxeval(opt, options_.evaluations - 1);
    // Within a narrow box the first step is half its width at most.
    nlopt_set_initial_step1(opt, local ? std::min(search_.step, options_.around / 2) : search_.step);
    std::vector<double> x = start_;
    double score = 0;
    nlopt_optimize(opt, x.data(), &score);
    nlopt_destroy(opt);
    optimizer_ = nullptr;
  }
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  confirm();
  printTable();
  std::printf("every candidate: %s/search.csv\n", options_.workDirectory.c_str());
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  if (!options_.write) return true;
  if (confirmedBest_.score <= confirmedStart_.score) {
    std::printf("the start stays: the best candidate did not beat it when measured again\n");
    return true;
  }
  return writeBest(error);
}

void Tuner::confirm() {
  // The search's best may be a lucky draw: start and best are measured again
  // with more repetitions, and only a confirmed gain is written.
  int searchRepeats = options_.repeats;
  // labArguments reads the repetitions from options_, so they are swapped here and put back below.
  options_.repeats = options_.confirmRepeats;
  std::printf("measuring the start and the best again, %d repetitions each\n", options_.repeats);
  // Calls measureSets and not evaluate, so count_, best_ and search.csv stay as the search left
  // them.
  confirmedStart_ = measureSets(start_);
  confirmedBest_ = best_ == start_ ? confirmedStart_ : measureSets(best_);
  options_.repeats = searchRepeats;
}

void Tuner::printTable() const {
  std::vector<double> from = values(start_), to = values(best_);
  std::printf("\n%-28s %12s %12s\n", ("[" + search_.motion + "]").c_str(), "start", "best");
  for (size_t i = 0; i < from.size(); ++i) {
    const TunedParameter& p = search_.parameters[i];
    std::printf("%-28s %12s %12s\n", (p.section + " " + p.key).c_str(), motiongen::parameterValue(from[i]).c_str(),
                motiongen::parameterValue(to[i]).c_str());
  }
  std::printf("%-28s %12.4f %12.4f\n", "score in the search", startVerdict_.score, bestVerdict_.score);
  std::printf("%-28s %12.4f %12.4f\n", "score measured again", confirmedStart_.score, confirmedBest_.score);
  std::printf("start: %s\nbest:  %s\n", confirmedStart_.summary.c_str(), confirmedBest_.summary.c_str());
}

bool Tuner::writeBest(std::string& error) const {
  std::string text, problem;
  if (!candidate(values(best_), text, problem)) {
    error = problem;
    return false;
  }
  if (!writeFile(options_.parameterFile, text)) {
    error = "cannot write " + options_.parameterFile;
    return false;
  }
  std::printf("wrote the best parameters into %s\n", options_.parameterFile.c_str());
  return true;
}

}  // namespace tune
