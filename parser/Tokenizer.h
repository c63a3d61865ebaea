#ifndef VELMARK_PARSER_TOKENIZER_H
#define VELMARK_PARSER_TOKENIZER_H

#include <string>

/// Blank, horizontal tab, vertical tab, line feed, carriage return, form feed.
inline constexpr char DEFAULT_DELIMITER[] = " \t\v\n\r\f";

/// Cuts a text into tokens at any character of a delimiter set.
class Tokenizer {
 public:
  Tokenizer();
  Tokenizer(const std::string& text, const std::string& delim);

  /// Starts cutting `text` at `delim` from its beginning.
  void set(const std::string& text, const std::string& delim);
  void setString(const std::string& text);
  void setDelimiter(const std::string& delim);

  /// The next run of non-delimiter characters after any delimiters; empty at the end.
  /// The reference is to `token`, valid until the next call that changes it.
  const std::string& next();
  void skipDelimiter();
  bool isDelimiter(char c) const;

  std::string buffer;
  std::string token;
  std::string delimiter;
  std::string::size_type cursor = 0;
};

#endif
