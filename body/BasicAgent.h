#ifndef VELMARK_BODY_BASICAGENT_H
#define VELMARK_BODY_BASICAGENT_H

#include <atomic>

/// The robot's body: joints, motions, init and beam, getting up, head scan.
class BasicAgent {
 public:
  BasicAgent();
  virtual ~BasicAgent();

  /// Sends the init command that registers the uniform number and team.
  void sendPlayerInfo();

  // Written by the SIGINT handler and read by the main loop.
  std::atomic<bool> running;
  int unum;
};

static_assert(std::atomic<bool>::is_always_lock_free, "the interrupt flag must be lock-free");

#endif
