/*
 * Loads a recorded trace whole into memory, unpacks it there if the name ends in .xz, and splits
 * it at newlines. Messages are appended to the caller's vector only after the unpacking, so a
 * failed call leaves the vector as it was.
 */
#include "bench/TraceFile.h"

#include <lzma.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace {

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool decompressXz(const std::string& packed, std::string& text) {
  lzma_stream stream = LZMA_STREAM_INIT;
  if (lzma_stream_decoder(&stream, UINT64_MAX, 0) != LZMA_OK) return false;
  stream.next_in = reinterpret_cast<const uint8_t*>(packed.data());
  stream.avail_in = packed.size();
  uint8_t chunk[1 << 16];
  lzma_ret status = LZMA_OK;
  // All input is handed over at once, hence LZMA_FINISH; a truncated stream then ends the loop
  // with an error status instead of LZMA_STREAM_END.
  while (status == LZMA_OK) {
    stream.next_out = chunk;
    stream.avail_out = sizeof(chunk);
    status = lzma_code(&stream, LZMA_FINISH);
    text.append(reinterpret_cast<const char*>(chunk), sizeof(chunk) - stream.avail_out);
  }
  lzma_end(&stream);
  return status == LZMA_STREAM_END;
}

}  // namespace

bool readTraceFile(const std::string& path, std::vector<std::string>& messages,
                   std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) {
    error = "cannot read the trace " + path;
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (endsWith(path, ".xz")) {
    std::string packed;
    packed.swap(text);
    if (!decompressXz(packed, text)) {
      error = "the trace " + path + " is not a whole xz stream";
      return false;
    }
  }
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // Blank lines give no message; a line "(a)(b)" becomes "((a)(b))".
    if (!line.empty()) messages.push_back("(" + line + ")");
  }
  return true;
}
