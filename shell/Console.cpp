#include "shell/Console.h"

#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "shell/ConsoleBuffer.h"

namespace {

// A few seconds of a player's lines.
const std::size_t kOutputCapacity = 8192;
const std::size_t kErrorCapacity = 1024;

// Never freed: std::cout and std::cerr use them until the very end of the process.
ConsoleBuffer* output = nullptr;
ConsoleBuffer* error = nullptr;

}  // namespace

void Console::install() {
  if (output != nullptr) return;
  const ConsoleBuffer::Mode mode = isatty(STDOUT_FILENO) ? ConsoleBuffer::kLineByLine : ConsoleBuffer::kHeld;
  output = new ConsoleBuffer(STDOUT_FILENO, mode, kOutputCapacity);
  error = new ConsoleBuffer(STDERR_FILENO, ConsoleBuffer::kLineByLine, kErrorCapacity, output);
  std::cout.rdbuf(output);
  std::cerr.rdbuf(error);
  // A line of standard error is written whole, at its end.
  std::cerr.unsetf(std::ios::unitbuf);
  std::atexit(&Console::flush);
}

void Console::flush() {
  if (output == nullptr) return;
  output->drain();
  error->drain();
}
