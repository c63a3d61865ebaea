#ifndef VELMARK_LAB_LABBATCH_H
#define VELMARK_LAB_LABBATCH_H

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "lab/LabOptions.h"
#include "lab/TrialResult.h"

class RealServer;
struct TrialPlan;

/// Runs the trials of a command line: every run in a process of its own (the
/// player's objects are process-wide) against a server of its own on a free
/// loopback address, up to --jobs at once. Each run's player output goes to
/// OUT/TRIAL-RUN.log, the server's to OUT/TRIAL-RUN.server.log, its picture to
/// OUT/TRIAL-RUN.svg and its track to OUT/TRIAL-RUN.track.csv.
class LabBatch {
 public:
  explicit LabBatch(const LabOptions& options);
  ~LabBatch();

  /// Runs them all and returns the results in the order of the command line;
  /// on a terminal prints a progress line per finished run to standard error.
  /// False when no server can be found (with `error`).
  bool run(std::vector<TrialResult>& results);

  /// Runs asked for; run() returns fewer when interrupted.
  size_t planned() const { return jobs_.size(); }

  std::string error;

 private:
  struct Job {
    const TrialPlan* plan;
    int run;
  };
  struct Slot {
    pid_t pid = -1;
    int pipe = -1;
    size_t job = 0;
    std::unique_ptr<RealServer> server;
    std::string row;  // what the run's process has written so far
  };

  bool launch(size_t job, Slot& slot, TrialResult& result);
  std::vector<Slot*> waitForEnded(std::vector<Slot>& slots);
  void collect(Slot& slot, TrialResult& result);
  [[noreturn]] void runChild(const Job& job, const std::string& host, int pipe);
  std::string pathOf(const Job& job, const char* extension) const;
  void progress(size_t done, const TrialResult& result) const;

  LabOptions options_;
  std::vector<Job> jobs_;
  std::string motionsDir_;  // absolute, since a trial enters it
  std::string outDir_;      // absolute
};

#endif
