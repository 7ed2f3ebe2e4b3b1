// The bit-level layer: base64url, each field type on hand-built bit strings, and the field walk.
#include <gtest/gtest.h>

#include <memory>

#include "sdk/Gpp/AbstractBase64UrlEncoder.h"
#include "sdk/Gpp/BitStringEncoder.h"
#include "sdk/Gpp/BooleanEncoder.h"
#include "sdk/Gpp/DatetimeEncoder.h"
#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/EncodableArrayOfFixedIntegerRanges.h"
#include "sdk/Gpp/EncodableBoolean.h"
#include "sdk/Gpp/EncodableFixedBitfield.h"
#include "sdk/Gpp/EncodableFixedInteger.h"
#include "sdk/Gpp/EncodableFixedIntegerRange.h"
#include "sdk/Gpp/EncodableFlexibleBitfield.h"
#include "sdk/Gpp/EncodableOptimizedFixedRange.h"
#include "sdk/Gpp/EncodingException.h"
#include "sdk/Gpp/FixedBitfieldEncoder.h"
#include "sdk/Gpp/FixedIntegerEncoder.h"
#include "sdk/Gpp/FixedIntegerRangeEncoder.h"
#include "sdk/Gpp/FixedStringEncoder.h"
#include "sdk/Gpp/OptimizedFixedRangeEncoder.h"
#include "sdk/Gpp/SubstringException.h"
#include "sdk/Gpp/TraditionalBase64UrlEncoder.h"
#include "sdk/Gpp/ValidationException.h"
#include "sdk/Gpp/TcStringWriter.h"

