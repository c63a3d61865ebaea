// The cost of the leg inverse kinematics the walk runs for both legs every
// cycle: one solve of a foot pose within reach, one of a foot out of reach (the
// slowest path: a failed solve and a second one), and the forward kinematics
// of one foot; with the heap allocations per solve.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "bench/AllocationCounter.h"
#include "robot/LegIK.h"

namespace {

// Foot poses of a walk: crouched legs swinging, lifting and turning.
std::array<robot::Rigid, 16> walkTargets(int side) {
  std::array<robot::Rigid, 16> targets;
  std::array<int, 6> leg = robot::legJoints(side);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    double phase = 2 * M_PI * static_cast<double>(i) / static_cast<double>(targets.size());
    robot::Angles a{};
    const double values[6] = {-0.1 * (1 + std::sin(phase)), 0.08 * std::sin(phase),
                              0.5 + 0.2 * std::cos(phase),  -1.0 - 0.2 * std::sin(phase),
                              0.5 - 0.1 * std::cos(phase),  -0.08 * std::sin(phase)};
    for (int k = 0; k < 6; ++k) a[leg[k]] = values[k];
    targets[i] = robot::footPose(a, side);
  }
  return targets;
}

void solveAll(benchmark::State& state, const std::array<robot::Rigid, 16>& targets, int side) {
  robot::Angles angles{};
  std::size_t next = 0;
  std::size_t before = heapAllocations();
  for (auto _ : state) {
    robot::LegFit fit = robot::solveLeg(targets[next], side, angles);
    benchmark::DoNotOptimize(fit);
    benchmark::DoNotOptimize(angles);
    next = (next + 1) % targets.size();
  }
  state.counters["allocs/solve"] = benchmark::Counter(static_cast<double>(heapAllocations() - before),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_LegSolve(benchmark::State& state) {
  static const std::array<robot::Rigid, 16> targets = walkTargets(1);
  solveAll(state, targets, 1);
}

void BM_LegSolveOutOfReach(benchmark::State& state) {
  static const std::array<robot::Rigid, 16> targets = [] {
    std::array<robot::Rigid, 16> moved = walkTargets(1);
    for (robot::Rigid& t : moved) t.shift.z -= 0.1;
    return moved;
  }();
  solveAll(state, targets, 1);
}

void BM_FootPose(benchmark::State& state) {
  robot::Angles a{};
  for (auto _ : state) {
    a[robot::legJoints(1)[3]] += 1e-9;
    robot::Rigid foot = robot::footPose(a, 1);
    benchmark::DoNotOptimize(foot);
  }
}

}  // namespace

BENCHMARK(BM_LegSolve);
BENCHMARK(BM_LegSolveOutOfReach);
BENCHMARK(BM_FootPose);
