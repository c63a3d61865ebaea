#ifndef VELMARK_TESTS_SUPPORT_LOOPBACKPEER_H
#define VELMARK_TESTS_SUPPORT_LOOPBACKPEER_H

#include <cstddef>

/// The far end of the player's Connection for fuzzers and benchmarks: listens on
/// 127.0.0.1 at a port the system picks (so it collides with no test and no
/// server), links the Connection singleton to itself and takes the link.
class LoopbackPeer {
 public:
  LoopbackPeer() = default;
  ~LoopbackPeer();
  LoopbackPeer(const LoopbackPeer&) = delete;
  LoopbackPeer& operator=(const LoopbackPeer&) = delete;

  /// Links the Connection singleton to this peer; false when any step fails.
  bool link();
  /// Writes all `count` bytes to the player; false on failure.
  bool write(const char* bytes, std::size_t count);
  /// Closes this end: what the player sends from now on fails at once and is
  /// dropped (the Connection ignores failed sends).
  void discard();

 private:
  int listenFd_ = -1;
  int peerFd_ = -1;
};

#endif
