#ifndef VELMARK_SHELL_CONSOLE_H
#define VELMARK_SHELL_CONSOLE_H

/// The player's standard output and error. Standard output is held and written
/// in large pieces when it is not a terminal, line by line when it is; standard
/// error is written line by line, after what standard output holds. Whatever is
/// held is written when the process exits through exit() or a return from main.
class Console {
 public:
  /// Routes std::cout and std::cerr through the console; later calls do nothing.
  static void install();
  /// Writes out what both streams hold.
  static void flush();
};

#endif
