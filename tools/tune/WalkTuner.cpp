#include "tools/tune/WalkTuner.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <pagmo/algorithm.hpp>
#include <pagmo/algorithms/cmaes.hpp>
#include <pagmo/population.hpp>
#include <pagmo/problem.hpp>
#include <pagmo/types.hpp>
#include <thread>

#include "tools/tune/LabRun.h"
#include "tools/tune/TextFile.h"
#include "tools/tune/WalkCandidate.h"
#include "tools/tune/WalkFitness.h"

namespace tune {

namespace {

// Where the runs of a trial start, in turn: twenty places within a metre of
// the centre, so no trial's way reaches a goal, each facing its own way. The
// lock-step server repeats a run from the same start exactly, so the runs of
// a confirmation differ only by where they start.
const char* const kStarts[] = {
    "1,0,-171",     "-0.74,0.68,-153", "0.09,-1,-135",  "0.61,0.79,-117", "-0.98,-0.17,-99",
    "0.84,-0.54,-81", "-0.26,0.97,-63", "-0.46,-0.89,-45", "0.94,0.34,-27", "-0.92,0.38,-9",
    "0.42,-0.91,9",  "0.3,0.95,27",     "-0.86,-0.5,45",  "0.98,-0.21,63",  "-0.58,0.82,81",
    "-0.13,-0.99,99", "0.76,0.64,117",  "-1,0.04,135",    "0.71,-0.7,153",  "-0.05,1,171",
};

// Addresses of the lab's servers.
const char* const kServerBlock = "127.0.5";

// The score of a candidate the lab could not measure; it ends the search.
const double kNotMeasured = -1e9;

// pagmo's problem: scores measured before, looked up by the candidate; a
// candidate not measured yet is noted and gets a placeholder.
struct Measured {
  std::map<pagmo::vector_double, double> scores;
  std::vector<pagmo::vector_double> pending;
};

struct WalkProblem {
  std::shared_ptr<Measured> measured;
  size_t dimension = 0;

