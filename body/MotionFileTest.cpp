/*
 * Checks that MotionFile behaves like std::ifstream. The first test reads the same files through
 * both and compares logs of words, positions and end states, so the library stream supplies the
 * expected result; the others check opening, closing and rereading by hand-written values. The
 * fixture gives each test a temporary directory and afterwards deletes the files made through
 * write().
 */
#include "body/MotionFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

class MotionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmark-motionfile-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    dir_ = pattern;
  }

  void TearDown() override {
    // rmdir() succeeds on an empty directory only, so the files go first. A name written twice is
    // listed twice; its second remove() fails and is ignored.
    for (const std::string& name : files_) std::remove(name.c_str());
    EXPECT_EQ(0, rmdir(dir_.c_str()));
  }

  std::string write(const std::string& name, const std::string& content) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before a test opens it.
    std::ofstream(path) << content;
    files_.push_back(path);
    return path;
  }

 protected:
  std::string dir_;

 private:
  std::vector<std::string> files_;
};

// Reads words with `read` as the motion readers do: each word, then a step
// back over `back` of its characters (as far as the word goes), logging what
// was read, each position and the stream's state at the end.
template <typename Stream, typename Read>
std::string readAsTheReaders(Stream& in, std::size_t back, Read read) {
  std::ostringstream log;
  std::string word;
  while (read(in, word)) {
    log << word << '@' << in.tellg() << ' ';
    // A word just read has at least one character, so size() - 1 cannot wrap. With back 3, "LKP"
    // gives step 2 and the next read returns "KP"; with back 0 it returns the following word.
    const std::size_t step = std::min(back, word.size() - 1);
    if (step > 0) in.seekg(-static_cast<std::streamoff>(step), std::ios::cur);
    if (!read(in, word)) break;
    log << word << ' ';
  }
  log << "eof " << in.eof() << " fail " << in.fail() << " bad " << in.bad();
  return log.str();
}

TEST_F(MotionFileTest, ReadsAndStepsBackAsTheLibraryFileStreamDoes) {
  std::string large;
  for (int k = 0; large.size() < 3 * 8192; ++k) large += "LKneePitchCommand -0.0" + std::to_string(k) + "e1 move 1\n";
  // The 8190 spaces put "straddles" across offset 8192, two characters before it and seven after;
  // the run of 20000 is longer than two such blocks.
  std::string longWords(8190, ' ');
  longWords += "straddles " + std::string(20000, 'w') + " \v\f\r end";
  const std::string contents[] = {"", "   ", "LKP 0.5 MOVE 0.2", "a\tbb\nccc  dddd\n", large, longWords};
  for (const std::string& content : contents) {
    const std::string path = write("motion.txt", content);
    for (std::size_t back : {0, 1, 3, 12}) {
      SCOPED_TRACE(content.substr(0, 20) + " back " + std::to_string(back));
      auto extract = [](std::istream& in, std::string& word) { return bool(in >> word); };
      std::ifstream expected(path);
      const std::string expectedLog = readAsTheReaders(expected, back, extract);
      MotionFile file;
      file.open(path);
      EXPECT_EQ(expectedLog, readAsTheReaders(file, back, extract));
      MotionFile words;
      words.open(path);
      auto readWord = [](MotionFile& in, std::string& word) { return in.readWord(word); };
      EXPECT_EQ(expectedLog, readAsTheReaders(words, back, readWord));
    }
  }
}

TEST_F(MotionFileTest, OpensAndClosesAsTheLibraryFileStreamDoes) {
  const std::string first = write("first.txt", "first");
  const std::string second = write("second.txt", "second");
  MotionFile file;
  file.close();  // nothing open
  EXPECT_TRUE(file.fail());
  file.open(dir_ + "/missing.txt");
  EXPECT_FALSE(file.is_open());
  EXPECT_TRUE(file.fail());

  file.open(first);
  EXPECT_TRUE(file.is_open());
  EXPECT_TRUE(file.good());
  file.open(second);  // one is open: it stays, the stream fails
  EXPECT_TRUE(file.fail());
  // The refused open left failbit set, which would make the extraction fail; reading "first" then
  // shows that the first file is still the open one.
  file.clear();
  std::string word;
  EXPECT_TRUE(file >> word);
  EXPECT_EQ("first", word);

  file.close();
  EXPECT_FALSE(file.is_open());
  EXPECT_FALSE(file >> word);
  file.open(second);  // a successful open clears the failure
  EXPECT_TRUE(file >> word);
  EXPECT_EQ("second", word);
}

TEST_F(MotionFileTest, AFileChangedOnDiskIsReadAsItIsAtTheNextOpen) {
  const std::string path = write("walk.txt", "LKP 0.1");
  MotionFile file;
  std::string word;
  file.open(path);
  EXPECT_TRUE(file >> word >> word);
  EXPECT_EQ("0.1", word);
  file.close();
  // Both contents are seven bytes long, so the file's size does not give the change away.
  write("walk.txt", "LKP 0.7");
  file.open(path);
  EXPECT_TRUE(file >> word >> word);
  EXPECT_EQ("0.7", word);
}

}  // namespace
