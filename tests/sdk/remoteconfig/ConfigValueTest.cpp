/*
 * Pins down how a ConfigValue turns its stored text into integers, floating-point numbers, bools,
 * enumerations and bytes, and how objects become text. Text that does not parse raises no error in
 * these reads: it gives 0, false, nullopt, the zero enumerator or an empty byte list, depending on
 * the read. Number formats sit in tables, so a new format usually needs just a new row. The byte
 * reads also log their failures, which is why they run on the engine fixture with a log capture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

#include "engine/runtime/Engine.h"
#include "sdk/core/Brisvane.h"
#include "sdk/remoteconfig/ConfigValue.h"
#include "sdk/remoteconfig/InvariantNumber.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

namespace {

using brisvane::ConfigValue;
using brisvane::InvariantNumber;

struct IntCase {
  const char* text;
  int64_t expected;  // 0 also for "does not parse"
};

class IntegerReads : public ::testing::TestWithParam<IntCase> {};

TEST_P(IntegerReads, EveryNumberStyleOrZero) {
  const IntCase& c = GetParam();
  EXPECT_EQ(ConfigValue(c.text).LongValue(), c.expected) << '"' << c.text << '"';
}

// A fraction is accepted only if nothing is left of it: "12.000" is 12 and "1.50e1" is 15, but
// "1.5" and "15e-1" give 0. A minus may lead, trail or be written as parentheses, but not twice,
// so "(-1)" gives 0. One past either end of the 64-bit range must not wrap around:
// 9223372036854775808 gives 0. The literal before "5" is split because a hex escape would
// otherwise swallow the digit.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerReads,
    ::testing::Values(IntCase{"42", 42}, IntCase{"  -42  ", -42}, IntCase{"42-", -42}, IntCase{"(42)", -42}, IntCase{"+7", 7},
                      IntCase{"1,234,567", 1234567}, IntCase{"12.000", 12}, IntCase{"1.5", 0}, IntCase{"1e3", 1000},
                      IntCase{"1.50e1", 15}, IntCase{"15e-1", 0}, IntCase{"\xC2\xA4" "5", 5}, IntCase{"5\xC2\xA4", 5},
                      IntCase{"9223372036854775807", std::numeric_limits<int64_t>::max()},
                      IntCase{"-9223372036854775808", std::numeric_limits<int64_t>::min()}, IntCase{"9223372036854775808", 0},
                      IntCase{"0e999999999999", 0}, IntCase{"1e999999999999", 0}, IntCase{"", 0}, IntCase{"abc", 0},
                      IntCase{"0x10", 0}, IntCase{"1 2", 0}, IntCase{"(-1)", 0}, IntCase{",5", 0}, IntCase{"$5", 0}));

TEST(ConfigValueReads, Int32RefusesWhatDoesNotFit) {
  EXPECT_EQ(ConfigValue("2147483647").IntValue(), 2147483647);
  // One above the 32-bit maximum. A plain narrowing of the 64-bit result would give -2147483648
  // here instead of 0.
  EXPECT_EQ(ConfigValue("2147483648").IntValue(), 0);
  EXPECT_EQ(ConfigValue("-2147483648").IntValue(), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ConfigValue("1.5").IntValue(), 0);
}

struct FloatCase {
  const char* text;
  double expected;
};

class FloatingReads : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatingReads, CommaIsThePointAndBadTextIsZero) {
  const FloatCase& c = GetParam();
  EXPECT_DOUBLE_EQ(ConfigValue(c.text).DoubleValue(), c.expected) << '"' << c.text << '"';
  // Both reads share one expected value, so a text whose double is beyond float range, such as
  // 1e39, does not belong in the table and has its own test.
  EXPECT_FLOAT_EQ(ConfigValue(c.text).FloatValue(), static_cast<float>(c.expected)) << '"' << c.text << '"';
}

// The comma is a decimal point here and not a group separator as in the integer reads, so
// "1,000.5" has two points and gives 0. Too large a number is refused, while "1e-400" is simply
// too small and rounds to 0.
INSTANTIATE_TEST_SUITE_P(Table, FloatingReads,
                         ::testing::Values(FloatCase{"1,5", 1.5}, FloatCase{"1.5", 1.5}, FloatCase{" -2.25 ", -2.25}, FloatCase{"(3.5)", -3.5},
                                           FloatCase{"2.5e2", 250.0}, FloatCase{".5", 0.5}, FloatCase{"1e-400", 0.0},
                                           FloatCase{"1,000.5", 0.0}, FloatCase{"", 0.0}, FloatCase{"NaN", 0.0},
                                           FloatCase{"Infinity", 0.0}, FloatCase{"1e400", 0.0}, FloatCase{"1.5f", 0.0}));

TEST(ConfigValueReads, FloatRoundsAtItsOwnPrecisionAndRefusesItsOverflow) {
  EXPECT_EQ(ConfigValue("0.1").FloatValue(), 0.1f);
  EXPECT_EQ(ConfigValue("1e39").FloatValue(), 0.f) << "beyond float range";
  EXPECT_DOUBLE_EQ(ConfigValue("1e39").DoubleValue(), 1e39);
}

TEST(ConfigValueReads, NumbersIgnoreTheProcessLocale) {
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
  };
  // The locale takes ownership of the new facet, so nothing has to delete it.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  // Both reads are stored and checked only after the old locale is back, so a failing check cannot
  // leave the changed locale to other tests.
  const double read = ConfigValue("2.5").DoubleValue();
  const int64_t integer = ConfigValue("1,234").LongValue();
  std::locale::global(previous);
  EXPECT_DOUBLE_EQ(read, 2.5);
  EXPECT_EQ(integer, 1234);
}

TEST(ConfigValueReads, BoolIsTheStrictTrueFalseParse) {
  // Case and surrounding white space do not matter, but the word must be complete: "t" and "truee"
  // are both false.
  for (const char* t : {"true", "TRUE", " True ", "\ttrue\n"}) EXPECT_TRUE(ConfigValue(t).BoolValue()) << t;
  for (const char* t : {"false", "1", "yes", "", "truee", "t"}) EXPECT_FALSE(ConfigValue(t).BoolValue()) << t;
}

TEST(ConfigValueReads, TextFormOfObjects) {
  using brisvane::Variant;
  EXPECT_EQ(ConfigValue::FromObject(Variant()).StringValue(), "");
  // Written with a capital; BoolValue ignores case, so the text reads back as true.
  EXPECT_EQ(ConfigValue::FromObject(Variant(true)).StringValue(), "True");
  EXPECT_EQ(ConfigValue::FromObject(Variant(int32_t{-3})).StringValue(), "-3");
  EXPECT_EQ(ConfigValue::FromObject(Variant(0.25)).StringValue(), "0.25");
  EXPECT_EQ(ConfigValue::FromObject(Variant("x")).ToString(), "x");
  EXPECT_EQ(ConfigValue("abc").Value(), Variant("abc"));
}

// The non-zero members are powers of two, so that a list of names can be combined bit by bit.
enum class Fruit { None = 0, Apple = 1, Pear = 2, Plum = 4 };
}  // namespace

template <>
struct brisvane::RemoteEnum<Fruit> {
  static const EnumInfo& Info() {
    static const EnumInfo info{"Fruit", {{"None", 0}, {"Apple", 1}, {"Pear", 2}, {"Plum", 4}}};
    return info;
  }
};

namespace {

TEST(ConfigValueReads, EnumerationsByNameFlagsOrNumber) {
  const auto& info = brisvane::RemoteEnum<Fruit>::Info();
  EXPECT_EQ(ConfigValue("Pear").GetEnum(info), 2);
  // Blanks around the names are dropped and the values combined: 1 | 4 = 5.
  EXPECT_EQ(ConfigValue(" Apple , Plum ").GetEnum(info), 5);
  EXPECT_EQ(ConfigValue("7").GetEnum(info), 7) << "numbers need not name a member";
  EXPECT_EQ(ConfigValue("pear").GetEnum(info), std::nullopt) << "names are case-sensitive";
  EXPECT_EQ(ConfigValue("").GetEnum(info), std::nullopt);
  // One unknown name spoils the whole list; Apple is not returned on its own.
  EXPECT_EQ(ConfigValue("Apple,Kiwi").GetEnum(info), std::nullopt);
  EXPECT_EQ(ConfigValue("Kiwi").GetEnum<Fruit>(), Fruit::None) << "the generic read gives the zero value";
  EXPECT_EQ(ConfigValue("Plum").GetEnum<Fruit>(), Fruit::Plum);
}

using ConfigValueBytes = testing_support::EngineFixture;

TEST_F(ConfigValueBytes, BytesAreBase64AndBadTextLogsAndGivesNone) {
  brisvane::Brisvane::Reset();
  testing_support::LogCapture log;
  EXPECT_EQ(ConfigValue("aGk=").BytesValue(), (std::vector<uint8_t>{'h', 'i'}));
  EXPECT_EQ(ConfigValue("aGVs\nbG8=").BytesValue(), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
  EXPECT_TRUE(ConfigValue("").BytesValue().empty());
  // Checked before the loop of bad texts, because the captured log keeps growing. Empty text
  // counts as valid base64 for no bytes and logs nothing.
  EXPECT_FALSE(log.Contains("cannot be parsed"));
  // In turn: a length that is no multiple of four, too much padding, a character outside the
  // alphabet, and padding before the last character.
  for (const char* bad : {"aGk", "a===", "a!==", "aG=k"}) {
    EXPECT_TRUE(ConfigValue(bad).BytesValue().empty()) << bad;
    EXPECT_TRUE(log.Contains(std::string("\"") + bad + "\" cannot be parsed to BytesArray, returning empty array")) << bad;
  }
  brisvane::Brisvane::Reset();
}

}  // namespace
