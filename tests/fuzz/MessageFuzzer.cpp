// Fuzzes the whole message path: SLangParser::updateFromServerMsg, then
// visionInfo::setFlagPos and one Agent::agentLoop, for a fresh player per
// input, with the motion files of motions/ and a link whose frames go nowhere.
//
// Input: the first byte is the cycle the player starts at (so that init at
// cycle 10, the decisions from cycle 100 and the cycles that are multiples of
// 20 and 21 are in reach); the rest is up to 64 server messages, one a line,
// each handed on as the link would: cut at its first zero byte, at most 16380
// bytes, in one pair of parentheses.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "behaviour/Agent.h"
#include "tests/support/LoopbackPeer.h"
#include "tests/support/PlayerPass.h"
#include "world/WorldModel.h"

namespace {

const size_t kLongestPayload = 16380;
const int kMostMessages = 64;

std::string message;

LoopbackPeer peer;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (chdir(VELMARK_MOTIONS_DIR) != 0) std::abort();
  if (!peer.link()) std::abort();
  peer.discard();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Agent::getSingleton();
  WorldModel::getSingleton()->cycle = data[0];
  const char* rest = reinterpret_cast<const char*>(data + 1);
  const char* end = reinterpret_cast<const char*>(data + size);
  for (int n = 0; n < kMostMessages && rest < end; ++n) {
    const char* lineEnd = static_cast<const char*>(std::memchr(rest, '\n', end - rest));
    if (lineEnd == nullptr) lineEnd = end;
    size_t length = lineEnd - rest;
    const void* zero = std::memchr(rest, '\0', length);
    if (zero != nullptr) length = static_cast<const char*>(zero) - rest;
    if (length > kLongestPayload) length = kLongestPayload;
    message.assign(1, '(');
    message.append(rest, length);
    message.push_back(')');
    runPlayerPass(message);
    rest = lineEnd + 1;
  }
  Agent::freeSingleton();
  WorldModel::freeSingleton();
  return 0;
}
