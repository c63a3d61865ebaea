#ifndef VELMARK_SHELL_CONSOLEBUFFER_H
#define VELMARK_SHELL_CONSOLEBUFFER_H

#include <cstddef>
#include <streambuf>
#include <vector>

/// A stream buffer that writes to a file descriptor in few calls: it holds the
/// text until it has no room left or until drain(), and in line-by-line mode
/// also writes at every line end and at every flush of its stream.
class ConsoleBuffer : public std::streambuf {
 public:
  enum Mode { kHeld, kLineByLine };

  /// `before`, when given, is drained before this buffer writes, so that the
  /// lines of two descriptors sharing one log keep their order.
  ConsoleBuffer(int fd, Mode mode, std::size_t capacity, ConsoleBuffer* before = nullptr);
  ~ConsoleBuffer() override;
  ConsoleBuffer(const ConsoleBuffer&) = delete;
  ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

  /// Writes out everything held; false when the descriptor refuses it (the text
  /// is dropped then, as an unbuffered stream would have lost it).
  bool drain();

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void hold(const char* text, std::size_t count);
  bool writeAll(const char* text, std::size_t count);

  int fd_;
  Mode mode_;
  ConsoleBuffer* before_;
  std::vector<char> held_;  // allocated once; used_ bytes of it are held
  std::size_t used_ = 0;
};

#endif
