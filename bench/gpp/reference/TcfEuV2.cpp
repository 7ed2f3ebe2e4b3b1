/*
 * Splits a section's text at its dots and hands each piece to one of four segments, chosen by the
 * piece's first character. The constructor only stores the text next to a set of default segments.
 * A segment decodes its piece when one of its fields is first read, so a damaged piece can pass
 * DecodeSection and fail at that read.
 */
#include "bench/gpp/reference/TcfEuV2.h"

#include "bench/gpp/reference/DecodingException.h"
#include "bench/gpp/reference/ExceptionCause.h"
#include "bench/gpp/reference/TcfEuV2CoreSegment.h"
#include "bench/gpp/reference/TcfEuV2Field.h"
#include "bench/gpp/reference/TcfEuV2PublisherPurposesSegment.h"
#include "bench/gpp/reference/TcfEuV2VendorsAllowedSegment.h"
#include "bench/gpp/reference/TcfEuV2VendorsDisclosedSegment.h"

namespace brisvane::gpp_reference {
namespace {

// Places in the list InitializeSegments builds, in the same order; not the type numbers, as
// disclosed vendors are type 1 but place 3.
constexpr std::size_t kCore = 0;
constexpr std::size_t kPublisherPurposes = 1;
constexpr std::size_t kVendorsAllowed = 2;
constexpr std::size_t kVendorsDisclosed = 3;
constexpr std::size_t kNoSegment = 4;

// The first character carries the segment type in its top three bits; the core segment has none
// and begins with its 6-bit version instead.
std::size_t SegmentPlace(char first) {
  if (first >= 'A' && first <= 'H') return kCore;
  if (first >= 'I' && first <= 'P') return kVendorsDisclosed;
  if (first >= 'Q' && first <= 'X') return kVendorsAllowed;
  // 'Y' is 24 in base64url, 011000 in bits, so its top three bits give type 3; 'f' is 31, 011111,
  // the last such character.
  if (first == 'Y' || first == 'Z' || (first >= 'a' && first <= 'f')) return kPublisherPurposes;
  return kNoSegment;
}

}  // namespace

TcfEuV2::TcfEuV2(std::string text) {
  segments = InitializeSegments();
  encodedString = std::move(text);
  decoded = false;
}

const std::vector<bool>& TcfEuV2::GetPurposeConsents() {
  return std::get<std::vector<bool>>(GetFieldValue(TcfEuV2Field::PurposeConsents));
}

std::vector<std::unique_ptr<IEncodableSegment>> TcfEuV2::InitializeSegments() {
  std::vector<std::unique_ptr<IEncodableSegment>> list;
  list.push_back(std::make_unique<TcfEuV2CoreSegment>());
  list.push_back(std::make_unique<TcfEuV2PublisherPurposesSegment>());
  list.push_back(std::make_unique<TcfEuV2VendorsAllowedSegment>());
  list.push_back(std::make_unique<TcfEuV2VendorsDisclosedSegment>());
  return list;
}

std::vector<std::unique_ptr<IEncodableSegment>> TcfEuV2::DecodeSection(const std::string& text) {
  std::vector<std::unique_ptr<IEncodableSegment>> list = InitializeSegments();
  // Empty text leaves all four segments at their defaults.
  if (text.empty()) return list;

  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = text.find('.', start);
    const std::string piece = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    // An empty piece is skipped.
    if (!piece.empty()) {
      const std::size_t place = SegmentPlace(piece[0]);
      if (place == kNoSegment) throw DecodingException("Invalid segment '" + Excerpt(piece) + "'");
      list[place]->Decode(piece);
    }
    if (dot == std::string::npos) break;
    // After a trailing dot, start equals the text's size; substr allows that and gives an empty
    // piece.
    start = dot + 1;
  }
  return list;
}

}  // namespace brisvane::gpp_reference
