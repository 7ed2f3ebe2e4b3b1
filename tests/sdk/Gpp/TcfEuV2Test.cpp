// The TC string reader: whole segments with known values, laziness, and malformed input.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/InvalidFieldException.h"
#include "sdk/Gpp/TcfEuV2.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TcStringWriter.h"

namespace brisvane::gpp {
namespace {

using testing::BitWriter;
using testing::CoreFields;
using testing::IdEntry;
using testing::MessageChain;
using testing::Purposes;
using F = TcfEuV2Field;

// Decoding happens inside GetFieldValue(), so a call here can throw DecodingException. std::get
// throws std::bad_variant_access when the field holds another type, so naming T also checks the
// stored type. The result refers to the value the section holds and is not a copy.
template <typename T>
const T& Read(TcfEuV2& section, std::string_view key) {
  return std::get<T>(section.GetFieldValue(key));
}

// Builds a publisher segment without its core. The 6-bit count comes from customConsents alone but
// serves both custom lists when read, so customInterests must have the same length or the text
// would contradict its own count.
std::string PublisherPurposes(const std::vector<bool>& consents, const std::vector<bool>& interests,
                              const std::vector<bool>& customConsents, const std::vector<bool>& customInterests) {
  return BitWriter()
      .Int(3, 3)
      .Bitfield(consents)
      .Bitfield(interests)
      .Int(customConsents.size(), 6)
      .Bitfield(customConsents)
      .Bitfield(customInterests)
      .Base64Url();
}

// Consents use the bitfield form and legitimate interests the range form, so one string covers
// both vendor encodings. An entry with an empty second part is a lone id: {{10, 12}, {755, {}}}
// must read as 10, 11, 12, 755.
TEST(TcfEuV2Test, WholeCoreSegmentWithKnownValues) {
  CoreFields core;
  core.specialFeatureOptins = Purposes({1, 12}, 12);
  core.purposeConsents = Purposes({1, 3, 24});
  core.purposeLegitimateInterests = Purposes({2, 7});
  core.purposeOneTreatment = true;
  core.vendorConsents = BitWriter().VendorBitfield(20, {2, 5, 20}).Bits();
  core.vendorLegitimateInterests = BitWriter().VendorRanges(900, {{10, 12}, {755, {}}}).Bits();
  core.publisherRestrictions = {{{1, 0, {{8, {}}}}, {7, 2, {{3, 5}}}}};
  TcfEuV2 tc(core.Encode());

  EXPECT_EQ(Read<std::int32_t>(tc, F::Version), 2);
  EXPECT_EQ(ToText(Read<DateTime>(tc, F::Created)), "2022-04-15T05:20:00.000Z");
  EXPECT_EQ(ToText(Read<DateTime>(tc, F::LastUpdated)), "2022-04-15T05:22:03.400Z");
  EXPECT_EQ(Read<std::int32_t>(tc, F::CmpID), 300);
  EXPECT_EQ(Read<std::int32_t>(tc, F::CmpVersion), 7);
  EXPECT_EQ(Read<std::int32_t>(tc, F::ConsentScreen), 3);
  EXPECT_EQ(Read<std::string>(tc, F::ConsentLanguage), "FR");
  EXPECT_EQ(Read<std::int32_t>(tc, F::VendorListVersion), 150);
  EXPECT_EQ(Read<std::int32_t>(tc, F::PolicyVersion), 4);
  EXPECT_TRUE(Read<bool>(tc, F::IsServiceSpecific));
  EXPECT_FALSE(Read<bool>(tc, F::UseNonStandardStacks));
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::SpecialFeatureOptins), Purposes({1, 12}, 12));
  EXPECT_EQ(tc.GetPurposeConsents(), Purposes({1, 3, 24}));
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PurposeLegitimateInterests), Purposes({2, 7}));
  EXPECT_TRUE(Read<bool>(tc, F::PurposeOneTreatment));
  EXPECT_EQ(Read<std::string>(tc, F::PublisherCountryCode), "DE");
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorConsents), (std::vector<std::int32_t>{2, 5, 20}));
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorLegitimateInterests),
            (std::vector<std::int32_t>{10, 11, 12, 755}));
  EXPECT_EQ(Read<std::vector<RangeEntry>>(tc, F::PublisherRestrictions),
            (std::vector<RangeEntry>{{1, 0, {8}}, {7, 2, {3, 4, 5}}}));
}

