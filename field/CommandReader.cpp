/*
 * Parses messages with one shallow splitter, splitExpression(), applied level by level.
 * readCommands() runs it on the message wrapped in parentheses to get the commands, then on each
 * command to get its name and arguments. Nested arguments stay text until findParameter() splits
 * them, and readNumber() converts single items.
 */
#include "field/CommandReader.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// std::isspace() is undefined for negative values, which a plain char above 127 may be, hence the
// cast.
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Reads like the player's own S-expression reader (words end at white space
// or a parenthesis, nested lists are kept whole) except that ";" is an ordinary
// character: the player's reader takes it as the start of a comment, but the
// server allows it in a say text.
bool splitExpression(const std::string& text, std::vector<std::string>& items) {
  items.clear();
  size_t i = 0;
  while (i < text.size() && isSpace(text[i])) ++i;
  if (i == text.size() || text[i] != '(') return false;
  ++i;
  while (i < text.size()) {
    char c = text[i];
    if (isSpace(c)) {
      ++i;
    } else if (c == ')') {
      return true;
    } else if (c == '(') {
      size_t start = i;
      int depth = 0;
      for (; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) break;
      }
      if (i == text.size()) return false;
      ++i;
      items.emplace_back(text, start, i - start);
    } else if (c == '\0') {
      return false;
    } else {
      size_t start = i;
      while (i < text.size() && !isSpace(text[i]) && text[i] != '(' && text[i] != ')') ++i;
      items.emplace_back(text, start, i - start);
    }
  }
  return false;
}

bool readCommands(const std::string& message, std::vector<Command>& commands) {
  commands.clear();
  int depth = 0;
  for (char c : message) {
    if (c == '(') ++depth;
    // splitExpression() stops at the parenthesis that closes its list and ignores what follows.
    // Without this check "(he1 0))" would be wrapped to "((he1 0)))" and accepted.
    if (c == ')' && --depth < 0) return false;
  }
  if (depth != 0) return false;
  std::vector<std::string> expressions;
  if (!splitExpression("(" + message + ")", expressions)) return false;
  std::vector<std::string> items;
  for (const std::string& expression : expressions) {
    if (!splitExpression(expression, items) || items.empty() || items[0][0] == '(') return false;
    Command command;
    command.name = items[0];
    command.args.assign(items.begin() + 1, items.end());
    commands.push_back(std::move(command));
  }
  return true;
}

bool findParameter(const std::vector<std::string>& args, const std::string& name,
                   std::string& value) {
  std::vector<std::string> items;
  for (const std::string& arg : args) {
    if (splitExpression(arg, items) && items.size() == 2 && items[0] == name) {
      value = items[1];
      return true;
    }
  }
  return false;
}

bool readNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  // strtod() stops at the first character it cannot use: "1x" ends after the 1 and is refused,
  // though `value` already holds 1.
  return end == text.c_str() + text.size() && std::isfinite(value);
}
