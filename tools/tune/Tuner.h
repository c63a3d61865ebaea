#ifndef VELMARK_TUNE_TUNER_H
#define VELMARK_TUNE_TUNER_H

#include <string>
#include <vector>

#include "tools/tune/MotionSearch.h"

struct nlopt_opt_s;

namespace tune {

struct TuneOptions {
  std::string parameterFile = "tools/motiongen/motions.txt";
  std::string lab = "build/velmark-lab";
  std::string checker = "build/tests/motion_files_tests";
  std::string workDirectory;  // candidate motion files go to its "motions" folder
  int evaluations = 60;       // 0: measure the parameters as they are
  int repeats = 4;            // lab repetitions of every trial per evaluation
  int confirmRepeats = 10;    // repetitions when the start and the best are measured again
  int jobs = 4;               // lab servers in parallel
  // Parameter sets per candidate: the candidate itself and sets-1 others with
  // every parameter that is not a count moved by up to `spread` of its range,
  // the same moves for every candidate; the score is their mean. On the
  // lock-step server a motion repeats exactly, so this shows how robust it is.
  int sets = 1;
  double spread = 0.02;
  // Above 0: a local search (subplex) from the parameters as they are, each
  // kept within this share of its range around its start, also for searches
  // that otherwise cover the whole box.
  double around = 0;
  bool write = false;         // write the best parameters back into parameterFile
  std::vector<std::string> labArguments;  // passed to the lab before the trial names
};

// Searches the parameters of one motion with NLopt's subplex method (derivative
// free, bounded, tolerant of noise) around the committed values, or with its
// controlled random search over the whole box (unless the options keep it
// around the start): every evaluation generates the motion
// files from a candidate into the work folder, rejects them when the motion
// checks fail, and scores the lab's trials on them.
class Tuner {
 public:
  Tuner(const MotionSearch& search, const TuneOptions& options) : search_(search), options_(options) {}

  // Runs the search and prints its progress and a table of the result; false
  // with `error` set when the parameter file, the generator or the lab fails.
  bool run(std::string& error);

  // Objective for NLopt: the score of `x`, each parameter scaled to [0, 1].
  double evaluate(const std::vector<double>& x);

 private:
  std::vector<double> values(const std::vector<double>& x) const;
  bool candidate(const std::vector<double>& values, std::string& text, std::string& problem) const;
  Verdict measure(const std::string& text);
  // The mean verdict over the candidate's parameter sets.
  Verdict measureSets(const std::vector<double>& x);
  std::vector<double> moved(const std::vector<double>& x, int set) const;
  std::vector<std::string> labArguments(const std::string& folder) const;
  // Appends the candidate to search.csv in the work folder.
  void logEvaluation(const std::vector<double>& values, const Verdict& v) const;
  void confirm();
  void printTable() const;
  bool writeBest(std::string& error) const;

  const MotionSearch& search_;
  TuneOptions options_;
  std::string baseText_;
  std::vector<double> start_;  // scaled
  std::vector<double> best_;
  Verdict bestVerdict_;
  Verdict startVerdict_;
  Verdict confirmedStart_, confirmedBest_;
  int count_ = 0;
  std::string failure_;  // a failure that ends the search
  nlopt_opt_s* optimizer_ = nullptr;
};

}  // namespace tune

#endif
