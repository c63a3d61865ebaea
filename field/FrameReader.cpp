/*
 * Cuts whole frames out of bytes that arrive in pieces of whatever size, and builds frames for
 * sending.
 */
#include "field/FrameReader.h"

FrameReader::Result FrameReader::next(std::string& payload, uint32_t& length) {
  if (buffer_.size() - start_ < 4) return kNeedMore;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(buffer_.data() + start_);
  length = (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
  if (length > kMaxPayload) return kTooLong;
  if (buffer_.size() - start_ - 4 < length) return kNeedMore;
  payload.assign(buffer_, start_ + 4, length);
  start_ += 4 + length;
  // Space is given back when nothing is left over; until then start_ moves past the frames already
  // taken, without shifting the bytes behind them.
  if (start_ == buffer_.size()) {
    buffer_.clear();
    start_ = 0;
  }
  return kFrame;
}

void appendFrame(const std::string& payload, std::string& out) {
  uint32_t n = static_cast<uint32_t>(payload.size());
  const char prefix[4] = {char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
  out.append(prefix, 4);
  out += payload;
}
