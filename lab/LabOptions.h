#ifndef VELMARK_LAB_LABOPTIONS_H
#define VELMARK_LAB_LABOPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "geometry/VecPosition.h"
#include "lab/TrialPlan.h"

/// A place and heading a trial starts from.
struct StartPose {
  VecPosition pos;
  double heading = 0;  // degrees
};

/// The command line of velmark-lab.
struct LabOptions {
  enum class Output { kTable, kCsv, kJson };

  std::vector<std::string> trials;  // names; empty: every trial
  Output output = Output::kTable;
  int repeat = 1;
  int loops = 8;
  int jobs = 1;
  std::string motionsDir;     // "" for the project's motions/
  std::string outDir = "lab-out";
  std::string addressPrefix = "127.0.2.";  // servers take free addresses in it
  std::string address;        // one fixed server address instead, for one job
  std::vector<StartPose> starts;  // repeats take them in turn
  std::vector<BallPlace> balls;   // the ball trials' runs take them in turn
  std::vector<TipPose> tips;      // the get-up trials' runs take them in turn
  int retrySeconds = 0;           // get-ups retried up to this long; 0: the first sequence only
  int kickPhase = 25;             // cycles into the last walk loop file a walk kick starts
  bool list = false;
  bool findServer = false;
  bool help = false;

  /// Reads argv; false with `error` on a bad option or value, or an unknown trial.
  bool parse(int argc, char** argv, std::string& error);
  /// The start pose of run `run` (1-based): the given ones in turn, else (-3, 0) facing +x.
  StartPose startOf(int run) const;
  /// The ball place of run `run` (1-based): the given ones in turn, else empty.
  std::optional<BallPlace> ballOf(int run) const;
  /// The tipping pose of run `run` (1-based): the given ones in turn, else empty.
  std::optional<TipPose> tipOf(int run) const;

  static const char* const kUsage;
};

#endif