// The fields before the purpose consents take 6+36+36+12+12+6+12+12+6+1+1+12 = 152 bits, so
// purpose 1 is the bit at index 152 and lands at index 0 of the decoded list.
TEST(TcfEuV2Test, PurposeOneIsBit152OfTheCore) {
  for (bool granted : {false, true}) {
    CoreFields core;
    // The refusing case grants purposes 2 to 10 rather than none, so a reader that is one bit late
    // would see true and fail.
    core.purposeConsents = granted ? Purposes({1}) : Purposes({2, 3, 4, 5, 6, 7, 8, 9, 10});
    const std::string bits = core.Bits();
    ASSERT_EQ(bits[152], granted ? '1' : '0');
    TcfEuV2 tc(core.Encode());
    EXPECT_EQ(tc.GetPurposeConsents().size(), 24u);
    EXPECT_EQ(tc.GetPurposeConsents()[0], granted);
  }
}

// CoreFields writes no restriction block by default, not even its 12-bit count, and the reader
// takes that as an empty list. Once a count is present, missing entries are an error, as
// RestrictionsCutShort shows.
TEST(TcfEuV2Test, CoreEndingAfterTheVendorSectionsHasNoRestrictions) {
  CoreFields core;
  core.vendorConsents = BitWriter().VendorBitfield(3, {3}).Bits();
  TcfEuV2 tc(core.Encode());
  EXPECT_TRUE(Read<std::vector<RangeEntry>>(tc, F::PublisherRestrictions).empty());
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorConsents), (std::vector<std::int32_t>{3}));
}

TEST(TcfEuV2Test, OptionalSegmentsInAnyOrder) {
  CoreFields core;
  core.purposeConsents = Purposes({1});
  const std::string disclosed = BitWriter().Int(1, 3).VendorBitfield(6, {1, 6}).Base64Url();
  const std::string allowed = BitWriter().Int(2, 3).VendorRanges(400, {{300, 302}}).Base64Url();
  const std::string publisher =
      PublisherPurposes(Purposes({2}), Purposes({3, 4}), {true, false, true, false, false}, {false, true, false, false, true});
  // The first character holds the 3-bit segment type and three more bits, so pieces are told apart
  // by content and not by position. 'I' is 8, 001000, type 1; 'Q' is 16, 010000, type 2; 'a' is
  // 26, 011010, type 3 followed by 010, the first publisher consents with purpose 2 set.
  ASSERT_EQ(disclosed[0], 'I');
  ASSERT_EQ(allowed[0], 'Q');
  ASSERT_EQ(publisher[0], 'a');
  TcfEuV2 tc(core.Encode() + "." + publisher + "." + disclosed + "." + allowed);

  EXPECT_EQ(Read<std::int32_t>(tc, F::VendorsDisclosedSegmentType), 1);
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorsDisclosed), (std::vector<std::int32_t>{1, 6}));
  EXPECT_EQ(Read<std::int32_t>(tc, F::VendorsAllowedSegmentType), 2);
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorsAllowed), (std::vector<std::int32_t>{300, 301, 302}));
  EXPECT_EQ(Read<std::int32_t>(tc, F::PublisherPurposesSegmentType), 3);
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PublisherConsents), Purposes({2}));
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PublisherLegitimateInterests), Purposes({3, 4}));
  EXPECT_EQ(Read<std::int32_t>(tc, F::NumCustomPurposes), 5);
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PublisherCustomConsents),
            (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PublisherCustomLegitimateInterests),
            (std::vector<bool>{false, true, false, false, true}));
  EXPECT_TRUE(tc.GetPurposeConsents()[0]);
}

TEST(TcfEuV2Test, NoCustomPurposesTakeNoBits) {
  TcfEuV2 tc(CoreFields().Encode() + "." + PublisherPurposes(Purposes({1}), Purposes({}), {}, {}));
  EXPECT_EQ(Read<std::int32_t>(tc, F::NumCustomPurposes), 0);
  EXPECT_TRUE(Read<std::vector<bool>>(tc, F::PublisherCustomConsents).empty());
  EXPECT_TRUE(Read<std::vector<bool>>(tc, F::PublisherCustomLegitimateInterests).empty());
}

