#ifndef VELMARK_PARSER_TGENERICDATA_H
#define VELMARK_PARSER_TGENERICDATA_H

#include <ostream>
#include <string>

enum TDataType { TYPE_NUMBER = 0, TYPE_TEXT = 1, TYPE_NONE = 2 };

/// A named value, a number or a text, kept as text; a number is kept in its "%f"
/// rendering. Arithmetic keeps the number form and the left operand's name.
class TGenericData {
 public:
  TGenericData();
  explicit TGenericData(const std::string& text);
  explicit TGenericData(const double& number);
  virtual ~TGenericData();

  TDataType getDataType() const { return type; }
  void setDataType(const TDataType& kind) { type = kind; }
  std::string getValue() const { return value; }
  std::string getAsString() const { return value; }
  std::string getName() const { return name; }
  void setName(const std::string& newName) { name = newName; }
  /// -1000 for the value "NaN", otherwise the first number in the value text.
  double getAsDouble() const;

  /// Copies kind and value, not the name.
  void setValue(const TGenericData& other);
  void setValue(const std::string& text);
  void setValue(const double& number);

  /// Same kind and same value text; names are not compared.
  bool operator==(const TGenericData& other) const;
  bool operator==(const std::string& text) const;
  bool operator==(const double& number) const;

  /// A text plus anything appends the other value text; a number plus anything adds
  /// getAsDouble of both; kind none gives a copy of the left operand.
  TGenericData operator+(const TGenericData& other) const;
  /// Numbers only; any other left operand gives the value "0" of its own kind. A zero
  /// divisor gives the IEEE result ("inf", "nan") as "%f" writes it.
  TGenericData operator-(const TGenericData& other) const;
  TGenericData operator*(const TGenericData& other) const;
  TGenericData operator/(const TGenericData& other) const;
  TGenericData& operator+=(const TGenericData& other);
  TGenericData& operator-=(const TGenericData& other);
  TGenericData& operator*=(const TGenericData& other);
  TGenericData& operator/=(const TGenericData& other);

 private:
  TGenericData numeric(double result) const;
  TGenericData zeroOfOwnKind() const;

  TDataType type;
  std::string name;
  std::string value;
};

/// Writes "('name', value kind)" with kind "number", "string" or "unknown".
std::ostream& operator<<(std::ostream& out, const TGenericData& data);
/// As above; a null pointer writes "(null)".
std::ostream& operator<<(std::ostream& out, const TGenericData* data);

/// The value of something unknown: the text "NaN".
extern const TGenericData UnknownData;

#endif
