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
  /// failed wait. Returns true. GetMSG waits in its receive instead, with the
  /// same time-out.
  bool SelectInput();

  /// Receives one framed message and stores it in `msg` wrapped in one pair of
  /// parentheses. Reads what the server has sent, keeping what follows the message
  /// for the next call, and waits only when the message is not complete yet. Ends
  /// the process with status 1 when the prefix exceeds 16380, the server has gone
  /// away, or no data came for 60 s. Returns true.
  bool GetMSG(std::string& msg);

  /// Frames `msg` and sends it in one send, or keeps it for sendGathered while
  /// frames are gathered; an empty text sends nothing. A failed send is not
  /// reported.
  void PutMSG(const std::string& msg);

  /// From now on PutMSG keeps its frames, in order, instead of sending them.
  void gatherFrames();
  /// Sends the frames kept since gatherFrames in one send, and makes PutMSG
  /// send at once again. A failed send is not reported.
  void sendGathered();

  /// Closes the socket.
  void Done();

  std::string m_Host;
  int m_Port;

 private:
  static const unsigned int kBufferSize = 16384;
  static const unsigned int kPrefixSize = 4;

  Connection();
  /// Receives until the buffer holds at least `count` bytes from m_Start on.
  void receiveAtLeast(unsigned int count);
  [[noreturn]] void lost();

  static Connection* m_Instance;
  char m_Buffer[kBufferSize];
  unsigned int m_Start = 0;  // where the next message's prefix begins in m_Buffer
  unsigned int m_End = 0;    // one past the last byte received
  // Framed messages not yet sent; reused, so sending allocates only when a pass
  // outgrows every one before it.
  std::string m_Frames;
  bool m_Gathering = false;
};

#endif
