#include "parser/SLangParser.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// What isspace() counts as white space in the "C" locale, which the player never
// changes: blank, tab, line feed, vertical tab, form feed, carriage return.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool endsWord(char c) { return isSpace(c) || c == '(' || c == ')' || c == ';'; }

// Item strings of lists read before, kept with their storage: the next items
// are copied into them, so that reading messages of the same shape allocates
// nothing. Every list's items go back here when the list is read again.
std::vector<std::string> spareItems;

// Empties `items` into the spare strings, its first item on top, so that the
// list read next into it gets back the strings of the same places.
void releaseItems(std::vector<std::string>& items) {
  while (!items.empty()) {
    spareItems.push_back(std::move(items.back()));
    items.pop_back();
  }
}

void appendItem(std::vector<std::string>& items, std::string::const_iterator begin,
                std::string::const_iterator end) {
  if (spareItems.empty()) {
    items.emplace_back(begin, end);
    return;
  }
  items.push_back(std::move(spareItems.back()));
  spareItems.pop_back();
  items.back().assign(begin, end);
}

}  // namespace

namespace {

// True when one of the eight bytes of `word` is a parenthesis: '(' and ')'
// differ only in the lowest bit, so both become ')' with that bit set, and the
// test for a zero byte after the exclusive or finds either.
bool holdsParenthesis(std::uint64_t word) {
  const std::uint64_t ones = 0x0101010101010101;
  const std::uint64_t highs = 0x8080808080808080;
  const std::uint64_t closing = 0x2929292929292929;
  const std::uint64_t v = (word | ones) ^ closing;
  return ((v - ones) & ~v & highs) != 0;
}

// The end of the list opening at `p`: past its closing parenthesis, or `end`.
// Most of a message lies between parentheses, so it is passed eight bytes at a
// time.
const char* listEnd(const char* p, const char* end) {
  int depth = 0;
  for (;;) {
    std::uint64_t word;
    while (end - p >= 8 && (std::memcpy(&word, p, 8), !holdsParenthesis(word))) p += 8;
    char c;
    do {
      if (p == end) return end;
      c = *p++;
    } while ((c | 1) != ')');
    depth += c == '(' ? 1 : -1;
    if (depth == 0) return p;
  }
}

// Moves `it` past the item that starts there: a list up to its closing
// parenthesis (or the end), otherwise a word.
void skipItem(std::string::const_iterator& it, const std::string::const_iterator& end) {
  if (*it == '(') {
    const char* from = &*it;
    it += listEnd(from, from + (end - it)) - from;
  } else {
    while (it != end && !endsWord(*it)) ++it;
  }
}

// The walk of parseSExpression, handing each direct item's range to `take`.
template <typename Take>
bool walkSExpression(const std::string& input, std::vector<std::string>* comments, Take take) {
  bool opened = false;
  std::string::const_iterator it = input.begin();
  const std::string::const_iterator end = input.end();
  while (it != end) {
    const char c = *it;
    if (isSpace(c)) {
      if (SLangParser::gotoFirstNonSpace(it, end) == 0) return false;
    } else if (c == '\0') {
      return false;
    } else if (c == ')') {
      return opened;
    } else if (c == ';') {
      SLangParser::extractSExpComment(it, end, comments);
    } else if (c == '(' && !opened) {
      opened = true;
      ++it;
    } else {
      const std::string::const_iterator start = it;
      skipItem(it, end);
      take(start, it);
      if (it == end) return false;
    }
  }
  return false;
}

}  // namespace

bool SLangParser::parseSExpression(const std::string& input, std::vector<std::string>& items,
                                   std::vector<std::string>* comments) {
  releaseItems(items);
  if (comments != nullptr) comments->clear();
  return walkSExpression(input, comments,
                         [&items](std::string::const_iterator b, std::string::const_iterator e) {
                           appendItem(items, b, e);
                         });
}

bool SLangParser::splitSExpression(const std::string& input, std::vector<std::string_view>& items) {
  items.clear();
  return walkSExpression(input, nullptr,
                         [&items](std::string::const_iterator b, std::string::const_iterator e) {
                           items.emplace_back(&*b, static_cast<std::size_t>(e - b));
                         });
}

bool SLangParser::extractSExpToken(std::string::const_iterator& it,
                                   const std::string::const_iterator& end,
                                   std::vector<std::string>& items) {
  if (it == end) return false;
  const std::string::const_iterator start = it;
  skipItem(it, end);
  appendItem(items, start, it);
  return it != end;
}

bool SLangParser::extractSExpComment(std::string::const_iterator& it,
                                     const std::string::const_iterator& end,
                                     std::vector<std::string>* comments) {
  if (it == end || *it != ';') return false;
  const std::string::const_iterator start = ++it;
  while (it != end && *it != '\n') ++it;
  if (comments != nullptr) comments->emplace_back(start, it);
  return it != end;
}

char SLangParser::gotoFirstNonSpace(std::string::const_iterator& it,
                                    const std::string::const_iterator& end) {
  while (it != end && isSpace(*it)) ++it;
  return it == end ? 0 : *it;
}