// A missing segment is no error: its fields answer with defaults such as the segment's own type
// number, 24 refused purposes or an empty id list. A key that names no field throws
// InvalidFieldException instead.
TEST(TcfEuV2Test, AbsentSegmentsGiveTheirDefaults) {
  TcfEuV2 tc(CoreFields().Encode());
  EXPECT_EQ(Read<std::int32_t>(tc, F::PublisherPurposesSegmentType), 3);
  EXPECT_EQ(Read<std::vector<bool>>(tc, F::PublisherConsents), std::vector<bool>(24, false));
  EXPECT_EQ(Read<std::int32_t>(tc, F::VendorsAllowedSegmentType), 2);
  EXPECT_TRUE(Read<std::vector<std::int32_t>>(tc, F::VendorsAllowed).empty());
  EXPECT_EQ(Read<std::int32_t>(tc, F::VendorsDisclosedSegmentType), 1);
  try {
    tc.GetFieldValue("Nope");
    FAIL() << "no error";
  } catch (const InvalidFieldException& e) {
    EXPECT_STREQ(e.what(), "Invalid field: 'Nope'");
  }
}

TEST(TcfEuV2Test, PurposeConsentsDecodeTheCoreSegmentAndNothingElse) {
  // Each other segment has a valid type letter and then bytes that cannot decode: reading any of
  // their fields would fail, so the purpose read proves they were never touched.
  CoreFields core;
  core.purposeConsents = Purposes({1});
  // The pieces after the core are 'I!!', 'Q===' and 'Y*'. Their first letters give types 1, 2 and
  // 3, so each can be assigned to its segment without decoding the rest, and fails only when one
  // of its own fields is read.
  TcfEuV2 tc(core.Encode() + ".I!!." + "Q===" + ".Y*");
  EXPECT_TRUE(tc.GetPurposeConsents()[0]);
  EXPECT_EQ(Read<std::int32_t>(tc, F::CmpID), 300);
  try {
    tc.GetFieldValue(F::VendorsAllowed);
    FAIL() << "no error";
  } catch (const DecodingException& e) {
    EXPECT_EQ(MessageChain(e).front(), "Unable to decode TcfEuV2VendorsAllowedSegment 'Q==='");
    EXPECT_EQ(MessageChain(e).back(), "Undecodable Base64URL string");
  }
}

// Compares addresses, not contents: GetPurposeConsents() must hand out the list held for the
// field, and the second read must not decode into a new vector.
TEST(TcfEuV2Test, PurposeListIsTheFieldsOwnList) {
  TcfEuV2 tc(CoreFields().Encode());
  EXPECT_EQ(&tc.GetPurposeConsents(), &Read<std::vector<bool>>(tc, F::PurposeConsents));
}

TEST(TcfEuV2Test, LaterCorePieceReplacesTheEarlier) {
  CoreFields first;
  CoreFields second;
  second.cmpId = 42;
  TcfEuV2 tc(first.Encode() + "." + second.Encode());
  EXPECT_EQ(Read<std::int32_t>(tc, F::CmpID), 42);
}

// Decode() must replace both the old text and whatever its failed read left behind. 'g' is 32,
// 100000, which is the unknown type 4, so the first read throws although the constructor accepted
// the text.
TEST(TcfEuV2Test, NewTextIsDecodedOnTheNextRead) {
  TcfEuV2 tc("gAAA");
  EXPECT_THROW(tc.GetPurposeConsents(), DecodingException);
  CoreFields core;
  core.purposeConsents = Purposes({1});
  tc.Decode(core.Encode());
  EXPECT_TRUE(tc.GetPurposeConsents()[0]);
}

// Texts that the standard reads without error: empty and missing pieces, segments in any order,
// other core versions, and vendor ranges that are empty or run past the declared highest id.
struct Readable {
  // Becomes part of the test name in the instantiation below, so it may hold only letters, digits
  // and underscores and must be unique in the list.
  const char* name;
  std::string text;
  std::int32_t version;
  bool purposeOne;
  std::int32_t cmpId;
  std::string_view idsKey;
  std::vector<std::int32_t> ids;
};

