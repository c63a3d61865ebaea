/*
 * Plays a list of named steps through a ChainPlayer, one request per call of advance(). False
 * means that a request was made and the chain goes on; true means that no step is left.
 */
#include "lab/TrialChain.h"

#include <algorithm>
#include <sstream>

namespace {

const char* const kWalk = "walk";
const char* const kWalkEnd = "walkend";

}  // namespace

TrialChain::TrialChain(const std::string& steps, int loops) : steps_(words(steps)), loops_(loops) {}

// Splits at any white space; an empty text gives no steps, so the first advance() returns true.
std::vector<std::string> TrialChain::words(const std::string& steps) {
  std::istringstream in(steps);
  std::vector<std::string> result;
  std::string word;
  while (in >> word) result.push_back(word);
  return result;
}

int TrialChain::walks() const { return static_cast<int>(std::count(steps_.begin(), steps_.end(), kWalk)); }

bool TrialChain::advance(ChainPlayer& player) {
  while (step_ < steps_.size()) {
    const std::string& step = steps_[step_];
    if (step == kWalk) {
      // With 8 loops a walk step asks 1 + 8 = 9 times before the chain moves on.
      if (filesAsked_ < 1 + loops_) {
        player.walk(true);
        ++filesAsked_;
        return false;
      }
    } else if (step == kWalkEnd) {
      if (filesAsked_ == 0) {
        player.walk(false);
        ++filesAsked_;
        return false;
      }
    } else if (filesAsked_ == 0) {
      // Read before start() so it tells what the step found. If walking was still wanted, the
      // request is not counted and the next call starts the same step again.
      const bool endsWalk = player.walkWanted();
      player.start(step);
      if (!endsWalk) ++filesAsked_;
      return false;
    }
    ++step_;
    filesAsked_ = 0;
  }
  return true;
}
