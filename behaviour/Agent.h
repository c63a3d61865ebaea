#ifndef VELMARK_BEHAVIOUR_AGENT_H
#define VELMARK_BEHAVIOUR_AGENT_H

#include "body/BasicAgent.h"

/// The one player object: the body plus the behaviour's decision cycle.
class Agent : public BasicAgent {
 public:
  static Agent* getSingleton();
  static void freeSingleton();

  /// One cycle of body and behaviour; sends every command of the cycle.
  void agentLoop();

 private:
  Agent() = default;
  static Agent* m_Instance;
};

#endif
