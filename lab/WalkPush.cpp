#include "lab/WalkPush.h"

#include <utility>

namespace {

// Four seconds into a walk at full speed, well past its start.
const std::pair<const char*, WalkPush> kPushes[] = {
    {"enginePushL", {4, 0.5}},
    {"enginePushR", {4, -0.5}},
};

}  // namespace

const WalkPush* findWalkPush(const std::string& trial) {
  for (const auto& [name, push] : kPushes) {
    if (trial == name) return &push;
  }
  return nullptr;
}
