#ifndef VELMARK_FIELD_FRAMEREADER_H
#define VELMARK_FIELD_FRAMEREADER_H

#include <cstddef>
#include <cstdint>
#include <string>

/// Cuts a byte stream into the link's frames: a 4-byte big-endian payload
/// length followed by the payload.
class FrameReader {
 public:
  enum Result { kNeedMore, kFrame, kTooLong };

  static const uint32_t kMaxPayload = 16380;

  void append(const char* data, size_t count) { buffer_.append(data, count); }
  /// Moves the next whole frame's payload into `payload`. kTooLong when the next
  /// frame announces more than kMaxPayload bytes (its length is in `length`).
  Result next(std::string& payload, uint32_t& length);

 private:
  std::string buffer_;
  size_t start_ = 0;  // where the next frame begins in buffer_
};

/// The frame for `payload`: its length, 4 bytes big-endian, then the payload.
void appendFrame(const std::string& payload, std::string& out);

#endif
