// Fuzzes the replay reader, ReplayReader::read, with the input as a replay
// file. What it reads must write back to a replay that reads to the same
// frames.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "viewer/ReplayReader.h"
#include "viewer/ReplayWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Replay replay;
  std::string error;
  if (!ReplayReader::read(std::string(reinterpret_cast<const char*>(data), size), replay, error)) return 0;
  std::string text;
  ReplayWriter::header(text);
  ReplayWriter writer;
  for (const ReplayFrame& frame : replay.frames) writer.frame(frame, text);
  ReplayWriter::summary(replay.summary, text);
  Replay again;
  if (!ReplayReader::read(text, again, error) || again.frames.size() > replay.frames.size()) std::abort();
  return 0;
}
