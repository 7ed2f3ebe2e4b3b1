#pragma once
// Builds TC strings bit by bit from the published layout, so each test states what it encodes.
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/SubstringException.h"

namespace brisvane::gpp::testing {

// One entry of a range section: a single id (end unset) or a range.
struct IdEntry {
  int start;
  std::optional<int> end;
};

struct Restriction {
  int purpose;
  int type;
  std::vector<IdEntry> ids;
};

class BitWriter {
 public:
  BitWriter& Int(std::uint64_t value, int width) {
    for (int i = width - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) ? '1' : '0');
    return *this;
  }
  BitWriter& Bool(bool value) { return Int(value ? 1 : 0, 1); }
  BitWriter& Raw(std::string_view bits) {
    bits_ += bits;
    return *this;
  }
  BitWriter& Bitfield(const std::vector<bool>& values) {
    for (bool value : values) Bool(value);
    return *this;
  }
  // Two-letter codes: "A" is 0.
  BitWriter& Letters(std::string_view letters) {
    for (char c : letters) Int(std::uint64_t(c - 'A'), 6);
    return *this;
  }
  BitWriter& RangeSection(const std::vector<IdEntry>& entries) {
    Int(entries.size(), 12);
    for (const IdEntry& entry : entries) {
      Bool(entry.end.has_value());
      Int(std::uint64_t(entry.start), 16);
      if (entry.end) Int(std::uint64_t(*entry.end), 16);
    }
    return *this;
  }
  // Vendor section, bitfield form: maxId bits, id i at position i - 1.
  BitWriter& VendorBitfield(int maxId, const std::vector<int>& ids) {
    Int(std::uint64_t(maxId), 16).Bool(false);
    std::vector<bool> field(std::size_t(maxId), false);
    for (int id : ids) field[std::size_t(id - 1)] = true;
    return Bitfield(field);
  }
  // Vendor section, range form.
  BitWriter& VendorRanges(int maxId, const std::vector<IdEntry>& entries) {
    Int(std::uint64_t(maxId), 16).Bool(true);
    return RangeSection(entries);
  }
  BitWriter& Restrictions(const std::vector<Restriction>& restrictions) {
    Int(restrictions.size(), 12);
    for (const Restriction& r : restrictions) Int(std::uint64_t(r.purpose), 6).Int(std::uint64_t(r.type), 2).RangeSection(r.ids);
    return *this;
  }

  const std::string& Bits() const { return bits_; }
  std::size_t Size() const { return bits_.size(); }

  // 6 bits per character; the last group is filled with "0".
  std::string Base64Url() const { return ToBase64Url(bits_); }

  static std::string ToBase64Url(std::string bits) {
    static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    while (bits.size() % 6 != 0) bits.push_back('0');
    std::string text;
    for (std::size_t i = 0; i < bits.size(); i += 6) text.push_back(alphabet[std::stoul(bits.substr(i, 6), nullptr, 2)]);
    return text;
  }

 private:
  std::string bits_;
};

// The core segment's fields, with plausible values to override per test.
struct CoreFields {
  int version = 2;
  std::int64_t created = 16'500'000'000;  // deciseconds: 2022-04-15T05:20:00.000Z
  std::int64_t lastUpdated = 16'500'001'234;  // 2022-04-15T05:22:03.400Z
  int cmpId = 300;
  int cmpVersion = 7;
  int consentScreen = 3;
  std::string consentLanguage = "FR";
  int vendorListVersion = 150;
  int policyVersion = 4;
  bool isServiceSpecific = true;
  bool useNonStandardStacks = false;
  std::vector<bool> specialFeatureOptins = std::vector<bool>(12, false);
  std::vector<bool> purposeConsents = std::vector<bool>(24, false);
  std::vector<bool> purposeLegitimateInterests = std::vector<bool>(24, false);
  bool purposeOneTreatment = false;
  std::string publisherCountryCode = "DE";
  // Whole vendor sections as bits (BitWriter::VendorBitfield / VendorRanges).
  std::string vendorConsents = BitWriter().VendorBitfield(0, {}).Bits();
  std::string vendorLegitimateInterests = BitWriter().VendorBitfield(0, {}).Bits();
  // Unset: the string ends after the vendor sections, as older ones do.
  std::optional<std::vector<Restriction>> publisherRestrictions;

  std::string Bits() const {
    BitWriter w;
    w.Int(std::uint64_t(version), 6).Int(std::uint64_t(created), 36).Int(std::uint64_t(lastUpdated), 36);
    w.Int(std::uint64_t(cmpId), 12).Int(std::uint64_t(cmpVersion), 12).Int(std::uint64_t(consentScreen), 6);
    w.Letters(consentLanguage).Int(std::uint64_t(vendorListVersion), 12).Int(std::uint64_t(policyVersion), 6);
    w.Bool(isServiceSpecific).Bool(useNonStandardStacks).Bitfield(specialFeatureOptins);
    w.Bitfield(purposeConsents).Bitfield(purposeLegitimateInterests).Bool(purposeOneTreatment);
    w.Letters(publisherCountryCode).Raw(vendorConsents).Raw(vendorLegitimateInterests);
    if (publisherRestrictions) w.Restrictions(*publisherRestrictions);
    return w.Bits();
  }
  std::string Encode() const { return BitWriter::ToBase64Url(Bits()); }
};

inline std::vector<bool> Purposes(std::initializer_list<int> granted, std::size_t count = 24) {
  std::vector<bool> values(count, false);
  for (int purpose : granted) values[std::size_t(purpose - 1)] = true;
  return values;
}

// The messages of an exception and of every cause under it, outermost first.
inline std::vector<std::string> MessageChain(const std::exception& e) {
  std::vector<std::string> chain{e.what()};
  std::exception_ptr cause;
  if (auto* d = dynamic_cast<const DecodingException*>(&e)) cause = d->Cause();
  if (auto* s = dynamic_cast<const SubstringException*>(&e)) cause = s->Cause();
  if (cause) {
    try {
      std::rethrow_exception(cause);
    } catch (const std::exception& inner) {
      auto rest = MessageChain(inner);
      chain.insert(chain.end(), rest.begin(), rest.end());
    }
  }
  return chain;
}

}  // namespace brisvane::gpp::testing
