/*
 * Holds a number, a text or a value of no kind as text, with a kind beside it that decides what
 * the operators do. A number is written by render on its way in and parsed back by getAsDouble on
 * its way out, so a numeric result carries six decimals into the next operation. The left operand
 * picks the branch: numbers calculate, other kinds append, stay as they are or turn into "0".
 */
#include "parser/TGenericData.h"

#include <cstdio>

#include "parser/SLangParser.h"

namespace {

std::string render(double number) {
  // "%f" of the largest double needs 316 characters.
  char text[400];
  // The longest result is a minus sign, 316 characters and the terminator, 318 bytes in all.
  std::snprintf(text, sizeof(text), "%f", number);
  return text;
}

const char* kindName(TDataType type) {
  switch (type) {
    case TYPE_NUMBER:
      return "number";
    case TYPE_TEXT:
      return "string";
    default:
      return "unknown";
  }
}

}  // namespace

// This is a text, so + appends to it and - gives "0". It is built at program start, so static
// objects in other source files must not use it in their constructors.
const TGenericData UnknownData(std::string("NaN"));

TGenericData::TGenericData() : type(TYPE_NONE) {}

TGenericData::TGenericData(const std::string& text) : type(TYPE_TEXT), value(text) {}

TGenericData::TGenericData(const double& number) : type(TYPE_NUMBER), value(render(number)) {}

TGenericData::~TGenericData() {}

double TGenericData::getAsDouble() const {
  // Compares the text, not the kind. "%f" writes a not-a-number in lower case, so such a result
  // goes on to the parser.
  if (value == "NaN") return -1000;
  return SLangParser::parseFirstDouble(value);
}

void TGenericData::setValue(const TGenericData& other) {
  type = other.type;
  value = other.value;
}

void TGenericData::setValue(const std::string& text) {
  type = TYPE_TEXT;
  value = text;
}

void TGenericData::setValue(const double& number) {
  type = TYPE_NUMBER;
  value = render(number);
}

bool TGenericData::operator==(const TGenericData& other) const {
  return type == other.type && value == other.value;
}

bool TGenericData::operator==(const std::string& text) const {
  return type == TYPE_TEXT && value == text;
}

bool TGenericData::operator==(const double& number) const {
  return type == TYPE_NUMBER && getAsDouble() == number;
}

TGenericData TGenericData::numeric(double result) const {
  // The constructor sets the kind and renders the number but leaves the name empty.
  TGenericData data(result);
  data.name = name;
  return data;
}

TGenericData TGenericData::zeroOfOwnKind() const {
  // Copying first keeps the name and kind, so none minus none is "0" of kind none.
  TGenericData data(*this);
  data.value.assign(1, '0');
  return data;
}

TGenericData TGenericData::operator+(const TGenericData& other) const {
  // The right operand's kind is not checked: 2.5 plus the text "3" gives "5.500000".
  if (type == TYPE_NUMBER) return numeric(getAsDouble() + other.getAsDouble());
  TGenericData data(*this);
  if (type == TYPE_TEXT) data.value += other.value;
  return data;
}

TGenericData TGenericData::operator-(const TGenericData& other) const {
  return type == TYPE_NUMBER ? numeric(getAsDouble() - other.getAsDouble()) : zeroOfOwnKind();
}

TGenericData TGenericData::operator*(const TGenericData& other) const {
  return type == TYPE_NUMBER ? numeric(getAsDouble() * other.getAsDouble()) : zeroOfOwnKind();
}

TGenericData TGenericData::operator/(const TGenericData& other) const {
  return type == TYPE_NUMBER ? numeric(getAsDouble() / other.getAsDouble()) : zeroOfOwnKind();
}

// The sum is complete before the assignment, so a value can be added to itself.
TGenericData& TGenericData::operator+=(const TGenericData& other) { return *this = *this + other; }

TGenericData& TGenericData::operator-=(const TGenericData& other) { return *this = *this - other; }

TGenericData& TGenericData::operator*=(const TGenericData& other) { return *this = *this * other; }

TGenericData& TGenericData::operator/=(const TGenericData& other) { return *this = *this / other; }

std::ostream& operator<<(std::ostream& out, const TGenericData& data) {
  return out << "('" << data.getName() << "', " << data.getValue() << " "
             << kindName(data.getDataType()) << ")";
}

std::ostream& operator<<(std::ostream& out, const TGenericData* data) {
  if (data == nullptr) return out << "(null)";
  return out << *data;
}
