/*
 * Cuts a buffer into tokens, one per call of next(), going on from a cursor that the setters put
 * back to 0.
 */
#include "parser/Tokenizer.h"

Tokenizer::Tokenizer() : delimiter(DEFAULT_DELIMITER) {}

Tokenizer::Tokenizer(const std::string& text, const std::string& delim)
    : buffer(text), delimiter(delim) {}

void Tokenizer::set(const std::string& text, const std::string& delim) {
  buffer = text;
  delimiter = delim;
  cursor = 0;
}

void Tokenizer::setString(const std::string& text) {
  buffer = text;
  cursor = 0;
}

void Tokenizer::setDelimiter(const std::string& delim) {
  delimiter = delim;
  cursor = 0;
}

const std::string& Tokenizer::next() {
  token.clear();
  if (buffer.empty()) return token;
  // Without this the cursor could stand on a delimiter and the token would come out empty, which
  // callers read as the end.
  skipDelimiter();
  const std::string::size_type begin = cursor;
  while (cursor < buffer.size() && !isDelimiter(buffer[cursor])) ++cursor;
  token.assign(buffer, begin, cursor - begin);
  return token;
}

void Tokenizer::skipDelimiter() {
  while (cursor < buffer.size() && isDelimiter(buffer[cursor])) ++cursor;
}

bool Tokenizer::isDelimiter(char c) const {
  // The readers cut at one character; a set is searched.
  if (delimiter.size() == 1) return c == delimiter[0];
  // An empty set matches nothing, so the whole buffer becomes one token.
  return delimiter.find(c) != std::string::npos;
}
