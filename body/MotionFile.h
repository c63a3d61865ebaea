#ifndef VELMARK_BODY_MOTIONFILE_H
#define VELMARK_BODY_MOTIONFILE_H

#include <istream>
#include <streambuf>
#include <string>

/// A motion file read as a stream, as std::ifstream reads it (opening,
/// closing, failing and seeking alike), but through POSIX calls into a buffer
/// of its own, so that opening and reading allocate nothing. The file is read
/// from disk as it is played, a chunk at a time.
class MotionFile : public std::istream {
 public:
  MotionFile();
  ~MotionFile();
  MotionFile(const MotionFile&) = delete;
  MotionFile& operator=(const MotionFile&) = delete;

  /// Opens `name` for reading and clears the state; fails (failbit) when the
  /// file cannot be opened or a file is open already, which stays open.
  void open(const char* name);
  void open(const std::string& name) { open(name.c_str()); }
  /// Closes the file; fails (failbit) when none is open.
  void close();
  bool is_open() const { return buffer_.fd >= 0; }
  /// Reads the next word as `>>` into a std::string does in the "C" locale:
  /// white space skipped, then the characters up to the next white space or
  /// the end, with the same state bits; without the stream's machinery for
  /// each word, since the motion step reads a frame of words every other cycle.
  bool readWord(std::string& word);

 private:
  struct Buffer : std::streambuf {
    static const int kSize = 8192;
    int fd = -1;
    off_type end = 0;  // offset in the file of the byte after the buffer's last
    char data[kSize];

    bool open(const char* name);
    /// Appends the next word to `word`; true when the end of the file was met.
    bool takeWord(std::string& word);
    bool close();
    int_type underflow() override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;
  };

  Buffer buffer_;
};

#endif