// Grants purpose 1 before applying the change, so a case can tell a decoded core (true) from the
// all-refused default (false). The change runs last and may overwrite the grant too.
std::string GrantedCore(const std::function<void(CoreFields&)>& change = [](CoreFields&) {}) {
  CoreFields core;
  core.purposeConsents = Purposes({1});
  change(core);
  return core.Encode();
}

std::vector<std::int32_t> IdsFrom(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> ids;
  for (std::int32_t id = first; id <= last; ++id) ids.push_back(id);
  return ids;
}

// The declared highest id does not limit ranges: with 50 declared, 30 to 51 still gives 22 ids.
// Repeated ids are kept, so 1 to 8 written twice gives 16 entries. A reversed range such as 30 to
// 20 adds nothing, and reading goes on with the next entry.
std::vector<Readable> ReadableCases() {
  const std::string core = GrantedCore();
  const auto consents = [](std::int32_t highest, std::vector<IdEntry> entries) {
    return GrantedCore([&](CoreFields& c) { c.vendorConsents = BitWriter().VendorRanges(highest, entries).Bits(); });
  };
  std::vector<std::int32_t> twice = IdsFrom(1, 8);
  twice.insert(twice.end(), twice.begin(), twice.end());
  // Cases without a core expect its defaults: version 2, purpose 1 refused, CMP id 0. Those with
  // one expect 300, which CoreFields writes unless changed. 'IAAA' is a complete disclosed-vendors
  // segment: 3 bits of type, a 16-bit highest id of 0 and a 0 bit for the bitfield form.
  return {
      {"Empty", "", 2, false, 0, F::VendorConsents, {}},
      {"OnlyDots", "...", 2, false, 0, F::VendorConsents, {}},
      {"OnlyDisclosedVendors", "IAAA", 2, false, 0, F::VendorConsents, {}},
      {"LeadingDot", "." + core, 2, true, 300, F::VendorConsents, {}},
      {"EmptyPieceAfterCore", core + ".", 2, true, 300, F::VendorConsents, {}},
      {"EmptyPieceBetween", core + "..IAAA", 2, true, 300, F::VendorConsents, {}},
      {"CoreNotFirst", "IAAA." + core, 2, true, 300, F::VendorConsents, {}},
      {"Version1", GrantedCore([](CoreFields& c) { c.version = 1; }), 1, true, 300, F::VendorConsents, {}},
      {"Version3", GrantedCore([](CoreFields& c) { c.version = 3; }), 3, true, 300, F::VendorConsents, {}},
      {"RangeEndBelowStartAddsNothing", consents(50, {{30, 20}, {4, {}}}), 2, true, 300, F::VendorConsents, {4}},
      {"RangePastHighestId", consents(50, {{30, 51}}), 2, true, 300, F::VendorConsents, IdsFrom(30, 51)},
      {"SinglePastHighestId", consents(10, {{3, {}}, {60, {}}}), 2, true, 300, F::VendorConsents, {3, 60}},
      {"OverlapPastSmallIdSpace", consents(10, {{1, 8}, {1, 8}}), 2, true, 300, F::VendorConsents, twice},
      {"InterestsPastHighestId",
       GrantedCore([](CoreFields& c) { c.vendorLegitimateInterests = BitWriter().VendorRanges(5, {{6, 7}}).Bits(); }), 2,
       true, 300, F::VendorLegitimateInterests, {6, 7}},
  };
}

class ReadableTest : public ::testing::TestWithParam<Readable> {};

