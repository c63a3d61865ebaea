/*
 * Checks how the value type stores, calculates, compares and prints, and how DataHolder finds,
 * adds and copies such values by name. Expected values are mostly spelled out as the stored text,
 * so a change to the number format or to the kind rules shows up as a differing string. The two
 * helpers print a value to a string and give a value a name within one expression.
 */
#include "parser/TGenericData.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "parser/DataHolder.h"

namespace {

std::string printed(const TGenericData& data) {
  std::ostringstream out;
  out << data;
  return out.str();
}

// Takes its argument by value, so temporaries can be named inline and the caller's object keeps
// its own name.
TGenericData named(TGenericData data, const std::string& name) {
  data.setName(name);
  return data;
}

TEST(TGenericData, KeepsNumbersInPercentFForm) {
  TGenericData number(2.5);
  EXPECT_EQ(TYPE_NUMBER, number.getDataType());
  EXPECT_EQ("2.500000", number.getValue());
  // 2.5 is exact both in binary and in six decimals, so it survives the trip through text and can
  // be compared without a tolerance.
  EXPECT_EQ(2.5, number.getAsDouble());
  EXPECT_TRUE(number == 2.5);
  // The characters match, but a comparison with a text also requires the text kind.
  EXPECT_FALSE(number == std::string("2.500000"));

  TGenericData none;
  EXPECT_EQ(TYPE_NONE, none.getDataType());
  EXPECT_EQ("", none.getValue());

  EXPECT_EQ(TYPE_TEXT, UnknownData.getDataType());
  // The special case for "NaN" answers before the parser sees the text.
  EXPECT_EQ(-1000, UnknownData.getAsDouble());
}

TEST(TGenericData, ArithmeticFollowsLeftOperandKind) {
  // The results are calculated while the table is built; the loop below just compares them and
  // names the failing row.
  struct Case {
    const char* name;
    TGenericData result;
    std::string value;
    TDataType type;
  };
  const TGenericData two(2.5);
  const TGenericData one(1.0);
  const TGenericData zero(0.0);
  const TGenericData ab(std::string("ab"));
  const TGenericData cd(std::string("cd"));
  const TGenericData text3(std::string("3"));
  const TGenericData none;
  const Case cases[] = {
      {"number plus number", two + one, "3.500000", TYPE_NUMBER},
      {"number minus number", two - one, "1.500000", TYPE_NUMBER},
      {"number times text read as number", two * text3, "7.500000", TYPE_NUMBER},
      {"number over number", two / TGenericData(0.5), "5.000000", TYPE_NUMBER},
      {"number over zero", two / zero, "inf", TYPE_NUMBER},
      {"negative over zero", TGenericData(-1.0) / zero, "-inf", TYPE_NUMBER},
      {"text plus text", ab + cd, "abcd", TYPE_TEXT},
      {"text plus number", ab + one, "ab1.000000", TYPE_TEXT},
      {"text minus anything", ab - one, "0", TYPE_TEXT},
      {"text over anything", ab / cd, "0", TYPE_TEXT},
      {"none plus number", none + one, "", TYPE_NONE},
      {"none times number", none * one, "0", TYPE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.value, c.result.getValue());
    EXPECT_EQ(c.type, c.result.getDataType());
  }
  // Zero over zero is "nan" or "-nan", as the C library writes it.
  EXPECT_NE(std::string::npos, (zero / zero).getValue().find("nan"));
}

TEST(TGenericData, ResultKeepsLeftName) {
  TGenericData sum = named(TGenericData(1.0), "left") + named(TGenericData(2.0), "right");
  EXPECT_EQ("left", sum.getName());

  TGenericData data = named(TGenericData(1.0), "x");
  // 1 + 4 gives 5 and the division below gives 2.5, both stored under the left name.
  data += named(TGenericData(4.0), "y");
  EXPECT_EQ("x", data.getName());
  EXPECT_EQ("5.000000", data.getValue());
  data /= TGenericData(2.0);
  EXPECT_EQ("2.500000", data.getValue());
}

TEST(TGenericData, ComparesKindAndValueNotName) {
  EXPECT_TRUE(named(TGenericData(1.0), "a") == named(TGenericData(1.0), "b"));
  // Both hold "1.000000" and differ in kind alone.
  EXPECT_FALSE(TGenericData(1.0) == TGenericData(std::string("1.000000")));
  EXPECT_TRUE(TGenericData(std::string("x")) == std::string("x"));

  TGenericData copy = named(TGenericData(std::string("t")), "keep");
  // The kind changes from text to number along with the value, while the name stays.
  copy.setValue(TGenericData(3.0));
  EXPECT_EQ("keep", copy.getName());
  EXPECT_EQ(TYPE_NUMBER, copy.getDataType());
  copy.setValue(std::string("w"));
  EXPECT_EQ(TYPE_TEXT, copy.getDataType());
}

TEST(TGenericData, PrintsNameValueAndKind) {
  EXPECT_EQ("('n', 2.500000 number)", printed(named(TGenericData(2.5), "n")));
  EXPECT_EQ("('', NaN string)", printed(UnknownData));
  // Subtraction on kind none takes the zero branch, so the value is "0" rather than empty.
  EXPECT_EQ("('', 0 unknown)", printed(TGenericData() - TGenericData()));
  std::ostringstream out;
  const TGenericData* missing = nullptr;
  // Streams two pointers: the first prints the object behind it instead of an address, the second
  // takes the null branch.
  out << &UnknownData << missing;
  EXPECT_EQ("('', NaN string)(null)", out.str());
}

TEST(TGenericData, RendersHugeNumbersWhole) {
  const double huge = std::numeric_limits<double>::max();
  const std::string value = TGenericData(huge).getValue();
  // 309 digits, the point and six decimals make 316 characters, which shows that the render buffer
  // cut nothing off.
  EXPECT_EQ(316u, value.size());
  EXPECT_EQ(".000000", value.substr(value.size() - 7));
}

TEST(DataHolder, GetDataAddsMissingNames) {
  DataHolder holder;
  holder.addData(named(TGenericData(1.0), "a"));
  EXPECT_EQ("1.000000", holder.findData("a")->getValue());
  EXPECT_EQ(nullptr, holder.findData("b"));

  // Unlike findData, which returned null above, getData creates the entry, with kind none and the
  // requested name. The pointer comparisons below show that later calls return this same entry.
  TGenericData* added = holder.getData("b");
  EXPECT_EQ(TYPE_NONE, added->getDataType());
  EXPECT_EQ("b", added->getName());
  EXPECT_EQ(added, holder.findData("b"));
  EXPECT_EQ(added, holder.getData("b"));
}

TEST(DataHolder, CopiesAreDeep) {
  DataHolder holder;
  holder.addData(named(TGenericData(1.0), "a"));
  // Declared first and assigned afterwards to exercise copy assignment; initialising it from
  // holder would use the copy constructor.
  DataHolder copy;
  copy = holder;
  // Writes through the copy's own entry; with shared entries the original would read 2 as well.
  copy.findData("a")->setValue(2.0);
  EXPECT_EQ("1.000000", holder.findData("a")->getValue());
  // The const reference requires a findData that can be called on a const holder.
  const DataHolder& constCopy = copy;
  EXPECT_EQ("2.000000", constCopy.findData("a")->getValue());
  holder.clear();
  EXPECT_EQ(nullptr, holder.findData("a"));
}

}  // namespace