  pagmo::vector_double fitness(const pagmo::vector_double& x) const {
    auto it = measured->scores.find(x);
    if (it != measured->scores.end()) return {-it->second};
    measured->pending.push_back(x);
    return {0};
  }
  std::pair<pagmo::vector_double, pagmo::vector_double> get_bounds() const {
    return {pagmo::vector_double(dimension, 0), pagmo::vector_double(dimension, 1)};
  }
};

bool makeFolder(const std::string& path, std::string& error) {
  if (mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) return true;
  error = "cannot make " + path + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool WalkEvolution::run(const std::vector<double>& start, const Verdict& startVerdict, std::string& error) {
  best = start;
  bestVerdict = startVerdict;
  auto measured = std::make_shared<Measured>();
  measured->scores[start] = startVerdict.score;
  try {
    pagmo::population population{pagmo::problem{WalkProblem{measured, start.size()}}, 0u, options_.seed};
    for (int i = 0; i < options_.population; ++i) population.push_back(start, {-startVerdict.score});
    // One generation a call, its adaptation kept between calls; the
    // tolerances of 0 never end it early (the first population is one point
    // repeated), the bounds hold every draw.
    pagmo::algorithm cmaes{pagmo::cmaes(1, -1, -1, -1, -1, options_.sigma, 0, 0, true, true, options_.seed)};
    const auto began = std::chrono::steady_clock::now();
    for (int generation = 1; generation <= options_.generations; ++generation) {
      if (options_.minutes > 0 && std::chrono::steady_clock::now() - began > std::chrono::minutes(options_.minutes)) {
        std::printf("%d minutes have passed: the search ends\n", options_.minutes);
        break;
      }
      // The generation is drawn on copies first to learn its candidates;
      // the draws repeat exactly, so the real step then finds them measured.
      pagmo::algorithm draft = cmaes;
      draft.evolve(population);
      std::vector<pagmo::vector_double> drawn;
      drawn.swap(measured->pending);
      std::vector<Verdict> verdicts = measurer_.measure(drawn);
      if (verdicts.size() != drawn.size()) {
        error = "the lab failed";
        return false;
      }
      for (size_t i = 0; i < drawn.size(); ++i) {
        measured->scores[drawn[i]] = verdicts[i].score;
        ++evaluations;
        if (verdicts[i].score > bestVerdict.score) {
          best = drawn[i];
          bestVerdict = verdicts[i];
        }
      }
      population = cmaes.evolve(population);
      if (!measured->pending.empty()) {
        error = "CMA-ES drew other candidates the second time";
        return false;
      }
      std::printf("generation %d of %d: %d evaluations, best so far %.4f (%s)\n", generation, options_.generations,
                  evaluations, bestVerdict.score, bestVerdict.summary.c_str());
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    error = std::string("pagmo: ") + e.what();
    return false;
  }
  return true;
}

std::vector<std::string> WalkTuner::labArguments(int slot, const std::vector<std::string>& trials, int repeats,
                                                 int labJobs) const {
  const std::string folder = options_.workDirectory + "/slot" + std::to_string(slot);
  std::vector<std::string> a = {"--json", "--motions=" + folder + "/motions", "--repeat=" + std::to_string(repeats),
                                "--jobs=" + std::to_string(labJobs), std::string("--block=") + kServerBlock,
                                "--out=" + folder + "/lab"};
  for (const char* start : kStarts) a.push_back(std::string("--start=") + start);
  a.insert(a.end(), options_.labArguments.begin(), options_.labArguments.end());
  a.insert(a.end(), trials.begin(), trials.end());
  return a;
}

bool WalkTuner::prepareSlots(int slots, std::string& error) {
  for (; preparedSlots_ < slots; ++preparedSlots_) {
    const std::string folder = options_.workDirectory + "/slot" + std::to_string(preparedSlots_);
    std::error_code failed;
    std::filesystem::create_directories(folder, failed);
    if (!failed)
      std::filesystem::copy(options_.motionsDir, folder + "/motions",
                            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                            failed);
    if (failed) {
      error = "cannot copy " + options_.motionsDir + " into " + folder + ": " + failed.message();
      return false;
    }
  }
  return true;
}

namespace {

bool happened(const TrialFigures& run) { return run.number("ok") > 0 || run.number("seconds") > 0; }

// A run that did not happen twice counts as a fall: a candidate whose player
// ends in the middle of a trial is no walk to keep.
TrialFigures asFall(const TrialFigures& run) {
  TrialFigures fall = run;
  fall.numbers["falls"] = 1;
  return fall;
}

}  // namespace

bool WalkTuner::runLab(int slot, const std::vector<std::string>& trials, int repeats, int labJobs,
                       std::vector<TrialFigures>& runs, std::string& error) const {
  std::string output;
  // The lab ends with status 1 when a run did not end as planned (a fall,
  // too); its rows still tell what happened.
  const bool ran = runProgram(options_.lab, labArguments(slot, trials, repeats, labJobs), "", output, error);
  runs = parseTrials(output);
  if (runs.empty() && ran) error = "the lab ran no trial";
  return !runs.empty();
}

Verdict WalkTuner::measureOne(int slot, const std::vector<double>& scaled, int repeats, int labJobs) {
  Verdict failed;
  failed.score = kNotMeasured;
  std::string text = baseText_;
  const std::string walkFile = options_.workDirectory + "/slot" + std::to_string(slot) + "/motions/walk.txt";
  if (!writeWalkValues(walkValues(scaled), text, failed.summary)) return failed;
  if (!writeFile(walkFile, text)) {
    failed.summary = "cannot write " + walkFile;
    return failed;
  }
  std::vector<std::string> trials;
  for (const WalkTrial& t : walkTrials()) trials.push_back(t.trial);
  std::vector<TrialFigures> runs, again;
  if (!runLab(slot, trials, repeats, labJobs, runs, failed.summary)) return failed;
  // A run that did not happen (its process ended without a result, as a
  // busy machine now and then makes it) runs again with its trial's others.
  std::vector<std::string> missing;
  auto isMissing = [&](const TrialFigures& run) {
    return std::find(missing.begin(), missing.end(), run.text("trial")) != missing.end();
  };
  for (const TrialFigures& run : runs) {
    if (happened(run) || isMissing(run)) continue;
    std::printf("  run %.0f of %s did not happen, its trial runs again: %s\n", run.number("run"),
                run.text("trial").c_str(), run.text("error").c_str());
    missing.push_back(run.text("trial"));
  }
  if (!missing.empty() && !runLab(slot, missing, repeats, labJobs, again, failed.summary)) return failed;
  std::vector<TrialFigures> counted;
  for (const TrialFigures& run : runs)
    if (!isMissing(run)) counted.push_back(run);
  for (const TrialFigures& run : again)
    if (isMissing(run)) counted.push_back(happened(run) ? run : asFall(run));
  return walkFitness(counted);
}

std::vector<Verdict> WalkTuner::measure(const std::vector<std::vector<double>>& candidates) {
  const int slots = std::max(1, std::min<int>(options_.jobs, int(candidates.size())));
  const int labJobs = std::max(1, options_.jobs / slots);
  std::string error;
  if (!prepareSlots(slots, error)) {
    failure_ = error;
    return {};
  }
  std::vector<Verdict> verdicts(candidates.size());
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (int slot = 0; slot < slots; ++slot) {
    workers.emplace_back([&, slot] {
      for (size_t i; (i = next++) < candidates.size();) verdicts[i] = measureOne(slot, candidates[i], repeats_, labJobs);
    });
  }
  for (std::thread& w : workers) w.join();
  for (size_t i = 0; i < candidates.size(); ++i) {
    ++measured_;
    std::printf("candidate %d: score %.4f (%s)\n", measured_, verdicts[i].score, verdicts[i].summary.c_str());
    log(candidates[i], verdicts[i]);
    if (verdicts[i].score <= kNotMeasured) failure_ = verdicts[i].summary;
  }
  std::fflush(stdout);
  if (!failure_.empty()) return {};
  return verdicts;
}

void WalkTuner::log(const std::vector<double>& scaled, const Verdict& v) const {
  const std::string path = options_.workDirectory + "/walk-search.csv";
  const bool fresh = measured_ == 1;
  std::ofstream log(path, fresh ? std::ios::trunc : std::ios::app);
  if (fresh) {
    log << "candidate,score";
    for (const WalkKey& k : walkKeys()) log << "," << k.key;
    log << ",figures\n";
  }
  log << measured_ << "," << v.score;
  for (double value : walkValues(scaled)) log << "," << value;
  log << ",\"" << v.summary << "\"\n";
}

bool WalkTuner::run(std::string& error) {
  if (!makeFolder(options_.workDirectory, error)) return false;
  if (!readFile(options_.parameterFile, baseText_)) {
    error = "cannot read " + options_.parameterFile;
    return false;
  }
  std::vector<double> values;
  if (!readWalkValues(baseText_, values, error)) return false;
  const std::vector<double> start = scaledWalkValues(values);
  repeats_ = options_.repeats;
  std::vector<Verdict> first = measure({start});
  if (first.empty()) {
    error = failure_;
    return false;
  }
  WalkEvolution evolution(options_, *this);
  if (!evolution.run(start, first[0], error)) {
    if (!failure_.empty()) error = failure_;
    return false;
  }
  // The search's best may be a lucky draw of starts: start and best are
  // measured again over more runs, and only a confirmed gain is written.
  repeats_ = options_.confirmRepeats;
  std::printf("measuring the start and the best again, %d runs of every trial each\n", repeats_);
  std::vector<std::vector<double>> both = {start};
  if (evolution.best != start) both.push_back(evolution.best);
  std::vector<Verdict> confirmed = measure(both);
  if (confirmed.empty()) {
    error = failure_;
    return false;
  }
  const Verdict& confirmedBest = confirmed.back();
  std::vector<double> from = walkValues(start), to = walkValues(evolution.best);
  std::printf("\n%-20s %10s %10s\n", "key", "start", "best");
  for (size_t i = 0; i < from.size(); ++i) std::printf("%-20s %10.4g %10.4g\n", walkKeys()[i].key, from[i], to[i]);
  std::printf("%-20s %10.4f %10.4f\n", "score in the search", first[0].score, evolution.bestVerdict.score);
  std::printf("%-20s %10.4f %10.4f\n", "score measured again", confirmed[0].score, confirmedBest.score);
  std::printf("start: %s\nbest:  %s\nevery candidate: %s/walk-search.csv\n", confirmed[0].summary.c_str(),
              confirmedBest.summary.c_str(), options_.workDirectory.c_str());
  if (!options_.write) return true;
  if (confirmedBest.score <= confirmed[0].score) {
    std::printf("the start stays: the best candidate did not beat it when measured again\n");
    return true;
  }
  return writeBest(evolution.best, error);
}

bool WalkTuner::writeBest(const std::vector<double>& best, std::string& error) const {
  std::string text = baseText_;
  if (!writeWalkValues(walkValues(best), text, error)) return false;
  if (!writeFile(options_.parameterFile, text)) {
    error = "cannot write " + options_.parameterFile;
    return false;
  }
  std::printf("wrote the best parameters into %s\n", options_.parameterFile.c_str());
  return true;
}

}  // namespace tune
