/*
 * Checks that the framing survives bytes arriving in different pieces and that the length limit
 * acts on the prefix alone.
 */
#include "field/FrameReader.h"

#include <gtest/gtest.h>

namespace {

std::string prefix(uint32_t n) {
  return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)};
}

TEST(FrameReader, SameFramesWhetherBytesComeWholeOrOneByOne) {
  std::string stream;
  appendFrame("(scene rsg/agent/nao/nao.rsg)", stream);
  appendFrame("", stream);
  appendFrame("(syn)", stream);
  // The payload has 29 characters, so the first frame takes 33 bytes.
  EXPECT_EQ(prefix(29) + "(scene rsg/agent/nao/nao.rsg)", stream.substr(0, 33));

  for (size_t piece : {stream.size(), size_t(1), size_t(3)}) {
    SCOPED_TRACE(piece);
    FrameReader reader;
    std::vector<std::string> got;
    std::string payload;
    uint32_t length = 0;
    // Pieces of 1 and 3 bytes split prefixes as well as payloads, and one piece can end a frame
    // and begin the next, hence the inner loop. The empty payload must come out as a frame, not as
    // kNeedMore.
    for (size_t at = 0; at < stream.size(); at += piece) {
      reader.append(stream.data() + at, std::min(piece, stream.size() - at));
      while (reader.next(payload, length) == FrameReader::kFrame) got.push_back(payload);
    }
    EXPECT_EQ((std::vector<std::string>{"(scene rsg/agent/nao/nao.rsg)", "", "(syn)"}), got);
  }
}

// 16380 is still allowed and merely waits for its payload. The last case has the top bit set and
// would pass as negative if the length were signed.
TEST(FrameReader, RefusesFramesOverTheLimitBeforeTheirPayloadArrives) {
  struct Case {
    uint32_t length;
    FrameReader::Result result;
  } cases[] = {
      {16380, FrameReader::kNeedMore},
      {16381, FrameReader::kTooLong},
      {0x80000000u, FrameReader::kTooLong},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    FrameReader reader;
    std::string p = prefix(c.length);
    reader.append(p.data(), p.size());
    std::string payload;
    uint32_t length = 0;
    EXPECT_EQ(c.result, reader.next(payload, length));
    if (c.result == FrameReader::kTooLong) {
      EXPECT_EQ(c.length, length);
    }
  }
}

}  // namespace
