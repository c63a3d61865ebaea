// Fuzzes the framed receive path of Connection::GetMSG with bytes that really
// pass through a loopback TCP link.
//
// The input is read as a stream of frames: 4 bytes of prefix, then the payload.
// A prefix above 16380 or a server that goes away ends the process by design,
// so the input mapping keeps every frame receivable: the prefix is taken modulo
// 16381 (values within the bound keep their own bytes), and a last frame whose
// payload is cut short gets the prefix of what is there. Each frame is written
// to the link and received before the next, and the message must be the
// payload up to its first zero byte in one pair of parentheses.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "shell/Connection.h"
#include "tests/support/LoopbackPeer.h"

namespace {

const uint32_t kLongestPayload = 16380;
const size_t kPrefixSize = 4;

LoopbackPeer peer;
std::string frame;
std::string message;
std::string expected;

uint32_t readPrefix(const uint8_t* bytes) {
  return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
         uint32_t(bytes[3]);
}

void putPrefix(std::string& out, uint32_t length) {
  out.push_back(static_cast<char>(length >> 24));
  out.push_back(static_cast<char>(length >> 16));
  out.push_back(static_cast<char>(length >> 8));
  out.push_back(static_cast<char>(length));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!peer.link()) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Connection* connection = Connection::getSingleton();
  while (size >= kPrefixSize) {
    uint32_t length = readPrefix(data) % (kLongestPayload + 1);
    data += kPrefixSize;
    size -= kPrefixSize;
    if (length > size) length = static_cast<uint32_t>(size);
    const char* payload = reinterpret_cast<const char*>(data);
    data += length;
    size -= length;

    frame.clear();
    putPrefix(frame, length);
    frame.append(payload, length);
    if (!peer.write(frame.data(), frame.size())) std::abort();
    connection->GetMSG(message);

    const void* zero = std::memchr(payload, '\0', length);
    size_t textLength = zero ? static_cast<const char*>(zero) - payload : length;
    expected.assign(1, '(');
    expected.append(payload, textLength);
    expected.push_back(')');
    if (message != expected) __builtin_trap();
  }
  return 0;
}
