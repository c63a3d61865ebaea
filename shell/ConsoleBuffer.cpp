/*
 * Collects text in a fixed block and passes it to a descriptor in few writes. Characters arrive
 * through overflow or xsputn and meet in hold, which decides when to drain. A drain first empties
 * the buffer given as before_, which must therefore outlive this one.
 */
#include "shell/ConsoleBuffer.h"

#include <errno.h>
#include <unistd.h>

#include <cstring>

ConsoleBuffer::ConsoleBuffer(int fd, Mode mode, std::size_t capacity, ConsoleBuffer* before)
    : fd_(fd), mode_(mode), before_(before), held_(capacity) {}

ConsoleBuffer::~ConsoleBuffer() { drain(); }

bool ConsoleBuffer::drain() {
  if (before_ != nullptr) before_->drain();
  bool written = writeAll(held_.data(), used_);
  // Reset even after a failed write, so the same text is not tried again.
  used_ = 0;
  return written;
}

// No put area: every character comes here or to xsputn, so a line end is
// never missed.
ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char ch = traits_type::to_char_type(c);
  hold(&ch, 1);
  return c;
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count) {
  if (count > 0) hold(text, static_cast<std::size_t>(count));
  return count;
}

int ConsoleBuffer::sync() {
  // Makes std::endl and std::flush cost no write in held mode.
  if (mode_ == kHeld) return 0;
  return drain() ? 0 : -1;
}

void ConsoleBuffer::hold(const char* text, std::size_t count) {
  if (used_ + count > held_.size()) {
    drain();
    // Text larger than the whole block is written directly; the drain above has already sent what
    // came earlier, so the order holds.
    if (count > held_.size()) {
      writeAll(text, count);
      return;
    }
  }
  std::memcpy(held_.data() + used_, text, count);
  used_ += count;
  if (mode_ == kLineByLine && std::memchr(text, '\n', count) != nullptr) drain();
}

bool ConsoleBuffer::writeAll(const char* text, std::size_t count) {
  while (count > 0) {
    ssize_t wrote = ::write(fd_, text, count);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text += wrote;
    count -= static_cast<std::size_t>(wrote);
  }
  return true;
}
