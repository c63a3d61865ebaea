/*
 * Checks said texts, rations what a listener takes and formats what is heard; the three share no
 * state, and Capacity relies on its caller to refill it once per cycle.
 */
#include "field/Hearing.h"

#include <cstdio>

namespace hearing {

bool sayable(const std::string& text) {
  if (text.empty() || text.size() > kMaxSayLength) return false;
  for (char c : text) {
    // Bytes from 0x80 up fail where char is signed, as negatives, and where it is unsigned, as too
    // large.
    if (c < 0x21 || c > 0x7E || c == '(' || c == ')') return false;
  }
  return true;
}

void Capacity::refill() {
  if (level_ < 2) ++level_;
}

bool Capacity::take() {
  if (level_ < 2) return false;
  level_ -= 2;
  return true;
}

void append(bool labelled, const std::string& speakerTeam, double gameTime,
            const std::string& from, const std::string& text, std::string& out) {
  char time[32];
  std::snprintf(time, sizeof(time), "%.2f", gameTime);
  out += "(hear ";
  if (labelled) {
    out += speakerTeam;
    out += " ";
  }
  out += time;
  out += " ";
  out += from;
  out += " ";
  out += text;
  out += ")";
}

}  // namespace hearing
