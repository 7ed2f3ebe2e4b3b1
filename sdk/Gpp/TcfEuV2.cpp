#include "sdk/Gpp/TcfEuV2.h"

#include <algorithm>
#include <utility>

#include "sdk/Gpp/DecodingException.h"
#include "sdk/Gpp/ExceptionCause.h"
#include "sdk/Gpp/TcfEuV2CoreSegment.h"
#include "sdk/Gpp/TcfEuV2Field.h"
#include "sdk/Gpp/TcfEuV2PublisherPurposesSegment.h"
#include "sdk/Gpp/TcfEuV2VendorsAllowedSegment.h"
#include "sdk/Gpp/TcfEuV2VendorsDisclosedSegment.h"

namespace brisvane::gpp {
namespace {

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
  // Empty pieces are skipped; a segment absent from the text keeps its defaults.
  const auto forEachPiece = [&](const auto& visit) {
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t dot = std::min(text.find('.', start), text.size());
      if (dot > start) visit(std::string_view(text).substr(start, dot - start));
      start = dot + 1;
    }
  };
  // Every piece is checked before any segment is touched, so a refused text changes nothing.
  forEachPiece([](std::string_view piece) {
    if (SegmentPlace(piece[0]) == kNoSegment) throw DecodingException("Invalid segment '" + Excerpt(piece) + "'");
  });

  // The segments made with the section are still defaults the first time: used, not made again.
  std::vector<std::unique_ptr<IEncodableSegment>> list =
      std::exchange(segmentsAreDefaults_, false) ? std::move(segments) : InitializeSegments();
  // A later piece of one type replaces an earlier one.
  forEachPiece([&](std::string_view piece) { list[SegmentPlace(piece[0])]->Decode(std::string(piece)); });
  return list;
}

}  // namespace brisvane::gpp
