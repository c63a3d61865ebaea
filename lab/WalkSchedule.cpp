#include "lab/WalkSchedule.h"

#include <cmath>
#include <utility>

namespace {

// More than the walk allows: it cuts a wish to its longest steps, so this
// asks for its fastest.
const double kFastest = 2;
const double kFastestTurn = 6;
const double kArcTurn = 45 * M_PI / 180;

const std::pair<const char*, std::vector<WalkLeg>> kSchedules[] = {
    {"forward", {{10, {kFastest, 0, 0}, true}}},
    {"backward", {{10, {-kFastest, 0, 0}, true}}},
    {"left", {{10, {0, kFastest, 0}, true}}},
    {"right", {{10, {0, -kFastest, 0}, true}}},
    {"turnLeft", {{5, {0, 0, kFastestTurn}, true}}},
    {"turnRight", {{5, {0, 0, -kFastestTurn}, true}}},
    {"diagonal", {{10, {kFastest, kFastest, 0}, true}}},
    {"arc", {{8, {0.4, 0, kArcTurn}, true}}},
    {"stopAndGo", {{3, {kFastest, 0, 0}, true}, {2, {}, false}, {3, {kFastest, 0, 0}, true}}},
    // As the behaviour steers towards a point: walking while turning hard,
    // one way and then the other.
    {"zigzag",
     {{1, {0.6, 0, 2.5}, true}, {1, {0.6, 0, -2.5}, true}, {1, {0.6, 0, 2.5}, true}, {1, {0.6, 0, -2.5}, true},
      {1, {0.6, 0, 2.5}, true}, {1, {0.6, 0, -2.5}, true}, {1, {0.2, 0, 3}, true}, {1, {0.2, 0, -3}, true}}},
    // As near a point it walks to: the turn's sense flips, the walk stops
    // and starts again within a few steps.
    {"dither",
     {{0.3, {0.1, 0, 3}, true}, {0.3, {0.1, 0, -3}, true}, {0.2, {}, false}, {0.3, {0.2, 0, 3}, true},
      {0.1, {}, false}, {0.3, {0.1, 0, -3}, true}, {0.3, {0.1, 0, 3}, true}, {0.2, {}, false},
      {0.3, {0.3, 0, -2}, true}, {0.1, {}, false}, {0.3, {0, 0, 3}, true}, {0.3, {0, 0, -3}, true},
      {0.2, {}, false}, {0.3, {0.1, 0, 3}, true}, {0.3, {0.1, 0, -3}, true}, {0.2, {}, false}}},
};

}  // namespace

const std::vector<WalkLeg>* findWalkSchedule(const std::string& name) {
  for (const auto& [scheduleName, legs] : kSchedules) {
    if (name == scheduleName) return &legs;
  }
  return nullptr;
}

WalkRequest walkRequestAt(const std::vector<WalkLeg>& schedule, double seconds) {
  double end = 0;
  for (const WalkLeg& leg : schedule) {
    end += leg.seconds;
    if (seconds < end) return {leg.velocity, leg.walk};
  }
  return {};
}

double walkScheduleSeconds(const std::vector<WalkLeg>& schedule) {
  double seconds = 0;
  for (const WalkLeg& leg : schedule) seconds += leg.seconds;
  return seconds;
}
