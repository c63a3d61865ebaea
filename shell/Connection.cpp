/*
 * Carries length-framed messages over one shared TCP socket. Host and port must be set before
 * init, which binds, connects and sets the socket options; messages can flow after that. Incoming
 * bytes collect in m_Buffer, where m_Start and m_End bound the unread part, and GetMSG cuts one
 * message from it per call. Outgoing frames collect in m_Frames and leave at once, or together
 * when gathering ends.
 */
#include "shell/Connection.h"

#include <errno.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "shell/Addr.h"
#include "shell/NetErrors.h"

namespace {

const char* const kDefaultHost = "127.0.0.1";
const int kDefaultPort = 3100;
const int kWaitSeconds = 60;

}  // namespace

Connection* Connection::m_Instance = nullptr;

Connection::Connection() : m_Host(kDefaultHost), m_Port(kDefaultPort) {}

Connection* Connection::getSingleton() {
  if (m_Instance == nullptr) {
    try {
      m_Instance = new Connection();
    } catch (const velmark::net::SocketErr& e) {
      std::cerr << "cannot create socket: '" << e.what() << "'" << std::endl;
      std::exit(EXIT_FAILURE);
    }
  }
  return m_Instance;
}

void Connection::freeSingleton() {
  delete m_Instance;
  // Without the reset the next getSingleton would return the deleted object; with it, a new link
  // with the default host and port is made.
  m_Instance = nullptr;
}

void Connection::SetHostAdd(std::string host) { m_Host = std::move(host); }

void Connection::SetPortNum(int port) { m_Port = port; }

bool Connection::init() {
  using namespace velmark::net;
  std::cout << "connecting to TCP " << m_Host << ":" << m_Port << "\n";
  try {
    // Port 0 on the wildcard address lets the system choose the local port.
    bind(Addr(0, 0u));
  } catch (const BindErr& e) {
    std::cerr << "failed to bind socket with '" << e.what() << "'" << std::endl;
    close();
    return false;
  }
  try {
    connect(Addr(static_cast<unsigned short>(m_Port & 0xffff), m_Host));
  } catch (const ConnectErr& e) {
    std::cerr << "connection failed with: '" << e.what() << "'" << std::endl;
    close();
    return false;
  } catch (const HostNotFound&) {
    std::cerr << "cannot resolve host '" << m_Host << "'" << std::endl;
    close();
    return false;
  }
  if (!isConnected()) return false;

  // A pass's frames must leave at once.
  int on = 1;
  setsockopt(getFD(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  // The receive itself waits for data, so a cycle needs no separate wait.
  timeval wait = {kWaitSeconds, 0};
  setsockopt(getFD(), SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  std::cout << "connected successfully!" << std::endl;
  return true;
}

bool Connection::SelectInput() {
  for (;;) {
    // select overwrites the set and may change the timeout, so both are built anew for each try.
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(getFD(), &readable);
    timeval timeout = {kWaitSeconds, 0};
    int ready = select(getFD() + 1, &readable, nullptr, nullptr, &timeout);
    if (ready == 1) return true;
    if (ready < 0 && errno == EINTR) continue;
    std::exit(EXIT_FAILURE);
  }
}

bool Connection::GetMSG(std::string& msg) {
  receiveAtLeast(kPrefixSize);
  // Read as unsigned bytes, since a signed char of 0x80 or more would spread its sign into the
  // higher bits. The bytes 0, 0, 1, 2 give 258.
  const unsigned char* prefix = reinterpret_cast<const unsigned char*>(m_Buffer + m_Start);
  uint32_t length = (uint32_t(prefix[0]) << 24) | (uint32_t(prefix[1]) << 16) |
                    (uint32_t(prefix[2]) << 8) | uint32_t(prefix[3]);
  // The limit is 16384 - 4 = 16380. Adding the prefix size to length instead could wrap around for
  // a huge prefix and pass the check.
  if (length > kBufferSize - kPrefixSize) {
    std::cerr << "message too long; aborting" << std::endl;
    std::exit(EXIT_FAILURE);
  }
  receiveAtLeast(kPrefixSize + length);
  // Taken only after the second receive, which may move the message to the front of the buffer.
  const char* payload = m_Buffer + m_Start + kPrefixSize;

  // The text ends at the first zero byte, but m_Start still skips the full length, so the next
  // prefix is found.
  const void* zero = std::memchr(payload, '\0', length);
  size_t textLength = zero ? static_cast<const char*>(zero) - payload : length;
  msg.assign(1, '(');
  msg.append(payload, textLength);
  msg.push_back(')');
  m_Start += kPrefixSize + length;
  if (m_Start == m_End) m_Start = m_End = 0;
  return true;
}

void Connection::receiveAtLeast(unsigned int count) {
  if (m_End - m_Start >= count) return;
  // Any one message fits the buffer: the part in hand moves to the front when
  // the rest would not fit behind it.
  if (m_Start + count > kBufferSize) {
    // The old and new places can overlap, which memmove allows and memcpy does not.
    std::memmove(m_Buffer, m_Buffer + m_Start, m_End - m_Start);
    m_End -= m_Start;
    m_Start = 0;
  }
  while (m_End - m_Start < count) {
    // Waits up to 60 s (the socket's receive time-out), again after an interrupt.
    int got = recv(m_Buffer + m_End, kBufferSize - m_End);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) std::exit(EXIT_FAILURE);
    // No bytes means the server closed the link; any other error is for good.
    if (got <= 0) lost();
    m_End += static_cast<unsigned int>(got);
  }
}

void Connection::lost() {
  std::cerr << "connection to the server lost" << std::endl;
  close();
  std::exit(EXIT_FAILURE);
}

void Connection::PutMSG(const std::string& msg) {
  if (msg.empty()) return;
  uint32_t length = static_cast<uint32_t>(msg.size());
  // Each cast keeps the low 8 bits, so a 29-byte text gets the prefix 0, 0, 0, 29.
  m_Frames.push_back(static_cast<char>(length >> 24));
  m_Frames.push_back(static_cast<char>(length >> 16));
  m_Frames.push_back(static_cast<char>(length >> 8));
  m_Frames.push_back(static_cast<char>(length));
  m_Frames.append(msg);
  if (!m_Gathering) sendGathered();
}

void Connection::gatherFrames() { m_Gathering = true; }

void Connection::sendGathered() {
  // Cleared before the empty check, so gathering ends even when no frame was kept.
  m_Gathering = false;
  if (m_Frames.empty()) return;
  send(m_Frames.data(), static_cast<unsigned int>(m_Frames.size()));
  m_Frames.clear();
}

void Connection::Done() { close(); }
