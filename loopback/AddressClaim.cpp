#include "loopback/AddressClaim.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

namespace {

bool isAddress(const std::string& text) {
  in_addr a{};
  return ::inet_pton(AF_INET, text.c_str(), &a) == 1;
}

/// The address as /proc/net/tcp writes it: the four bytes in memory order, in hex.
std::string procAddress(const std::string& address, int port) {
  in_addr a{};
  if (::inet_pton(AF_INET, address.c_str(), &a) != 1) return "";
  char text[16];
  std::snprintf(text, sizeof(text), "%08X:%04X", a.s_addr, port);
  return text;
}

}  // namespace

AddressClaim::~AddressClaim() { release(); }

AddressClaim::AddressClaim(AddressClaim&& other) noexcept
    : address(std::move(other.address)), lockFd_(std::exchange(other.lockFd_, -1)) {
  other.address.clear();
}

AddressClaim& AddressClaim::operator=(AddressClaim&& other) noexcept {
  if (this != &other) {
    release();
    address = std::move(other.address);
    other.address.clear();
    lockFd_ = std::exchange(other.lockFd_, -1);
  }
  return *this;
}

bool AddressClaim::claimFree(const std::string& prefix, int first, int last) {
  release();
  for (int n = first; n <= last; ++n) {
    const std::string candidate = prefix + std::to_string(n);
    if (!isAddress(candidate)) return false;
    if (listening(candidate, kAgentPort) || listening(candidate, kMonitorPort)) continue;
    if (hold(candidate)) return true;
  }
  return false;
}

bool AddressClaim::hold(const std::string& candidate) {
  // Only a dotted address reaches the lock file's name, never a path. The name
  // is the one the real-server finder has always locked, so that claims of
  // builds from before and after this class see each other.
  if (!isAddress(candidate)) return false;
  const std::string path = "/tmp/velmark-realserver-" + candidate + ".lock";
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  release();
  lockFd_ = fd;
  address = candidate;
  return true;
}

void AddressClaim::release() {
  if (lockFd_ >= 0) ::close(lockFd_);
  lockFd_ = -1;
  address.clear();
}

bool AddressClaim::listening(const std::string& address, int port) {
  const std::string exact = procAddress(address, port);
  const std::string any = procAddress("0.0.0.0", port);
  std::ifstream in("/proc/net/tcp");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state;
    fields >> slot >> local >> remote >> state;
    if (state == "0A" && (local == exact || local == any)) return true;
  }
  return false;
}
