#ifndef VELMARK_BEHAVIOUR_BEHAVIOURTESTFIXTURE_H
#define VELMARK_BEHAVIOUR_BEHAVIOURTESTFIXTURE_H

#include <vector>

#include "body/BodyTestFixture.h"

using States = std::vector<MyState>;  // top first

/// Pushes `topFirst` as they are, without the push rules.
inline void fill(Agent* agent, const States& topFirst, int ballState) {
  for (auto it = topFirst.rbegin(); it != topFirst.rend(); ++it) {
    agent->actionStack.push({*it, ballState});
  }
}

inline States contents(Agent::ActionStack stack) {
  States topFirst;
  for (; !stack.empty(); stack.pop()) topFirst.push_back(stack.top().state);
  return topFirst;
}

/// A fresh Agent on the field in a temporary working directory, with the
/// ball and its own place set by the test.
class BehaviourTest : public BodyTest {
 protected:
  void place(double x, double y, double heading) {
    agent->myPos = VecPosition(x, y);
    agent->myDegree = heading;
  }
  void ballAt(double x, double y) { world->ballPos = VecPosition(x, y); }
  void clearStack() {
    while (!agent->actionStack.empty()) agent->actionStack.pop();
  }
  States stack() const { return contents(agent->actionStack); }
};

#endif
