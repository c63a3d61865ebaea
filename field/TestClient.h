#ifndef VELMARK_FIELD_TESTCLIENT_H
#define VELMARK_FIELD_TESTCLIENT_H

#include <string>

/// A bare player link for the practice server's tests: connects to
/// ADDRESS:3100, sends and reads frames. Reads give up after a safety time-out.
class TestClient {
 public:
  explicit TestClient(const std::string& address, int port = 3100);
  ~TestClient();
  TestClient(const TestClient&) = delete;
  TestClient& operator=(const TestClient&) = delete;

  bool connected() const { return fd_ >= 0; }
  void send(const std::string& payload);
  void sendRaw(const std::string& bytes);
  /// The next frame's payload; false when the link ends first.
  bool read(std::string& payload);
  /// Whether the server has closed the link (after reading what is left).
  bool closedByServer();

 private:
  bool readExactly(char* dest, size_t count);
  int fd_ = -1;
};

#endif
