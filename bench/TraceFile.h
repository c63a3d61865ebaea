#ifndef VELMARK_BENCH_TRACEFILE_H
#define VELMARK_BENCH_TRACEFILE_H

#include <string>
#include <vector>

/// Reads a trace of server messages, one a line as the server sent them, and
/// returns each as Connection::GetMSG hands it on (in one pair of parentheses).
/// A file whose name ends in ".xz" is decompressed first. False with a message
/// in `error` when the file cannot be read or is not a whole xz stream.
bool readTraceFile(const std::string& path, std::vector<std::string>& messages,
                   std::string& error);

#endif
