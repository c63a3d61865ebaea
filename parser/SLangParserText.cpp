/*
 * Turns raw text into numbers, fields and words, and reads files and folder listings for the
 * parser. There are two ways to read a number: readNumber matches strtod on a known word, while
 * parseFirstDouble and parseFirstInt search for the first number in a text under rules of their
 * own. The functions share no state; callers that walk through a text pass a position, which the
 * word and quote readers move forward. Some outputs are appended to and others cleared first, so
 * check this before reusing a container.
 */
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "parser/SLangParser.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool startsNumber(char c) { return isDigit(c) || c == '-' || c == '.'; }

// The cast matters because std::isspace is undefined for negative values, which a plain char above
// 127 can have.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// A "NaN" or "nan" at index i counts only with at least two more characters after it,
// as in the server's "NaN))".
bool isNaNAt(const std::string& text, std::size_t i) {
  const bool letters = (text[i] == 'N' && text.compare(i + 1, 2, "aN") == 0) ||
                       (text[i] == 'n' && text.compare(i + 1, 2, "an") == 0);
  return letters && text.size() - i >= 5;
}

}  // namespace

// The text must be zero-terminated beyond wordEnd, because the strtod path is not bounded by
// wordEnd. In "1.2.3" the second point stops the scan early, and strtod gives 1.2.
double SLangParser::readNumber(const char* text, const char* wordEnd) {
  // A plain decimal that fills its word reads with std::from_chars, which
  // rounds as strtod does and is much faster; anything else (signs, exponents,
  // names, values beyond a double) goes to strtod itself.
  const char* p = text;
  if (p != wordEnd && *p == '-') ++p;
  bool digits = false;
  bool point = false;
  for (; p != wordEnd; ++p) {
    if (isDigit(*p)) {
      digits = true;
    } else if (*p == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  double value = 0;
  if (digits && p == wordEnd) {
    const std::from_chars_result read = std::from_chars(text, wordEnd, value);
    // An out-of-range value, such as 400 nines, fails here and gets strtod's result instead.
    if (read.ec == std::errc() && read.ptr == wordEnd) return value;
  }
  return std::strtod(text, nullptr);
}

double SLangParser::parseFirstDouble(const std::string& text) {
  const std::size_t size = text.size();
  std::size_t i = 0;
  for (;; ++i) {
    if (i == size) return 0;
    if (startsNumber(text[i])) break;
    // The number test comes first at each index, so "value 7 NaN))" gives 7, while "xnan 12" gives
    // -1000.
    if (isNaNAt(text, i)) return -1000;
  }
  const bool negative = text[i] == '-';
  if (negative) ++i;

  // Reads past the end give a zero character, so looking ahead after an 'e' needs no bounds check.
  auto at = [&](std::size_t k) { return k < size ? text[k] : '\0'; };
  double value = 0;
  double divisor = 1;
  bool afterPoint = false;
  for (;; ++i) {
    const char c = at(i);
    if (c == '.') {
      // A further point changes nothing and the digits go on as decimals: "1.2.3" gives 1 + 2/10 +
      // 3/100 = 1.23.
      afterPoint = true;
    } else if (isDigit(c) && !afterPoint) {
      value = value * 10 + (c - '0');
    } else if (isDigit(c)) {
      divisor *= 10;
      value += (c - '0') / divisor;
    } else if (c == 'e' && at(i + 1) == '+') {
      // An exponent counts only with an explicit sign and a small 'e'; "1e3" stops at 1. The
      // search skips "e+" itself, so "2e+2" gives 2 * 100 = 200.
      value *= std::pow(10.0, parseFirstInt(text, static_cast<int>(i)));
      break;
    } else if (c == 'e' && at(i + 1) == '-') {
      // Starting two further on skips the minus, so the exponent is positive and divides: "5e-1"
      // gives 5 / 10.
      value /= std::pow(10.0, parseFirstInt(text, static_cast<int>(i + 2)));
      break;
    } else {
      break;
    }
  }
  // "-0" reads as +0.
  return negative && value != 0 ? -value : value;
}

int SLangParser::parseFirstInt(const std::string& text, const int& start) {
  // Looks at the beginning of the text whatever start is, so "nan 12" gives 0 even from index 3.
  if (text.compare(0, 3, "nan") == 0) return 0;
  const std::size_t size = text.size();
  std::size_t i = start < 0 ? 0 : static_cast<std::size_t>(start);
  while (i < size && !isDigit(text[i]) && text[i] != '-') ++i;
  if (i >= size) return 0;
  // The first minus found is taken as the sign even with no digit behind it, so "--5" gives 0.
  const bool negative = text[i] == '-';
  if (negative) ++i;
  // Unsigned arithmetic, so that a number too long for an int wraps instead of overflowing.
  unsigned int value = 0;
  for (; i < size && isDigit(text[i]); ++i) value = value * 10u + static_cast<unsigned int>(text[i] - '0');
  return static_cast<int>(negative ? 0u - value : value);
}

bool SLangParser::parseByCharDelim(const std::string& text, const char& delim,
                                   std::vector<std::string>& fields) {
  if (text.empty()) return false;
  std::size_t begin = 0;
  // The bound includes size itself, for a text that ends in the delimiter; the last step sets
  // begin to size + 1 and ends the loop.
  while (begin <= text.size()) {
    std::size_t stop = text.find(delim, begin);
    if (stop == std::string::npos) stop = text.size();
    if (stop > begin) fields.push_back(text.substr(begin, stop - begin));
    begin = stop + 1;
  }
  return true;
}

std::string SLangParser::trim(const std::string& text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && isSpace(text[begin])) ++begin;
  while (end > begin && isSpace(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

// Leaves *pos on the character that ended the word, and the next call skips it. Only blank, tab
// and newline end a word, although more kinds of white space are skipped before it.
std::string SLangParser::parseFirstWord(const std::string& text, unsigned int* pos) {
  std::size_t i = pos == nullptr ? 0 : *pos;
  while (i < text.size() && isSpace(text[i])) ++i;
  const std::size_t begin = i;
  while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\n') ++i;
  if (pos != nullptr) *pos = static_cast<unsigned int>(i);
  return begin < i ? text.substr(begin, i - begin) : std::string();
}

std::string SLangParser::parseFirstQuote(const std::string& text, unsigned int* pos) {
  const std::size_t from = pos == nullptr ? 0 : *pos;
  const std::size_t open = text.find('\'', from);
  if (open == std::string::npos) return std::string();
  const std::size_t close = text.find('\'', open + 1);
  if (close == std::string::npos) return std::string();
  // The position moves only when a closed quote was found, which tells an empty quote from none:
  // both return an empty string.
  if (pos != nullptr) *pos = static_cast<unsigned int>(close + 1);
  return text.substr(open + 1, close - open - 1);
}

bool SLangParser::loadFile(const std::string& path, std::string& contents) {
  std::ifstream in(path);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // Appends to what contents already holds, and ends the last line with a newline even if the
    // file does not.
    contents += line;
    contents += '\n';
  }
  return true;
}

bool SLangParser::fileExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

int SLangParser::getFolderContents(const std::string& folder, std::vector<std::string>& names) {
  names.clear();
  struct dirent** entries = nullptr;
  const int count = scandir(folder.c_str(), &entries, nullptr, alphasort);
  if (count < 0) {
    std::perror("scandir");
    return count;
  }
  // Walking the sorted entries backwards gives names in descending order. Each entry and then the
  // array must be freed here, since scandir allocates them.
  for (int i = count - 1; i >= 0; --i) {
    const std::string name = entries[i]->d_name;
    if (name != "." && name != "..") names.push_back(name);
    std::free(entries[i]);
  }
  std::free(entries);
  // The count still includes "." and "..", so it can exceed names.size().
  return count;
}
