#ifndef VELMARK_TUNE_WALKTUNER_H
#define VELMARK_TUNE_WALKTUNER_H

#include <map>
#include <string>
#include <vector>

#include "tools/tune/LabRun.h"
#include "tools/tune/MotionSearch.h"
#include "tools/tune/WalkTuneOptions.h"

namespace tune {

// Measures scaled candidates (each key in [0, 1]); one verdict each, in order.
class WalkMeasurer {
 public:
  virtual ~WalkMeasurer() = default;
  virtual std::vector<Verdict> measure(const std::vector<std::vector<double>>& candidates) = 0;
};

// Runs pagmo's CMA-ES generation by generation from `start` (scaled): each
// generation's candidates are drawn first and measured together, so a
// measurer may run them in parallel. Maximises the verdicts' scores; every
// candidate measured goes to `onMeasured`. False with `error` set when
// pagmo refuses the search.
class WalkEvolution {
 public:
  WalkEvolution(const WalkTuneOptions& options, WalkMeasurer& measurer) : options_(options), measurer_(measurer) {}

  bool run(const std::vector<double>& start, const Verdict& startVerdict, std::string& error);

  std::vector<double> best;
  Verdict bestVerdict;
  int evaluations = 0;

 private:
  const WalkTuneOptions& options_;
  WalkMeasurer& measurer_;
};

// velmark-tune walk: the search, the candidates measured in the lab on
// lock-step real servers in parallel, the start and the best measured again
// over more runs, and the best written only when it beats the start.
class WalkTuner : public WalkMeasurer {
 public:
  explicit WalkTuner(const WalkTuneOptions& options) : options_(options) {}

  bool run(std::string& error);
  std::vector<Verdict> measure(const std::vector<std::vector<double>>& candidates) override;

 private:
  bool prepareSlots(int slots, std::string& error);
  Verdict measureOne(int slot, const std::vector<double>& scaled, int repeats, int labJobs);
  std::vector<std::string> labArguments(int slot, const std::vector<std::string>& trials, int repeats,
                                        int labJobs) const;
  // The lab's runs of `trials` on the candidate in `slot`; false with `error`
  // set when the lab reports none.
  bool runLab(int slot, const std::vector<std::string>& trials, int repeats, int labJobs,
              std::vector<TrialFigures>& runs, std::string& error) const;
  void log(const std::vector<double>& scaled, const Verdict& v) const;
  bool writeBest(const std::vector<double>& best, std::string& error) const;

  WalkTuneOptions options_;
  std::string baseText_;
  int preparedSlots_ = 0;
  int measured_ = 0;
  int repeats_ = 0;
  std::string failure_;  // a failure that ends the search
};

}  // namespace tune

#endif
