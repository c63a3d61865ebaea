/*
 * Supplies a file to a stream through a fixed buffer filled by POSIX reads. readWord lets takeWord
 * scan the buffer, which calls underflow for the next chunk and reports whether the end was met,
 * and readWord turns that into state bits. `end` ties the buffer to its place in the file, so
 * whatever refills or empties the buffer must keep it in step.
 */
#include "body/MotionFile.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// White space as the "C" locale has it, which the player never changes.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

// The base is constructed before buffer_, so it starts without a buffer and init attaches the
// finished member.
MotionFile::MotionFile() : std::istream(nullptr) { init(&buffer_); }

MotionFile::~MotionFile() { buffer_.close(); }

void MotionFile::open(const char* name) {
  if (buffer_.open(name)) {
    clear();
  } else {
    setstate(std::ios::failbit);
  }
}

void MotionFile::close() {
  if (!buffer_.close()) setstate(std::ios::failbit);
}

bool MotionFile::readWord(std::string& word) {
  if (!good()) {
    setstate(std::ios::failbit);
    return false;
  }
  word.clear();
  // A word that touches the end sets eofbit alone and is still returned; the next call then fails.
  if (buffer_.takeWord(word)) setstate(word.empty() ? std::ios::eofbit | std::ios::failbit : std::ios::eofbit);
  return !word.empty();
}

bool MotionFile::Buffer::takeWord(std::string& word) {
  const int_type eof = traits_type::eof();
  for (;;) {
    if (gptr() == egptr() && underflow() == eof) return true;
    if (!isSpace(*gptr())) break;
    gbump(1);
  }
  for (;;) {
    const char* from = gptr();
    const char* to = from;
    while (to != egptr() && !isSpace(*to)) ++to;
    // The part found so far must be saved and passed over before underflow overwrites the buffer,
    // since a word may span two chunks.
    word.append(from, to);
    gbump(static_cast<int>(to - from));
    if (to != egptr()) return false;
    if (underflow() == eof) return true;
  }
}

bool MotionFile::Buffer::open(const char* name) {
  if (fd >= 0) return false;
  do {
    fd = ::open(name, O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  end = 0;
  setg(data, data, data);
  return fd >= 0;
}

bool MotionFile::Buffer::close() {
  if (fd < 0) return false;
  // The descriptor is released even when close reports an error.
  ::close(fd);
  fd = -1;
  setg(data, data, data);
  return true;
}

MotionFile::Buffer::int_type MotionFile::Buffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  if (fd < 0) return traits_type::eof();
  ssize_t got;
  do {
    got = ::read(fd, data, kSize);
  } while (got < 0 && errno == EINTR);
  // A read error ends the input just as the end of the file does.
  if (got <= 0) return traits_type::eof();
  end += got;
  setg(data, data, data + got);
  return traits_type::to_int_type(*gptr());
}

MotionFile::Buffer::pos_type MotionFile::Buffer::seekoff(off_type offset,
                                                         std::ios_base::seekdir dir,
                                                         std::ios_base::openmode) {
  const pos_type failed(off_type(-1));
  if (fd < 0) return failed;
  // With `end` at 100 and 30 bytes unread, the position is 70.
  const off_type here = end - (egptr() - gptr());
  // Short steps back, such as readValue returning the rest of a word, need no system call while
  // they stay inside the buffer.
  if (dir == std::ios_base::cur && offset >= eback() - gptr() && offset <= egptr() - gptr()) {
    gbump(static_cast<int>(offset));
    return here + offset;
  }
  off_type target = offset;
  if (dir == std::ios_base::cur) target += here;
  const int whence = dir == std::ios_base::end ? SEEK_END : SEEK_SET;
  const off_t at = ::lseek(fd, target, whence);
  if (at < 0) return failed;
  end = at;
  // Emptying the buffer makes the next read start at the new offset.
  setg(data, data, data);
  return at;
}

MotionFile::Buffer::pos_type MotionFile::Buffer::seekpos(pos_type position,
                                                         std::ios_base::openmode mode) {
  return seekoff(off_type(position), std::ios_base::beg, mode);
}
