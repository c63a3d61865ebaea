// The lower bound of a player's cost in real time: a program that does nothing
// but what every player must, to measure beside the player. It registers a
// robot, then for each server message reads it whole and answers at once with
// one write holding a zero-speed command for every joint and "(syn)", as many
// bytes as a player's quietest pass. No parsing, no decision, no output.
//
//   velmark_floor_player --host=IP [--unum=N]   (port 3100; ends when the server goes)

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const int kPort = 3100;
const std::size_t kBufferSize = 1 << 17;
const char* const kAnswer =
    "(he1 0)(he2 0)(rae1 0)(rae2 0)(rae3 0)(rae4 0)(lae1 0)(lae2 0)(lae3 0)(lae4 0)"
    "(rle1 0)(rle2 0)(rle3 0)(rle4 0)(rle5 0)(rle6 0)"
    "(lle1 0)(lle2 0)(lle3 0)(lle4 0)(lle5 0)(lle6 0)";

void appendFrame(std::string& out, const std::string& text) {
  const std::uint32_t length = htonl(static_cast<std::uint32_t>(text.size()));
  out.append(reinterpret_cast<const char*>(&length), sizeof length);
  out += text;
}

bool sendAll(int fd, const std::string& data) {
  std::size_t sent = 0;
  while (sent < data.size()) {
    const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

int connectTo(const char* host) {
  sockaddr_in address = {};
  address.sin_family = AF_INET;
  address.sin_port = htons(kPort);
  if (::inet_pton(AF_INET, host, &address.sin_addr) != 1) return -1;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return fd;
}

}  // namespace

int main(int argc, char** argv) {
  const char* host = "127.0.0.1";
  int unum = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--host=", 7) == 0) host = argv[i] + 7;
    if (std::strncmp(argv[i], "--unum=", 7) == 0) unum = std::atoi(argv[i] + 7);
  }
  const int fd = connectTo(host);
  if (fd < 0) {
    std::fprintf(stderr, "velmark_floor_player: cannot connect to %s:%d\n", host, kPort);
    return 1;
  }
  std::string out;
  appendFrame(out, "(scene rsg/agent/nao/nao.rsg)");
  appendFrame(out, "(init (unum " + std::to_string(unum) + ")(teamname Floor))");
  if (!sendAll(fd, out)) return 1;
  std::string answer;
  appendFrame(answer, kAnswer);
  appendFrame(answer, "(syn)");

  static char buffer[kBufferSize];
  std::size_t start = 0;
  std::size_t end = 0;
  for (;;) {
    // Whole messages in hand are answered one by one; the wait happens only
    // when none is.
    if (end - start >= 4) {
      std::uint32_t length;
      std::memcpy(&length, buffer + start, 4);
      length = ntohl(length);
      if (length > kBufferSize - 4) return 1;
      if (end - start >= 4 + length) {
        start += 4 + length;
        if (start == end) start = end = 0;
        if (!sendAll(fd, answer)) return 0;
        continue;
      }
    }
    if (start > 0) {
      std::memmove(buffer, buffer + start, end - start);
      end -= start;
      start = 0;
    }
    const ssize_t got = ::recv(fd, buffer + end, kBufferSize - end, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return 0;
    end += static_cast<std::size_t>(got);
  }
}
