/*
 * Keeps the stack of pending actions and runs the top one on each call of doAction. The decision
 * code and the skills push states; doAction pops one, finds its row in kActions and calls the
 * skill given there. An entry carries the ballState of its push, and when that has changed by the
 * time it comes up, the whole plan is dropped. Pushing leaves at most one entry per state, so a
 * skill that asks for the same step every cycle does not make the stack grow.
 */
#include <algorithm>
#include <iostream>
#include <vector>

#include "behaviour/Agent.h"

namespace {

struct ActionRow {
  MyState state;
  const char* announce;  // printed before the action runs, or null
  bool pushedAgain;      // stays on the stack until the skill pops it
  void (*run)(Agent& agent);
};

// A row without pushedAgain has left the stack by the time it runs, so it happens once per push. A
// row with it stays until its skill pops it or the stack is emptied.
const ActionRow kActions[] = {
    {goBehindBall_state, nullptr, true, [](Agent& a) { a.goBehindBall(); }},
    {kickR_state, nullptr, true, [](Agent& a) { a.kickR(); }},
    {kickL_state, nullptr, true, [](Agent& a) { a.kickL(); }},
    {walk_state, nullptr, false, [](Agent& a) { a.walk(); }},
    {goToPos_state, "doAction -> goToPos_state\n", true, [](Agent& a) { a.goToPos(a.walkDest()); }},
    {turnR15_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnR15"); }},
    {turnL15_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnL15"); }},
    {turnR9_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnR9"); }},
    {turnL9_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnL9"); }},
    {turnR40_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnR40"); }},
    {turnL40_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnL40"); }},
    {turnL180_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnL180"); }},
    {turnR180_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnR180"); }},
    {turnL60_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnL60"); }},
    {turnR60_state, nullptr, false, [](Agent& a) { a.doActionFile4("turnR60"); }},
    {sideStepR_state, nullptr, false, [](Agent& a) { a.sideStepRToPos(a.sideStepDist); }},
    {sideStepL_state, nullptr, false, [](Agent& a) { a.sideStepLToPos(a.sideStepDist); }},
    {backward_state, nullptr, false, [](Agent& a) { a.stepBackward(); }},
    {jumpR_state, nullptr, false, [](Agent& a) { a.dive(true); }},
    {jumpL_state, nullptr, false, [](Agent& a) { a.dive(false); }},
    {faceBall_state, nullptr, false, [](Agent& a) { a.faceBall(); }},
    {turnToDeg_state, nullptr, true, [](Agent& a) { a.turnToDeg(a.turnDest); }},
};

const ActionRow* findAction(MyState state) {
  for (const ActionRow& row : kActions) {
    if (row.state == state) return &row;
  }
  return nullptr;
}

}  // namespace

bool Agent::onStack(MyState s) {
  const std::vector<actionStruct>& entries = actionStack.c;
  return std::any_of(entries.begin(), entries.end(), [s](const actionStruct& e) { return e.state == s; });
}

void Agent::removeFromStack(MyState s) {
  std::vector<actionStruct>& entries = actionStack.c;
  entries.erase(std::remove_if(entries.begin(), entries.end(), [s](const actionStruct& e) { return e.state == s; }),
                entries.end());
}

bool Agent::popIfOnTop(MyState s) {
  if (actionStack.empty() || actionStack.top().state != s) return false;
  actionStack.pop();
  return true;
}

void Agent::pushActionToStack(MyState s) {
  if (!onStack(s)) {
    // A walk step still waiting on top is replaced by the new action instead of running after it.
    if (!actionStack.empty() && actionStack.top().state == walk_state) actionStack.pop();
  } else if (s == walk_state) {
    removeFromStack(walk_state);
  } else {
    std::cout << "pushed nothing " << s << std::endl;
    return;
  }
  actionStack.push({s, ballState});
}

void Agent::pushCorrection(MyState s) {
  // Left in place, a buried entry would make the push below print "pushed nothing" and return. The
  // onStack test comes first because it also ensures that top() has an entry to read.
  if (onStack(s) && actionStack.top().state != s) removeFromStack(s);
  pushActionToStack(s);
}

void Agent::doAction() {
  if (actionStack.empty()) return;
  const actionStruct entry = actionStack.top();
  actionStack.pop();
  if (entry.ballState != ballState) {
    while (!actionStack.empty()) actionStack.pop();
    std::cout << "stack cleared by doACtion\n";
    return;
  }
  std::cout << entry.state << std::endl;
  const ActionRow* action = findAction(entry.state);
  if (action == nullptr) return;
  if (action->announce != nullptr) std::cout << action->announce;
  // This goes before the run, so that whatever the skill pushes lies above it and comes up first:
  // goBehindBall pushing goToPos_state leaves goBehindBall_state beneath. It also lets the skill
  // find itself on top when it wants to pop itself.
  if (action->pushedAgain) pushActionToStack(entry.state);
  action->run(*this);
}