TEST_P(ReadableTest, DecodesWithoutError) {
  const Readable& c = GetParam();
  TcfEuV2 tc(c.text);
  // The first read does the decoding, so the ASSERT ends the test here instead of letting the
  // later reads raise the same error again.
  ASSERT_NO_THROW(tc.GetPurposeConsents());
  EXPECT_EQ(tc.GetPurposeConsents().size(), 24u);
  EXPECT_EQ(tc.GetPurposeConsents()[0], c.purposeOne);
  EXPECT_EQ(Read<std::int32_t>(tc, F::Version), c.version);
  EXPECT_EQ(Read<std::int32_t>(tc, F::CmpID), c.cmpId);
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, c.idsKey), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadableTest, ::testing::ValuesIn(ReadableCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The reversed range 9 to 3 drops out, but its restriction stays with the remaining id 5.
TEST(TcfEuV2Test, RestrictionRangeEndingBelowItsStartAddsNothing) {
  TcfEuV2 tc(GrantedCore([](CoreFields& c) { c.publisherRestrictions = {{{2, 1, {{9, 3}, {5, {}}}}}}; }));
  EXPECT_EQ(Read<std::vector<RangeEntry>>(tc, F::PublisherRestrictions), (std::vector<RangeEntry>{{2, 1, {5}}}));
}

struct Malformed {
  const char* name;
  std::string text;
  std::string error;  // the outermost message
  std::string cause;  // a message further down the cause chain (or the same one)
};

std::string Core(const std::function<void(CoreFields&)>& change) {
  CoreFields core;
  change(core);
  return core.Encode();
}

std::string Cut(const std::string& text, std::size_t characters) { return text.substr(0, characters); }

// An error quotes at most the first 64 characters of a piece.
std::string Quoted(const std::string& piece) { return "'" + (piece.size() > 64 ? piece.substr(0, 64) + "..." : piece) + "'"; }
std::string CoreError(const std::string& piece) { return "Unable to decode TcfEuV2CoreSegment " + Quoted(piece); }

// A valid core whose vendor consents are a 100-id bitfield (the section starts at bit 213).
const std::string kLongCore = Core([](CoreFields& c) { c.vendorConsents = BitWriter().VendorBitfield(100, {7}).Bits(); });

// With 4095 entries, the largest 12-bit count, a text of about 22,500 characters would expand to
// 4095 * 65535 = 268,365,825 ids. The reader must give up at its limit: the first entry reaches
// 65535 ids exactly and the second passes it.
std::vector<IdEntry> FullRanges(int count) { return std::vector<IdEntry>(std::size_t(count), IdEntry{1, 65535}); }

// A core whose restriction count says 3 and whose bits end after the first entry.
std::string CutRestrictions() {
  CoreFields core;
  // Writes the count by hand, 3 in 12 bits, then one entry: purpose 2 in 6 bits, type 1 in 2 bits
  // and the range 5 to 9. The reader must run out of bits on the second entry.
  std::string bits = core.Bits() + BitWriter().Int(3, 12).Int(2, 6).Int(1, 2).RangeSection({{5, 9}}).Bits();
  return BitWriter::ToBase64Url(bits);
}

// In 'C+/A' the C, 000010, selects the core, and + and / then fail because base64url uses - and _
// in their place. '9' is 61, 111101, which is the unknown type 7, so that piece is refused by its
// type and not by its contents.
std::vector<Malformed> MalformedCases() {
  const std::string core = CoreFields().Encode();
  // A character carries 6 bits, so cut lengths follow from field offsets. 1 character holds just
  // the version. 10 give 60 bits, but LastUpdated needs bits 42 to 77. 20 give 120, exactly where
  // VendorListVersion starts. 29 give 174, two short of the end of PurposeConsents. 36 give 216,
  // three bits into the highest vendor id. 50 characters of kLongCore give 300, inside its
  // bitfield at bits 230 to 329. Changing a field width shifts these points.
  return {
      {"UnknownSegmentType", core + ".gAAA", "Invalid segment 'gAAA'", "Invalid segment 'gAAA'"},
      {"UnknownFirstSegment", "9" + core, "Invalid segment " + Quoted("9" + core), "Invalid segment " + Quoted("9" + core)},
      {"PaddingCharacter", core + "==", CoreError(core + "=="), "Undecodable Base64URL string"},
      {"StandardBase64Characters", "C+/A", CoreError("C+/A"), "Undecodable Base64URL string"},
      {"SpaceInside", Cut(core, 10) + " " + core.substr(10), CoreError(Cut(core, 10) + " " + core.substr(10)),
       "Undecodable Base64URL string"},
      // Truncation at several lengths: each names the first field that no longer fits.
      {"CutAfterVersion", Cut(core, 1), CoreError(Cut(core, 1)), "Unable to decode Created"},
      {"CutInsideLastUpdated", Cut(core, 10), CoreError(Cut(core, 10)), "Unable to decode LastUpdated"},
      {"CutAtVendorListVersion", Cut(core, 20), CoreError(Cut(core, 20)), "Unable to decode VendorListVersion"},
      {"CutInsidePurposeConsents", Cut(core, 29), CoreError(Cut(core, 29)), "Unable to decode PurposeConsents"},
      {"CutInsideVendorConsentsHeader", Cut(core, 36), CoreError(Cut(core, 36)), "Unable to decode VendorConsents"},
      {"CutInsideVendorConsentsBitfield", Cut(kLongCore, 50), CoreError(Cut(kLongCore, 50)),
       "Unable to decode VendorConsents"},
      {"CutInsideVendorLegitimateInterests", Cut(kLongCore, kLongCore.size() - 1),
       CoreError(Cut(kLongCore, kLongCore.size() - 1)), "Unable to decode VendorLegitimateInterests"},
      {"HugeVendorRanges",
       Core([](CoreFields& c) { c.vendorConsents = BitWriter().VendorRanges(65535, FullRanges(4095)).Bits(); }),
       CoreError(Core([](CoreFields& c) { c.vendorConsents = BitWriter().VendorRanges(65535, FullRanges(4095)).Bits(); })),
       "Invalid FixedIntegerRange: more than 65535 ids"},
      {"HugeRestrictionRanges",
       Core([](CoreFields& c) { c.publisherRestrictions = {{{2, 1, FullRanges(4095)}}}; }),
       CoreError(Core([](CoreFields& c) { c.publisherRestrictions = {{{2, 1, FullRanges(4095)}}}; })),
       "Invalid FixedIntegerRange: more than 65535 ids"},
      {"VendorIdZero",
       Core([](CoreFields& c) { c.vendorConsents = BitWriter().VendorRanges(50, {{0, 3}}).Bits(); }),
       CoreError(Core([](CoreFields& c) { c.vendorConsents = BitWriter().VendorRanges(50, {{0, 3}}).Bits(); })),
       "Invalid FixedIntegerRange: id 0, ids start at 1"},
      {"RestrictionVendorIdZero",
       Core([](CoreFields& c) { c.publisherRestrictions = {{{2, 1, {{0, {}}}}}}; }),
       CoreError(Core([](CoreFields& c) { c.publisherRestrictions = {{{2, 1, {{0, {}}}}}}; })),
       "Invalid FixedIntegerRange: id 0, ids start at 1"},
      // Three restrictions announced, one present: a cut string must not grant more than it says.
      {"RestrictionsCutShort", CutRestrictions(), CoreError(CutRestrictions()), "Unable to decode PublisherRestrictions"},
  };
}

class MalformedTest : public ::testing::TestWithParam<Malformed> {};

// Construction never fails; every read raises the same error, and no field of the string (core or
// optional) is answered from a partly decoded state.
TEST_P(MalformedTest, RaisesItsErrorAndDecodesNothing) {
  const Malformed& c = GetParam();
  TcfEuV2 tc(c.text);
  // PurposeConsents is read twice in a row because the second read must throw as the first did,
  // not return a default or a half-filled list. CmpID lies before many of the failure points, so
  // it would expose a core that kept the fields it had already read.
  for (std::string_view key : {F::PurposeConsents, F::PurposeConsents, F::CmpID, F::PublisherRestrictions}) {
    try {
      tc.GetFieldValue(key);
      ADD_FAILURE() << "no error reading " << key;
    } catch (const DecodingException& e) {
      // The outermost message must match in full, while the cause may sit at any depth, since a
      // field error can carry a lower-level reason. For an unknown segment type both expected
      // texts are the same message.
      const auto chain = MessageChain(e);
      EXPECT_EQ(chain.front(), c.error);
      EXPECT_NE(std::find(chain.begin(), chain.end(), c.cause), chain.end()) << ::testing::PrintToString(chain);
    }
  }
}

// MalformedCases() reads the global kLongCore, so keep that definition above this line: globals in
// one translation unit are initialised from top to bottom.
INSTANTIATE_TEST_SUITE_P(Cases, MalformedTest, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A megabyte of text gives a short message, however deep the failure.
TEST(MalformedStringTest, ErrorsQuoteOnlyTheStartOfAHugeString) {
  // 1 << 20 is 1,048,576 characters. 'A' stands for six zero bits, so the letter put in front
  // decides the segment type.
  const std::string huge(1 << 20, 'A');
  const std::string core = CoreFields().Encode();
  const std::vector<std::pair<std::string, std::string_view>> cases = {
      {"9" + huge, F::PurposeConsents},             // unknown segment type
      {core + ".g" + huge, F::PurposeConsents},     // unknown type after the core
      {"C" + huge + "!", F::PurposeConsents},       // a core that is not base64url
      {"C" + huge.substr(0, 30), F::PurposeConsents},  // a short core, for a message that is whole
      {core + ".I" + huge + "!", F::VendorsDisclosed},
  };
  for (const auto& [text, field] : cases) {
    TcfEuV2 tc(text);
    try {
      tc.GetFieldValue(field);
      ADD_FAILURE() << "no error";
    } catch (const DecodingException& e) {
      std::size_t total = 0;
      // Adds up the whole chain because each level could quote the piece again. The fourth case
      // has a piece of 31 characters, below the 64-character limit, so it is quoted whole.
      for (const std::string& message : MessageChain(e)) total += message.size();
      EXPECT_LT(total, 600u) << MessageChain(e).front();
    }
  }
}

// Without a core piece the core fields answer with defaults while the other segments decode as
// usual, so refused purposes alone do not show that a core was present.
TEST(TcfEuV2Test, StringWithoutCoreReadsItsOtherSegments) {
  const std::string disclosed = BitWriter().Int(1, 3).VendorBitfield(6, {2, 6}).Base64Url();
  const std::string allowed = BitWriter().Int(2, 3).VendorRanges(40, {{30, 32}}).Base64Url();
  TcfEuV2 tc(disclosed + "." + allowed);
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorsDisclosed), (std::vector<std::int32_t>{2, 6}));
  EXPECT_EQ(Read<std::vector<std::int32_t>>(tc, F::VendorsAllowed), (std::vector<std::int32_t>{30, 31, 32}));
  EXPECT_EQ(tc.GetPurposeConsents(), std::vector<bool>(24, false));
}

