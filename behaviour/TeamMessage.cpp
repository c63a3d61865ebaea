#include "behaviour/TeamMessage.h"

#include <charconv>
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

// Appends `value` as printf's "%.<digits>g" writes it, without parsing a format.
void appendGeneral(std::string& out, double value, int digits) {
  // Room for the 309 integer digits of the largest double, its sign and point.
  char text[320];
  const std::to_chars_result end =
      std::to_chars(text, text + sizeof text, value, std::chars_format::general, digits);
  out.append(text, end.ptr);
}

// Writes the tag, the number and two coordinates with `digits` significant
// digits each, dropping digits until the text fits; a huge number is cut where
// a text of kTextSize would end.
void writeTaggedPoint(std::string& out, char tag, int number, double x, double y) {
  char numberText[16];
  const std::to_chars_result numberEnd = std::to_chars(numberText, numberText + sizeof numberText, number);
  for (int digits = kStreamDigits; digits >= 1; --digits) {
    out.assign(1, tag);
    out += ',';
    out.append(numberText, numberEnd.ptr);
    out += ',';
    appendGeneral(out, x, significantDigits(x, digits));
    out += ',';
    appendGeneral(out, y, significantDigits(y, digits));
    if (out.size() > kTextSize - 1) out.resize(kTextSize - 1);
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
