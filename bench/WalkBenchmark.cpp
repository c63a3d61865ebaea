// The walk engine's share of a pass: one cycle of planning, the legs' inverse
// kinematics, feedback and speeds, while walking and turning.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/AllocationCounter.h"
#include "walk/WalkEngine.h"

namespace {

WalkParameters committedParameters() {
  WalkParameters parameters{};
  std::string error;
  if (!WalkParameters::read(std::string(VELMARK_MOTIONS_DIR) + "/walk.txt", parameters, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  return parameters;
}

// The joints follow the speeds as the server moves them, one step late, so
// the engine sees the angles it would see in play.
void BM_WalkEngineCycle(benchmark::State& state) {
  const WalkParameters parameters = committedParameters();
  WalkEngine engine(parameters);
  WalkSensors sensors;
  sensors.accZ = 9.81;
  double acting[robot::kJointCount] = {};
  const WalkVelocity wished{0.5, 0.1, 0.5};
  auto cycle = [&] {
    engine.cycle(sensors, wished, true);
    for (int k = 0; k < robot::kJointCount; ++k) {
      sensors.angles[k] += acting[k] * JointSpeedController::kCycleSeconds;
      acting[k] = engine.driven[k] ? engine.speeds[k] : 0;
    }
    benchmark::DoNotOptimize(engine.speeds);
  };
  for (int i = 0; i < 200; ++i) cycle();
  const std::size_t before = heapAllocations();
  for (auto _ : state) cycle();
  state.counters["allocs/pass"] = benchmark::Counter(static_cast<double>(heapAllocations() - before),
                                                     benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_WalkEngineCycle)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