namespace brisvane::gpp {
namespace {

using testing::BitWriter;
using testing::IdEntry;
using testing::MessageChain;

// Runs the callable and returns the message of the exception it throws, or "no error", so a
// missing throw appears as a readable text mismatch. It compares messages and not types, which is
// why some tests add EXPECT_THROW for the same call.
template <typename Fn>
std::string ErrorOf(Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

TEST(Base64UrlTest, SixBitsPerCharacterAndRejectsAnythingOutsideTheAlphabet) {
  const auto& decoder = TraditionalBase64UrlEncoder::GetInstance();
  EXPECT_EQ(decoder.Decode(""), "");
  EXPECT_EQ(decoder.Decode("C"), "000010");
  EXPECT_EQ(decoder.Decode("_"), "111111");
  EXPECT_EQ(decoder.Decode("-"), "111110");
  // A is 0 and 9 is 61, giving 000000 and 111101. In the next line z is 51 (110011) and a is 26
  // (011010).
  EXPECT_EQ(decoder.Decode("A9"), "000000111101");
  EXPECT_EQ(decoder.Decode("za"), "110011011010");
  // Covers padding, the segment separator, the two characters of standard base64 that base64url
  // replaces, a space, and bytes with the high bit set, which are negative where char is signed.
  for (const char* bad : {"AA==", "A.B", "A+B", "A/B", "A B", "\xC3\xA9"}) {
    EXPECT_EQ(ErrorOf([&] { decoder.Decode(bad); }), "Undecodable Base64URL string") << bad;
  }
}

TEST(FixedIntegerTest, DecodesMostSignificantBitFirstAndEncodesPadded) {
  EXPECT_EQ(FixedIntegerEncoder::Decode("000010"), 2);
  // No bits read as zero and not as an error, so callers that need a minimum width must check it
  // themselves.
  EXPECT_EQ(FixedIntegerEncoder::Decode(""), 0);
  EXPECT_EQ(FixedIntegerEncoder::Decode("1111111111111111"), 65535);
  // 31 ones are the largest signed 32-bit value; the 32-bit string further down is the first power
  // of two beyond it.
  EXPECT_EQ(FixedIntegerEncoder::Decode(std::string(31, '1')), 2147483647);
  EXPECT_EQ(FixedIntegerEncoder::Encode(2, 6), "000010");
  EXPECT_EQ(FixedIntegerEncoder::Encode(0, 6), "000000");
  // A negative value is written as zero at the full width. Too large a value is refused instead:
  // six bits hold up to 63, so 64 fails.
  EXPECT_EQ(FixedIntegerEncoder::Encode(-5, 4), "0000");
  EXPECT_EQ(ErrorOf([] { FixedIntegerEncoder::Encode(64, 6); }),
            "Numeric value '64' is too large for a bit string length of '6'");
  EXPECT_THROW(FixedIntegerEncoder::Encode(64, 6), EncodingException);
  EXPECT_EQ(ErrorOf([] { FixedIntegerEncoder::Decode("01a"); }), "Undecodable FixedInteger '01a'");
  // Too wide for the integer: refused instead of wrapping to a wrong value.
  EXPECT_EQ(ErrorOf([] { FixedIntegerEncoder::Decode("1" + std::string(31, '0')); }),
            "Undecodable FixedInteger '1" + std::string(31, '0') + "'");
}

TEST(BooleanTest, OnlyExactlyOneBit) {
  EXPECT_TRUE(BooleanEncoder::Decode("1"));
  EXPECT_FALSE(BooleanEncoder::Decode("0"));
  for (const char* bad : {"", "10", "2"}) {
    EXPECT_EQ(ErrorOf([&] { BooleanEncoder::Decode(bad); }), std::string("Undecodable Boolean '") + bad + "'");
  }
}

TEST(DatetimeTest, DecisecondsSinceTheEpochInExactly36Bits) {
  EXPECT_EQ(DatetimeEncoder::Decode(std::string(36, '0')), DateTime{});
  // 16500001234 tenths of a second are 1650000123.4 seconds, hence the .400 in the expected text.
  const std::string bits = BitWriter().Int(16'500'001'234, 36).Bits();
  EXPECT_EQ(ToText(DatetimeEncoder::Decode(bits)), "2022-04-15T05:22:03.400Z");
  // 36 ones are 2^36 - 1 = 68719476735 deciseconds, and one decisecond is 100 milliseconds. The
  // count does not fit in 32 bits.
  EXPECT_EQ(DatetimeEncoder::Decode(std::string(36, '1')), DateTime{std::chrono::milliseconds{68719476735LL * 100}});
  const std::string shortBits(35, '0');
  EXPECT_EQ(ErrorOf([&] { DatetimeEncoder::Decode(shortBits); }), "Undecodable Datetime '" + shortBits + "'");
}

TEST(FixedStringTest, SixBitLettersWithSpacesTrimmed) {
  // 000100 is 4 and 001101 is 13; counted from A = 0 these are E and N.
  EXPECT_EQ(FixedStringEncoder::Decode("000100001101"), "EN");
  // Code 63 stands for a space here. The outer two are trimmed, while the one between the letters
  // stays.
  EXPECT_EQ(FixedStringEncoder::Decode(BitWriter().Int(63, 6).Letters("A").Int(63, 6).Letters("B").Int(63, 6).Bits()),
            "A B");
  EXPECT_EQ(FixedStringEncoder::Decode(""), "");
  // Ten bits are one whole letter and four bits over, so the string is refused and not read as a
  // single letter.
  EXPECT_EQ(ErrorOf([] { FixedStringEncoder::Decode("0001000011"); }), "Undecodable FixedString '0001000011'");
}

TEST(BitfieldTest, OneBooleanPerBit) {
  EXPECT_EQ(FixedBitfieldEncoder::Decode("1011"), (std::vector<bool>{true, false, true, true}));
  EXPECT_TRUE(FixedBitfieldEncoder::Decode("").empty());
  EXPECT_EQ(ErrorOf([] { FixedBitfieldEncoder::Decode("1x"); }), "Undecodable FixedBitfield '1x'");
}

TEST(BitfieldTest, FixedBitfieldKeepsItsElementCountOnSet) {
  EncodableFixedBitfield field(std::vector<bool>(12, false));
  // Three values set on a field of twelve are padded with false. The thirteen set below are cut to
  // twelve, so the encoded width cannot shift the fields that follow.
  field.SetValue(std::vector<bool>{true, true, true});
  EXPECT_EQ(field.GetTypedValue(), (std::vector<bool>{true, true, true, false, false, false, false, false, false,
                                                       false, false, false}));
  field.SetValue(std::vector<bool>(13, true));
  EXPECT_EQ(field.GetTypedValue(), std::vector<bool>(12, true));
  // Takes twelve bits from offset 2: the ten remaining ones and two of the zeros. The next line
  // offers eleven bits, one too few.
  EXPECT_EQ(field.Substring("1111111111110000", 2), "111111111100");
  EXPECT_THROW(field.Substring("11111111111", 0), SubstringException);
  // Values travel as a variant, so setting an integer on a bitfield is a type error and not a
  // conversion.
  EXPECT_THROW(field.SetValue(std::int32_t{3}), std::bad_variant_access);
}

TEST(BitfieldTest, FlexibleBitfieldAsksItsSupplierEachTime) {
  int length = 0;
  // The lambda holds length by reference, so the change to 3 below takes effect without rebuilding
  // the field. A width fixed at construction would still give an empty substring.
  EncodableFlexibleBitfield field([&] { return length; }, {});
  EXPECT_EQ(field.Substring("10110", 1), "");
  field.Decode(field.Substring("10110", 1));
  EXPECT_TRUE(field.GetTypedValue().empty());
  length = 3;
  EXPECT_EQ(field.Substring("10110", 1), "011");
  // From offset 3 two bits are left, but the supplier asks for three.
  EXPECT_THROW(field.Substring("10110", 3), SubstringException);
}

TEST(ValidatorTest, AttachedValidatorRejectsOnSetOnly) {
  EncodableFixedInteger field(6, 1);
  // The limit is below 10, so 12 is refused by SetValue although it fits in six bits, and the same
  // 12 is accepted from the bits 001100.
  field.Validator = [](const std::int32_t& v) { return v < 10; };
  EXPECT_EQ(ErrorOf([&] { field.SetValue(std::int32_t{12}); }), "Invalid value '12'");
  EXPECT_THROW(field.SetValue(std::int32_t{12}), ValidationException);
  field.Decode("001100");  // decoding bypasses the validator
  EXPECT_EQ(field.GetTypedValue(), 12);
}

TEST(RangeSectionTest, SinglesAndRangesInEntryOrder) {
  const std::string bits = BitWriter().RangeSection({{3, {}}, {5, 7}}).Bits();
  // The count takes 12 bits, the single id 1 + 16 and the range 1 + 16 + 16: 12 + 17 + 33 = 62.
  ASSERT_EQ(bits.size(), 62u);
  EXPECT_EQ(FixedIntegerRangeEncoder::Decode(bits), (std::vector<std::int32_t>{3, 5, 6, 7}));
  EncodableFixedIntegerRange field;
  // The section carries no length of its own, so Substring has to work it out from the entries.
  // The four extra bits belong to whatever follows and must stay out.
  EXPECT_EQ(field.Substring(bits + "1111", 0).size(), 62u);
  // Unsorted and repeated ids are kept as written.
  EXPECT_EQ(FixedIntegerRangeEncoder::Decode(BitWriter().RangeSection({{9, {}}, {2, 3}, {9, {}}}).Bits()),
            (std::vector<std::int32_t>{9, 2, 3, 9}));
  EXPECT_TRUE(FixedIntegerRangeEncoder::Decode(std::string(12, '0')).empty());
  // A section whose entries run past its bits is not measurable.
  EXPECT_THROW(field.Substring(bits.substr(0, 61), 0), SubstringException);
}

// One malformed section and the exact message it must give. The name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct BadRange {
  const char* name;
  std::string bits;
  std::string error;
};

class RangeSectionErrorTest : public ::testing::TestWithParam<BadRange> {};

TEST_P(RangeSectionErrorTest, IsRefusedWithoutExpanding) {
  const BadRange& c = GetParam();
  EXPECT_EQ(ErrorOf([&] { FixedIntegerRangeEncoder::Decode(c.bits); }), c.error);
}

// A range entry is 33 bits whatever its span, so a short section can name a vast number of ids.
// 4095 is the highest count that 12 bits hold.
std::vector<IdEntry> ManyFullRanges(int count) { return std::vector<IdEntry>(std::size_t(count), IdEntry{1, 65535}); }

// The section for 3 to 9 needs 45 bits, so a cut at 40 leaves the end id with 11 of its 16. In the
// last case the ones read as 4095 range entries, needing 135147 bits where 100000 are given.
// OneIdPastTheIdSpace totals 65536 because the repeated id 10 counts again: the limit is on ids
// produced, not on distinct ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeSectionErrorTest,
    ::testing::Values(
        BadRange{"ShorterThanCount", std::string(11, '0'), "Undecodable FixedIntegerRange '" + std::string(11, '0') + "'"},
        BadRange{"CutInsideEntry", BitWriter().RangeSection({{3, 9}}).Bits().substr(0, 40),
                 "Undecodable FixedIntegerRange '" + BitWriter().RangeSection({{3, 9}}).Bits().substr(0, 40) + "'"},
        // 4095 copies of the whole id space: 268 million ids from 17 kB of text.
        BadRange{"OverlappingBlowUp", BitWriter().RangeSection(ManyFullRanges(4095)).Bits(),
                 "Invalid FixedIntegerRange: more than 65535 ids"},
        BadRange{"OneIdPastTheIdSpace", BitWriter().RangeSection({{1, 65535}, {10, {}}}).Bits(),
                 "Invalid FixedIntegerRange: more than 65535 ids"},
        // Ids start at 1.
        BadRange{"SingleIdZero", BitWriter().RangeSection({{0, {}}}).Bits(), "Invalid FixedIntegerRange: id 0, ids start at 1"},
        BadRange{"RangeFromZero", BitWriter().RangeSection({{4, {}}, {0, 9}}).Bits(),
                 "Invalid FixedIntegerRange: id 0, ids start at 1"},
        // What an error quotes of a huge section is its start.
        BadRange{"HugeCutSection", std::string(100000, '1'), "Undecodable FixedIntegerRange '" + std::string(64, '1') + "...'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Ranges the standard lists as they stand: an end below the start adds nothing, and the vendor
// form's highest id only sizes its bitfield.
TEST(RangeSectionTest, EmptyRangesAndIdsPastTheHighest) {
  struct Case {
    const char* name;
    std::string bits;
    std::vector<std::int32_t> ids;
  };
  // An end of 0 is accepted as an end below its start, whereas a start of 0 is an error. The
  // overlap case yields five ids with a highest id of 3, so the result can be longer than that
  // number suggests.
  const std::vector<Case> cases = {
      {"EndBelowStart", BitWriter().RangeSection({{9, 3}}).Bits(), {}},
      {"EndBelowStartBetween", BitWriter().RangeSection({{2, {}}, {9, 3}, {5, 6}}).Bits(), {2, 5, 6}},
      {"EndBelowStartAtZero", BitWriter().RangeSection({{5, 0}, {7, {}}}).Bits(), {7}},
      {"VendorRangePastHighest", BitWriter().VendorRanges(10, {{2, 11}}).Bits(), {2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"VendorSinglePastHighest", BitWriter().VendorRanges(50, {{3, {}}, {60, {}}}).Bits(), {3, 60}},
      {"VendorOverlapPastHighest", BitWriter().VendorRanges(3, {{1, 3}, {2, 3}}).Bits(), {1, 2, 3, 2, 3}},
      {"VendorEndBelowStart", BitWriter().VendorRanges(50, {{30, 20}}).Bits(), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name's prefix picks the decoder: a new case in vendor form must begin with "Vendor", or
    // its bits are read as a plain range section.
    const bool vendorForm = std::string_view(c.name).starts_with("Vendor");
    std::vector<std::int32_t> ids;
    ASSERT_NO_THROW(ids = vendorForm ? OptimizedFixedRangeEncoder::Decode(c.bits) : FixedIntegerRangeEncoder::Decode(c.bits));
    EXPECT_EQ(ids, c.ids);
    if (!vendorForm) continue;
    // The field measures and decodes the same section to the same ids.
    EncodableOptimizedFixedRange field({});
    // The extra bit shows that Substring stops at the section's end. The padded bits are kept in a
    // named string because taken is a view that is still used after this statement.
    const std::string padded = c.bits + "0";
    const std::string_view taken = field.Substring(padded, 0);
    EXPECT_EQ(taken.size(), c.bits.size());
    field.Decode(taken);
    EXPECT_EQ(field.GetTypedValue(), c.ids);
  }
}

TEST(OptimizedRangeTest, BitfieldAndRangeForms) {
  // Highest id 5 in 16 bits, a false flag for the bitfield form, then five bits: 16 + 1 + 5 = 22.
  // Positions count from id 1, so 10100 means ids 1 and 3.
  const std::string bitfield = BitWriter().Int(5, 16).Bool(false).Raw("10100").Bits();
  EncodableOptimizedFixedRange field({});
  EXPECT_EQ(field.Substring(bitfield + "111", 0).size(), 22u);
  field.Decode(field.Substring(bitfield + "111", 0));
  EXPECT_EQ(field.GetTypedValue(), (std::vector<std::int32_t>{1, 3}));

  const std::string ranges = BitWriter().VendorRanges(10, {{2, 4}, {9, {}}}).Bits();
  EXPECT_EQ(field.Substring(ranges + "0", 0).size(), ranges.size());
  EXPECT_EQ(OptimizedFixedRangeEncoder::Decode(ranges), (std::vector<std::int32_t>{2, 3, 4, 9}));
  // A bitfield shorter than its highest id does not fit.
  EXPECT_THROW(field.Substring(BitWriter().Int(30, 16).Bool(false).Raw("101").Bits(), 0), SubstringException);
  // Sixteen bits hold the highest id but not the flag that selects the form.
  EXPECT_THROW(OptimizedFixedRangeEncoder::Decode(std::string(16, '0')), DecodingException);
}

TEST(ArrayOfRangesTest, EntriesInOrderAndQuietStopWhenMissing) {
  const std::string bits =
      BitWriter().Restrictions({{1, 0, {{8, {}}}}, {7, 2, {{3, 5}, {20, {}}}}}).Bits();
  // The widths 6 and 2 match what BitWriter::Restrictions writes for purpose and type. With others
  // the entries would be read out of step.
  EncodableArrayOfFixedIntegerRanges field(6, 2, {}, false);
  EXPECT_EQ(field.Substring(bits + "0101", 0).size(), bits.size());
  field.Decode(field.Substring(bits, 0));
  EXPECT_EQ(field.GetTypedValue(),
            (std::vector<RangeEntry>{{1, 0, {8}}, {7, 2, {3, 4, 5, 20}}}));
  // A count of zero replaces the two entries decoded before, which shows that decoding overwrites
  // the value and does not append to it.
  field.Decode(std::string(12, '0'));
  EXPECT_TRUE(field.GetTypedValue().empty());
  // Eleven bits cannot hold the 12-bit count. The line below has the count but lacks the final bit
  // of the last id.
  EXPECT_THROW(field.Substring(std::string(11, '0'), 0), SubstringException);
  EXPECT_THROW(field.Substring(bits.substr(0, bits.size() - 1), 0), SubstringException);
}

// The exact limit: 65535 ids pass here, while the OneIdPastTheIdSpace case is refused for one
// more.
TEST(RangeSectionTest, EveryIdOfTheIdSpaceFits) {
  const std::vector<std::int32_t> ids = FixedIntegerRangeEncoder::Decode(BitWriter().RangeSection({{1, 65535}}).Bits());
  ASSERT_EQ(ids.size(), 65535u);
  EXPECT_EQ(ids.front(), 1);
  EXPECT_EQ(ids.back(), 65535);
}

TEST(ArrayOfRangesTest, RepeatedEntriesCannotClaimUnboundedIds) {
  // Each entry alone is a valid full range; together they pass every purpose naming every id.
  std::vector<testing::Restriction> restrictions(65, {2, 1, {{1, 65535}}});
  // The limit of 4194240 is 64 * 65535, where 64 is the number of values a 6-bit purpose can take.
  // These 65 entries come to 4259775, so the sum over entries has to be checked, not just each
  // range section.
  const std::string bits = BitWriter().Restrictions(restrictions).Bits();
  EncodableArrayOfFixedIntegerRanges field(6, 2, {}, false);
  try {
    field.Decode(field.Substring(bits, 0));
    FAIL() << "no error";
  } catch (const DecodingException& e) {
    // The innermost cause is compared, so the test does not depend on how many layers wrap it.
    EXPECT_EQ(MessageChain(e).back(), "Invalid publisher restrictions: more than 4194240 ids");
  }
  // A failed decode must not leave the entries read before the limit was passed.
  EXPECT_TRUE(field.GetTypedValue().empty());
}

// The field walk over a small set: a hard-fail integer, a bitfield, and a quiet trailing range array.
class BitStringWalkTest : public ::testing::Test {
 protected:
  // The defaults differ from what the tests encode (9 against 5, true against 0), so a field that
  // was decoded can be told from one that was skipped.
  BitStringWalkTest() {
    fields.Put("Count", std::make_unique<EncodableFixedInteger>(4, 9));
    fields.Put("Flags", std::make_unique<EncodableFixedBitfield>(std::vector<bool>(3, false)));
    fields.Put("Tail", std::make_unique<EncodableArrayOfFixedIntegerRanges>(6, 2, std::vector<RangeEntry>{}, false));
    fields.Put("After", std::make_unique<EncodableBoolean>(true));
  }
  // The order of names decides how the bits are shared out: each field starts where the one before
  // it ended.
  void Walk(std::string_view bits, std::vector<std::string_view> names) {
    BitStringEncoder::GetInstance().Decode(bits, names, fields);
  }
  const FieldValue& Value(std::string_view key) { return fields.Get(key).GetValue(); }

  EncodableBitStringFields fields;
};

TEST_F(BitStringWalkTest, FieldsFollowEachOtherAndTrailingBitsAreIgnored) {
  // The literals are split at field borders: 4 + 3 + 12 + 1 = 20 bits, then four left over. Tail
  // is an entry count of zero, so After starts right behind it.
  Walk("0101" "110" "000000000000" "0" "1111", {"Count", "Flags", "Tail", "After"});
  EXPECT_EQ(std::get<std::int32_t>(Value("Count")), 5);
  EXPECT_EQ(std::get<std::vector<bool>>(Value("Flags")), (std::vector<bool>{true, true, false}));
  EXPECT_TRUE(std::get<std::vector<RangeEntry>>(Value("Tail")).empty());
  EXPECT_FALSE(std::get<bool>(Value("After")));
}

TEST_F(BitStringWalkTest, HardFailFieldCutShortIsAnErrorWithItsCause) {
  try {
    // Count takes four bits, leaving two of the three that Flags needs.
    Walk("0101" "11", {"Count", "Flags"});
    FAIL() << "no error";
  } catch (const DecodingException& e) {
    const auto chain = MessageChain(e);
    // Three levels are expected: the field's decoding error, the substring failure under it, and
    // the cause of that failure.
    ASSERT_EQ(chain.size(), 3u);
    EXPECT_EQ(chain[0], "Unable to decode Flags");
    EXPECT_EQ(chain[1], chain[2]);  // the substring failure reuses its cause's message
  }
  EXPECT_EQ(std::get<std::int32_t>(Value("Count")), 5);  // decoded before the failure
}

TEST_F(BitStringWalkTest, QuietFieldCutShortStopsTheWalk) {
  // Five bits are left for Tail, fewer than its 12-bit count. A walk that carried on would take
  // After from these zeros and turn it false.
  Walk("0101" "110" "00000", {"Count", "Flags", "Tail", "After"});
  EXPECT_EQ(std::get<std::int32_t>(Value("Count")), 5);
  EXPECT_TRUE(std::get<bool>(Value("After")));  // never reached: keeps its default
}

// A count of entries is a promise: entries cut short are an error, not "no restrictions".
TEST_F(BitStringWalkTest, AQuietFieldThatBeganAndIsCutShortIsAnError) {
  const std::string restrictions = BitWriter().Restrictions({{1, 0, {{8, {}}}}, {7, 2, {{3, 5}}}}).Bits();
  // The whole section is 102 bits. The cuts fall right after the count, after the first entry's
  // purpose and type, and one bit before the end.
  for (std::size_t cut : {std::size_t(12), std::size_t(20), restrictions.size() - 1}) {
    SCOPED_TRACE(cut);
    try {
      // The adjacent literals join before the + is applied. The resulting temporary string lives
      // until Walk returns, which is long enough for its string_view parameter.
      Walk("0101" "110" + restrictions.substr(0, cut), {"Count", "Flags", "Tail", "After"});
      // Records the failure and goes on, so the remaining cuts are still tried; FAIL would leave
      // the test here.
      ADD_FAILURE() << "no error";
    } catch (const DecodingException& e) {
      EXPECT_EQ(MessageChain(e).front(), "Unable to decode Tail");
    }
  }
  // Fewer than the 12 bits of its count: the field is missing, which it may be.
  Walk("0101" "110" + restrictions.substr(0, 11), {"Count", "Flags", "Tail", "After"});
  EXPECT_TRUE(std::get<std::vector<RangeEntry>>(Value("Tail")).empty());
}

TEST_F(BitStringWalkTest, UnknownNameIsAnError) {
  // Count uses up all four bits, yet the error names the unknown field and does not report a lack
  // of bits.
  EXPECT_EQ(ErrorOf([&] { Walk("0101", {"Count", "Nope"}); }), "Field not found: 'Nope'");
  EXPECT_THROW(fields.Get("Nope"), std::out_of_range);
}

}  // namespace
}  // namespace brisvane::gpp
