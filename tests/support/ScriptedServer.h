#ifndef VELMARK_TESTS_SUPPORT_SCRIPTEDSERVER_H
#define VELMARK_TESTS_SUPPORT_SCRIPTEDSERVER_H

#include <cstdint>
#include <string>
#include <vector>

#include "loopback/AddressClaim.h"

/// A stand-in for the simulation server: listens on port 3100 of a free loopback
/// address of the tests' own (claimed for its life, see TestAddress.h), takes
/// one player, sends it frames whole or in pieces and records the frames it sends.
/// Every wait gives up after a safety time-out so that a broken player fails a
/// test instead of hanging it.
class ScriptedServer {
 public:
  ScriptedServer();
  ~ScriptedServer();
  ScriptedServer(const ScriptedServer&) = delete;
  ScriptedServer& operator=(const ScriptedServer&) = delete;

  bool listening() const { return listenFd_ >= 0; }
  /// Where the player is to connect.
  const std::string& address() const { return claim_.address; }
  /// Waits for the player to connect.
  bool accept();

  void sendFrame(const std::string& payload);
  void sendPrefix(uint32_t length);
  void sendRaw(const std::string& bytes);
  /// Closes the player's link.
  void closeClient();

  /// Reads the next frame the player sends; false when the link ends first.
  bool readFrame(std::string& payload);
  /// Reads frames until one equals `payload`; false when the link ends first.
  bool readUntil(const std::string& payload);
  /// Reads frames until the player closes the link.
  void readToEnd();
  /// Whether bytes from the player wait to be read, without waiting for any.
  bool pending() const;

  /// Every frame received so far, in order.
  std::vector<std::string> frames;

 private:
  bool readExactly(char* dest, size_t count);

  AddressClaim claim_;
  int listenFd_ = -1;
  int clientFd_ = -1;
};

#endif
