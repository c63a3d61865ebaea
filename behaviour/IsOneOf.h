/*
 * Looks a text up in a fixed array by exact, case-sensitive content, stopping at the first match.
 */
#ifndef VELMARK_BEHAVIOUR_ISONEOF_H
#define VELMARK_BEHAVIOUR_ISONEOF_H

#include <cstddef>
#include <string>

/// Whether `text` equals one of `texts`.
template <std::size_t N>
bool isOneOf(const std::string& text, const char* const (&texts)[N]) {
  for (const char* candidate : texts) {
    if (text == candidate) return true;
  }
  return false;
}

#endif
