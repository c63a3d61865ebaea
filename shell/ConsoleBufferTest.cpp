/*
 * Checks when ConsoleBuffer writes and in what order, by looking at what has reached a pipe. Each
 * test builds its buffers on the pipe's write end, and written takes out what has arrived since
 * the last call.
 */
#include "shell/ConsoleBuffer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

namespace {

// A pipe whose far end the test reads without waiting: what the buffer has not
// written is not there.
class ConsoleBufferTest : public ::testing::Test {
 protected:
  // With O_NONBLOCK, reading an empty pipe fails at once, which ends the loop in written instead
  // of hanging the test.
  void SetUp() override { ASSERT_EQ(0, pipe2(fds, O_NONBLOCK)); }
  void TearDown() override {
    close(fds[0]);
    close(fds[1]);
  }

  std::string written() {
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = read(fds[0], chunk, sizeof chunk)) > 0) text.append(chunk, static_cast<size_t>(got));
    return text;
  }

  int fds[2];
};

TEST_F(ConsoleBufferTest, HeldTextWaitsForTheDrainWhateverTheFlushes) {
  ConsoleBuffer buffer(fds[1], ConsoleBuffer::kHeld, 64);
  std::ostream out(&buffer);
  out << "BEAAM " << 3 << std::endl;
  out << "5\n" << std::flush;
  out.put('x');
  EXPECT_EQ("", written());
  EXPECT_TRUE(buffer.drain());
  EXPECT_EQ("BEAAM 3\n5\nx", written());
}

TEST_F(ConsoleBufferTest, LineByLineWritesEachEndedLineAndEachFlush) {
  ConsoleBuffer buffer(fds[1], ConsoleBuffer::kLineByLine, 64);
  std::ostream out(&buffer);
  out << "half";
  EXPECT_EQ("", written());
  out.put('\n');
  EXPECT_EQ("half\n", written());
  out << "a\nb";
  EXPECT_EQ("a\nb", written()) << "the piece with the line end goes whole";
  out << "c" << std::flush;
  EXPECT_EQ("c", written());
}

TEST_F(ConsoleBufferTest, KeepsOrderAndLosesNothingBeyondItsCapacity) {
  std::string expected;
  {
    // With capacity 8, "abc" and "defgh" fill the block exactly, "i" forces a drain, and the long
    // piece bypasses the block. The inner scope ends the buffer's life before the pipe is read.
    ConsoleBuffer buffer(fds[1], ConsoleBuffer::kHeld, 8);
    std::ostream out(&buffer);
    for (const char* piece : {"abc", "defgh", "i", "a piece longer than the buffer", "jk"}) {
      out << piece;
      expected += piece;
    }
  }
  EXPECT_EQ(expected, written()) << "drained on destruction";
}

TEST_F(ConsoleBufferTest, TheSecondStreamWritesAfterWhatTheFirstHolds) {
  // Declared before error, so it is destroyed after it; error's destructor still drains this
  // buffer.
  ConsoleBuffer output(fds[1], ConsoleBuffer::kHeld, 64);
  ConsoleBuffer error(fds[1], ConsoleBuffer::kLineByLine, 64, &output);
  std::ostream out(&output);
  std::ostream err(&error);
  out << "BEAAM (beam -3 3 -0)" << std::endl;
  err << "connection to the server lost" << std::endl;
  out << "after\n";
  EXPECT_EQ("BEAAM (beam -3 3 -0)\nconnection to the server lost\n", written());
  output.drain();
  EXPECT_EQ("after\n", written());
}

}  // namespace
