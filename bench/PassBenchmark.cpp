// The per-cycle cost of the player: one server message parsed, and one full
// pass of the main loop (parse, landmark table, agent cycle, the pass's frames
// sent) over a recorded trace, with the time of each pass and the heap
// allocations per pass.
//
// The player runs from motions/ with a link whose frames go nowhere, and its
// standard output goes to /dev/null; the report goes to the original output.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "behaviour/Agent.h"
#include "bench/AllocationCounter.h"
#include "bench/TraceFile.h"
#include "parser/SLangParser.h"
#include "shell/Connection.h"
#include "shell/Shell.h"
#include "tests/support/LoopbackPeer.h"
#include "world/WorldModel.h"

namespace {

std::vector<std::string> loadTrace(const char* path) {
  std::vector<std::string> messages;
  std::string error;
  if (!readTraceFile(path, messages, error) || messages.empty()) {
    std::fprintf(stderr, "%s\n", error.empty() ? "the trace is empty" : error.c_str());
    std::exit(EXIT_FAILURE);
  }
  return messages;
}

// A practice-server game of a team of six, as one field player received it.
std::vector<std::string>& trace() {
  static std::vector<std::string> messages = loadTrace(VELMARK_TRACE);
  return messages;
}

// A real server's messages to one player before the kick-off.
std::vector<std::string>& serverSample() {
  static std::vector<std::string> messages = loadTrace(VELMARK_SERVER_SAMPLE);
  return messages;
}

// The server sample with every play mode replaced by play-on, so that the
// decisions and skills of a game run instead of the wait for kick-off.
std::vector<std::string>& serverSamplePlayOn() {
  static std::vector<std::string> messages = [] {
    std::vector<std::string> replaced = serverSample();
    const std::string before = "(pm BeforeKickOff)";
    for (std::string& message : replaced) {
      std::string::size_type at = message.find(before);
      if (at != std::string::npos) message.replace(at, before.size(), "(pm PlayOn)");
    }
    return replaced;
  }();
  return messages;
}

const std::string& firstWith(const char* perceptor, bool with) {
  for (const std::string& message : serverSample()) {
    if ((message.find(perceptor) != std::string::npos) == with) return message;
  }
  std::fprintf(stderr, "the trace has no fitting message\n");
  std::exit(EXIT_FAILURE);
}

void freshPlayer() {
  Agent::freeSingleton();
  WorldModel::freeSingleton();
  Agent::getSingleton();
}

double percentile(std::vector<double>& values, double share) {
  if (values.empty()) return 0;
  size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + at, values.end());
  return values[at];
}

// Times `pass` once per iteration (`beforeEach` untimed before it) and reports
// the mean, median and 99th percentile of the single passes and the heap
// allocations per pass. The player is warmed first, so the count is that of a player in
// play: what its buffers allocate once as they grow to their size is not.
template <typename Pass, typename Before>
void measurePasses(benchmark::State& state, Pass pass, Before beforeEach) {
  std::vector<double> micros;
  micros.reserve(1 << 20);
  size_t before = heapAllocations();
  for (auto _ : state) {
    beforeEach();
    auto start = std::chrono::steady_clock::now();
    pass();
    auto end = std::chrono::steady_clock::now();
    if (micros.size() < micros.capacity()) {
      micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
  }
  // The timing vector was allocated before the first pass and never grows.
  state.counters["allocs/pass"] = benchmark::Counter(
      static_cast<double>(heapAllocations() - before), benchmark::Counter::kAvgIterations);
  double sum = 0;
  for (double micro : micros) sum += micro;
  state.counters["mean_us"] = micros.empty() ? 0 : sum / static_cast<double>(micros.size());
  state.counters["median_us"] = percentile(micros, 0.5);
  state.counters["p99_us"] = percentile(micros, 0.99);
}

void nothing() {}

// Fills the caches with other data, as the server and the other programs do
// in the 20 ms a player waits for its next message.
void evictCaches() {
  static std::vector<unsigned char> other(8 << 20);
  for (size_t at = 0; at < other.size(); at += 64) ++other[at];
  benchmark::DoNotOptimize(other.data());
}

void parseOne(benchmark::State& state, const std::string& message) {
  freshPlayer();
  SLangParser::updateFromServerMsg(message);
  measurePasses(state, [&message] { SLangParser::updateFromServerMsg(message); }, nothing);
}

void BM_MessageWithVision(benchmark::State& state) { parseOne(state, firstWith("(See ", true)); }
void BM_MessageWithoutVision(benchmark::State& state) { parseOne(state, firstWith("(See ", false)); }

// One pass per iteration over the trace, looped; at each new round the clock
// is set back so that the cycle counter goes on rising as in a game.
template <typename Before>
void fullPasses(benchmark::State& state, const std::vector<std::string>& messages, Before beforeEach) {
  freshPlayer();
  WorldModel* world = WorldModel::getSingleton();
  for (const std::string& message : messages) runPass(message);
  world->serverTime = 0;
  beforeEach();
  size_t next = 0;
  measurePasses(state, [&] {
    if (next == messages.size()) {
      next = 0;
      world->serverTime = 0;
    }
    runPass(messages[next++]);
  }, beforeEach);
}

void BM_PassOverTrace(benchmark::State& state) { fullPasses(state, trace(), nothing); }
void BM_PassOverServerSample(benchmark::State& state) { fullPasses(state, serverSamplePlayOn(), nothing); }
// The same passes with caches that other programs filled since the last one,
// as in a game in real time.
void BM_ColdPassOverTrace(benchmark::State& state) { fullPasses(state, trace(), evictCaches); }

BENCHMARK(BM_MessageWithVision);
BENCHMARK(BM_MessageWithoutVision);

// Three rounds of the recorded game; the real server's 150 messages looped for
// as many passes. The team's share of the machine (six players in real time
// against the practice server) is measured by scripts/bench.sh.
void registerPasses() {
  benchmark::IterationCount passes = 3 * static_cast<benchmark::IterationCount>(trace().size());
  benchmark::RegisterBenchmark("BM_PassOverTrace", BM_PassOverTrace)->Iterations(passes);
  benchmark::RegisterBenchmark("BM_PassOverServerSample", BM_PassOverServerSample)
      ->Iterations(passes);
  benchmark::RegisterBenchmark("BM_ColdPassOverTrace", BM_ColdPassOverTrace)
      ->Iterations(static_cast<benchmark::IterationCount>(trace().size()));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  registerPasses();
  if (chdir(VELMARK_MOTIONS_DIR) != 0) return 1;

  // The player's own output would mix with the report.
  std::fflush(stdout);
  int report = dup(STDOUT_FILENO);
  int null = open("/dev/null", O_WRONLY);
  if (report < 0 || null < 0 || dup2(null, STDOUT_FILENO) < 0) return 1;
  std::ofstream out("/dev/fd/" + std::to_string(report));

  LoopbackPeer peer;
  if (!peer.link()) return 1;
  peer.discard();
  benchmark::ConsoleReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
  reporter.SetOutputStream(&out);
  reporter.SetErrorStream(&out);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  Agent::freeSingleton();
  WorldModel::freeSingleton();
  Connection::freeSingleton();
  return 0;
}
