#ifndef VELMARK_GAME_SAYRELAY_H
#define VELMARK_GAME_SAYRELAY_H

#include <poll.h>

#include <memory>
#include <string>
#include <vector>

#include "field/Client.h"

/// Stands between the players and the real server on the agent port: it
/// accepts each player's link on its own address, opens one to the server for
/// it with the player's first message and passes every message through
/// unchanged, both ways. On the way it
/// notes the player's uniform number from its init, whether it has beamed and
/// the texts it says, which the server shows no monitor.
class SayRelay {
 public:
  struct Said {
    int unum;  // 0 before the player's init
    std::string text;
  };

  ~SayRelay();

  /// Listens on `address`:3100 and relays to `serverAddress`:3100; false with `error`.
  bool open(const std::string& address, const std::string& serverAddress);
  /// Adds the relay's descriptors to `fds` for one poll.
  void addPollFds(std::vector<pollfd>& fds) const;
  /// Accepts, passes on and flushes what is ready; said texts go to `said`.
  void service();
  /// Number of players linked now.
  size_t links() const { return links_.size(); }
  /// Whether the player of this number has sent a beam.
  bool beamed(int unum) const;

  std::vector<Said> said;
  std::string error;

 private:
  struct Link {
    std::unique_ptr<Client> player, server;  // server: null until the player's first message
    int unum = 0;
    bool beamed = false;
  };
  void accept();
  bool linkToServer(Link& link);
  bool pass(Link& link);
  void noteSaid(Link& link, const std::string& message);

  int listener_ = -1;
  std::string serverAddress_;
  std::vector<Link> links_;
};

#endif
