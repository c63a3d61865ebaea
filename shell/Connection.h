#ifndef VELMARK_SHELL_CONNECTION_H
#define VELMARK_SHELL_CONNECTION_H

#include <string>

#include "shell/TCPSocket.h"

/// The one TCP link to the simulation server. Every message in both directions is
/// framed by its length as a 4-byte big-endian number.
class Connection : public velmark::net::TCPSocket {
 public:
  /// Creates the link (an open, unconnected socket) on first use.
  static Connection* getSingleton();
  static void freeSingleton();

  void SetHostAdd(std::string host);
  void SetPortNum(int port);

  /// Binds and connects, printing progress on standard output and failures on
  /// standard error; false on failure, with the socket closed.
  bool init();

  /// Waits up to 60 s for data; ends the process with status 1 on time-out or on a
  /// failed wait. Returns true.
  bool SelectInput();

  /// Receives one framed message and stores it in `msg` wrapped in one pair of
  /// parentheses. Ends the process with status 1 when the prefix exceeds 16380 or
  /// the server has gone away. Returns true.
  bool GetMSG(std::string& msg);

  /// Frames and sends `msg` in one send; an empty text sends nothing. A failed
  /// send is not reported.
  void PutMSG(const std::string& msg);

  /// Closes the socket.
  void Done();

  std::string m_Host;
  int m_Port;

 private:
  static const unsigned int kBufferSize = 16384;
  static const unsigned int kPrefixSize = 4;

  Connection();
  /// Reads exactly `count` bytes into `dest`, waiting for each piece.
  void receiveExactly(char* dest, unsigned int count);
  [[noreturn]] void lost();

  static Connection* m_Instance;
  char m_Buffer[kBufferSize];
  std::string m_Frame;  // reused by PutMSG, so sending allocates only when a message outgrows it
};

#endif
