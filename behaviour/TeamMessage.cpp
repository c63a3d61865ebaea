#include "behaviour/TeamMessage.h"

#include <cmath>
#include <cstdio>

namespace {

const int kStreamDigits = 6;

// Digits before the decimal point, which a shorter form must keep.
int integerDigits(double value) {
  double magnitude = std::fabs(value);
  if (!(magnitude >= 1) || std::isinf(magnitude)) return 1;
  return static_cast<int>(std::floor(std::log10(magnitude))) + 1;
}

int significantDigits(double value, int wanted) {
  int needed = integerDigits(value);
  return wanted > needed ? wanted : needed;
}

const size_t kTextSize = 96;

// snprintf reports the length it wanted; a huge number is cut at the buffer.
void assign(std::string& out, const char* text, int length) {
  size_t wrote = length < 0 ? 0 : static_cast<size_t>(length);
  out.assign(text, wrote < kTextSize ? wrote : kTextSize - 1);
}

// The ball report's decimals in the order they are tried: the distance loses
// its decimals first, then the coordinates theirs.
const struct {
  int point;
  int distance;
} kBallReportForms[] = {{2, 2}, {2, 1}, {2, 0}, {1, 0}, {0, 0}};

// Writes the tag, the number and two coordinates with `digits` significant
// digits each, dropping digits until the text fits.
void writeTaggedPoint(std::string& out, char tag, int number, double x, double y) {
  char text[kTextSize];
  for (int digits = kStreamDigits; digits >= 1; --digits) {
    int length = std::snprintf(text, sizeof(text), "%c,%d,%.*g,%.*g", tag, number,
                               significantDigits(x, digits), x, significantDigits(y, digits), y);
    assign(out, text, length);
    if (out.size() <= kMaxSayLength) return;
  }
}

}  // namespace

void writePositionMessage(std::string& out, int unum, double x, double y) {
  writeTaggedPoint(out, 'P', unum, x, y);
}

void writeOpponentReport(std::string& out, int tableNumber, double x, double y) {
  writeTaggedPoint(out, '~', tableNumber, x, y);
}

void writeBallReport(std::string& out, int unum, double x, double y, double distance) {
  char text[kTextSize];
  for (const auto& form : kBallReportForms) {
    int length = std::snprintf(text, sizeof(text), "|,%d,%.*f,%.*f,%.*f", unum, form.point, x,
                               form.point, y, form.distance, distance);
    assign(out, text, length);
    if (out.size() <= kMaxSayLength) return;
  }
}
