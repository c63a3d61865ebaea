/*
 * Turns the command line into a batch of trials and prints the collected results to standard
 * output as a table, CSV or JSON. Help, the trial list and the server lookup each answer and exit
 * before a batch is built. Errors and the interruption notice go to standard error, apart from the
 * results.
 */
#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "lab/LabBatch.h"
#include "lab/LabOptions.h"
#include "lab/ResultTable.h"
#include "lab/TrialPlan.h"
#include "realserver/RealServer.h"

namespace {

int listTrials() {
  size_t width = 0;
  for (const TrialPlan& plan : TrialPlan::all()) width = std::max(width, std::string(plan.name).size());
  for (const TrialPlan& plan : TrialPlan::all()) {
    // Padding counts from the longest name: if that has 9 letters, a 3-letter name gets 8 spaces
    // and the longest 2.
    std::cout << plan.name << std::string(width + 2 - std::string(plan.name).size(), ' ') << plan.summary << "\n";
  }
  return EXIT_SUCCESS;
}

int findServer() {
  std::string message;
  const std::vector<std::string> command = RealServer::find(message);
  if (command.empty()) {
    std::cerr << message << std::endl;
    return EXIT_FAILURE;
  }
  for (size_t i = 0; i < command.size(); ++i) std::cout << (i ? " " : "") << command[i];
  std::cout << std::endl;
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  LabOptions options;
  std::string error;
  if (!options.parse(argc, argv, error)) {
    std::cerr << "velmark-lab: " << error << "\n" << LabOptions::kUsage;
    // Differs from EXIT_FAILURE, so a script can tell a bad command line from a failed run.
    return 2;
  }
  if (options.help) {
    std::cout << LabOptions::kUsage;
    return EXIT_SUCCESS;
  }
  if (options.list) return listTrials();
  if (options.findServer) return findServer();

  LabBatch batch(options);
  std::vector<TrialResult> results;
  if (!batch.run(results)) {
    std::cerr << "velmark-lab: " << batch.error << std::endl;
    return EXIT_FAILURE;
  }
  // An interrupted batch still prints its finished runs; the failure code waits until after the
  // output.
  if (results.size() < batch.planned()) {
    std::cerr << "velmark-lab: interrupted after " << results.size() << " of " << batch.planned() << " runs"
              << std::endl;
  }
  switch (options.output) {
    case LabOptions::Output::kTable:
      ResultTable::writeTable(std::cout, results);
      break;
    case LabOptions::Output::kCsv:
      ResultTable::writeCsv(std::cout, results);
      break;
    case LabOptions::Output::kJson:
      ResultTable::writeJson(std::cout, results);
      break;
  }
  if (results.size() < batch.planned()) return EXIT_FAILURE;
  // A single failed trial fails the whole process.
  for (const TrialResult& result : results) {
    if (!result.ok) return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