// Whatever a device hands over, a read either answers or raises DecodingException: bit flips,
// cuts and stray characters over full four-segment strings, with a fixed seed.
TEST(MalformedStringTest, MutatedStringsOnlyEverRaiseDecodingException) {
  CoreFields core;
  core.purposeConsents = Purposes({1, 2});
  core.vendorConsents = BitWriter().VendorRanges(600, {{1, 40}, {77, {}}, {500, 600}}).Bits();
  core.vendorLegitimateInterests = BitWriter().VendorBitfield(64, {3, 64}).Bits();
  core.publisherRestrictions = {{{2, 1, {{5, 9}}}, {4, 0, {{1, {}}}}}};
  const std::string valid = core.Encode() + "." + BitWriter().Int(1, 3).VendorBitfield(9, {9}).Base64Url() + "." +
                            BitWriter().Int(2, 3).VendorRanges(30, {{1, 30}}).Base64Url() + "." +
                            PublisherPurposes(Purposes({1}), Purposes({}), {true, true}, {false, true});
  // Besides the 64 base64url characters this holds '.', so an edit can split the text into new
  // pieces, and =, +, / and space, which base64url does not accept here.
  const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.=+/ ";
  // The standard fixes the mt19937 sequence for a seed, and plain % keeps the picks the same
  // across libraries, which the standard distributions do not promise. A failing round can thus be
  // repeated.
  std::mt19937 random(20240611);
  int answered = 0;
  for (int round = 0; round < 1500; ++round) {
    std::string text = valid;
    const int edits = 1 + int(random() % 4);
    // A cut at position 0 empties the text; stopping then keeps the next pick from taking a
    // remainder by zero.
    for (int e = 0; e < edits && !text.empty(); ++e) {
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.resize(at); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
    }
    TcfEuV2 tc(text);
    // The five keys reach all four segments. These decode separately, so one damaged piece can
    // fail while the others still answer. An exception of another type is not caught below and
    // fails the test.
    for (std::string_view key : {F::PurposeConsents, F::PublisherRestrictions, F::VendorsDisclosed, F::VendorsAllowed,
                                 F::PublisherCustomLegitimateInterests}) {
      try {
        tc.GetFieldValue(key);
        ++answered;
      } catch (const DecodingException&) {
      }
    }
  }
  // Keeps the test from passing when each of the 1500 * 5 = 7500 reads throws, which would say
  // nothing about damaged strings that still decode.
  EXPECT_GT(answered, 0);
}

}  // namespace
}  // namespace brisvane::gpp
