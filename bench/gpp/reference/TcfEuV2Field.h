/*
 * Holds the keys under which the segments register and look up their fields, and four lists that
 * put those keys in the order of the encoded bits. A segment's GetFieldNames returns its list, and
 * decoding uses it together with the fields that InitializeFields put under the same keys. A key
 * added to a list therefore also needs a field of the right width registered in that segment.
 */
#pragma once
#include <array>
#include <string_view>

namespace brisvane::gpp_reference {

// The field keys of the TCF EU v2 section, and each segment's keys in decoding order.
struct TcfEuV2Field {
  static constexpr std::string_view Version = "Version";
  static constexpr std::string_view Created = "Created";
  static constexpr std::string_view LastUpdated = "LastUpdated";
  // The key text ends in "Id", unlike the constant's name; a lookup by literal text must use
  // "CmpId".
  static constexpr std::string_view CmpID = "CmpId";
  static constexpr std::string_view CmpVersion = "CmpVersion";
  static constexpr std::string_view ConsentScreen = "ConsentScreen";
  static constexpr std::string_view ConsentLanguage = "ConsentLanguage";
  static constexpr std::string_view VendorListVersion = "VendorListVersion";
  static constexpr std::string_view PolicyVersion = "PolicyVersion";
  static constexpr std::string_view IsServiceSpecific = "IsServiceSpecific";
  static constexpr std::string_view UseNonStandardStacks = "UseNonStandardStacks";
  static constexpr std::string_view SpecialFeatureOptins = "SpecialFeatureOptins";
  static constexpr std::string_view PurposeConsents = "PurposeConsents";
  static constexpr std::string_view PurposeLegitimateInterests = "PurposeLegitimateInterests";
  static constexpr std::string_view PurposeOneTreatment = "PurposeOneTreatment";
  static constexpr std::string_view PublisherCountryCode = "PublisherCountryCode";
  static constexpr std::string_view VendorConsents = "VendorConsents";
  static constexpr std::string_view VendorLegitimateInterests = "VendorLegitimateInterests";
  // Last in the core list, so a string that ends before it still gives the fields ahead of it.
  static constexpr std::string_view PublisherRestrictions = "PublisherRestrictions";

  // The type is the segment's first 3 bits, the same ones SegmentPlace tells from the first
  // character.
  static constexpr std::string_view PublisherPurposesSegmentType = "PublisherPurposesSegmentType";
  static constexpr std::string_view PublisherConsents = "PublisherConsents";
  static constexpr std::string_view PublisherLegitimateInterests = "PublisherLegitimateInterests";
  static constexpr std::string_view NumCustomPurposes = "NumCustomPurposes";
  static constexpr std::string_view PublisherCustomConsents = "PublisherCustomConsents";
  static constexpr std::string_view PublisherCustomLegitimateInterests = "PublisherCustomLegitimateInterests";

  static constexpr std::string_view VendorsAllowedSegmentType = "VendorsAllowedSegmentType";
  static constexpr std::string_view VendorsAllowed = "VendorsAllowed";

  static constexpr std::string_view VendorsDisclosedSegmentType = "VendorsDisclosedSegmentType";
  static constexpr std::string_view VendorsDisclosed = "VendorsDisclosed";

  // The size must match the number of keys: with fewer keys than 19, the array would silently end
  // in empty names.
  static constexpr std::array<std::string_view, 19> Tcfeuv2CoreSegmentFieldNames = {
      Version, Created, LastUpdated, CmpID, CmpVersion, ConsentScreen, ConsentLanguage, VendorListVersion, PolicyVersion,
      IsServiceSpecific, UseNonStandardStacks, SpecialFeatureOptins, PurposeConsents, PurposeLegitimateInterests,
      PurposeOneTreatment, PublisherCountryCode, VendorConsents, VendorLegitimateInterests, PublisherRestrictions};
  // NumCustomPurposes has to stay ahead of the two custom bitfields, whose length is read from it:
  // a count of 5 makes each 5 bits long.
  static constexpr std::array<std::string_view, 6> Tcfeuv2PublisherPurposesSegmentFieldNames = {
      PublisherPurposesSegmentType, PublisherConsents,         PublisherLegitimateInterests,
      NumCustomPurposes,            PublisherCustomConsents,   PublisherCustomLegitimateInterests};
  static constexpr std::array<std::string_view, 2> Tcfeuv2VendorsAllowedSegmentFieldNames = {
      VendorsAllowedSegmentType, VendorsAllowed};
  // The type comes first, so the vendor ids start at bit 3.
  static constexpr std::array<std::string_view, 2> Tcfeuv2VendorsDisclosedSegmentFieldNames = {
      VendorsDisclosedSegmentType, VendorsDisclosed};
};

}  // namespace brisvane::gpp_reference
