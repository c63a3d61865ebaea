#ifndef VELMARK_LOOPBACK_ADDRESSCLAIM_H
#define VELMARK_LOOPBACK_ADDRESSCLAIM_H

#include <string>

/// Holds one loopback address for a server of this process, so that runs side
/// by side (tests of two checkouts, lab jobs, games) never meet on one. A claim
/// is a lock file in /tmp that the system releases when its holder ends, so a
/// crashed run leaves nothing held. Released by release() or the destructor.
class AddressClaim {
 public:
  /// The ports a server takes on its address: agents and monitors.
  static constexpr int kAgentPort = 3100;
  static constexpr int kMonitorPort = 3200;

  AddressClaim() = default;
  ~AddressClaim();
  AddressClaim(AddressClaim&& other) noexcept;
  AddressClaim& operator=(AddressClaim&& other) noexcept;
  AddressClaim(const AddressClaim&) = delete;
  AddressClaim& operator=(const AddressClaim&) = delete;

  /// Holds the first `prefix` + N (e.g. "127.0.4." + N), N from `first` to
  /// `last`, where nothing listens on the agent or monitor port and no other
  /// claim holds it; false when none is free (or the prefix makes no IPv4
  /// address), holding nothing then.
  bool claimFree(const std::string& prefix, int first, int last);
  /// Holds `candidate` whatever listens on it; false when it is no IPv4 address
  /// or another claim holds it, keeping what was held before.
  bool hold(const std::string& candidate);
  void release();

  /// Whether something listens on TCP `port` of IPv4 `address` (or of all addresses).
  static bool listening(const std::string& address, int port);

  std::string address;  // the one held; empty when none
 private:
  int lockFd_ = -1;
};

#endif
