/*
 * Turns remote texts into enumeration values and back. Parse decides by the first character after
 * trimming whether it has a number or names, and looks names up in Members in their listed order.
 */
#include "sdk/remoteconfig/EnumInfo.h"

#include "sdk/remoteconfig/InvariantNumber.h"

namespace brisvane {
namespace {
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' || text.front() == '\n')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n')) text.remove_suffix(1);
  return text;
}
}  // namespace

std::optional<int64_t> EnumInfo::Parse(std::string_view text) const {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  const char first = text.front();
  // Numbers are not checked against Members, so "7" is accepted even if no member has that value.
  // A member name starting with a digit or sign could not be reached.
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') return InvariantNumber::ParsePlainInteger(text);
  int64_t value = 0;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    const std::string_view part = Trim(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    bool found = false;
    for (const auto& [name, member] : Members) {
      if (name == part) {
        // With members A = 1 and C = 4, "A, C" gives 1 | 4 = 5.
        value |= member;
        found = true;
        break;
      }
    }
    // One unknown part rejects the whole text, including the names already matched; a trailing
    // comma leaves an empty part, which fails in the same way.
    if (!found) return std::nullopt;
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return value;
}

// The first member with the value wins when several share it. Combined flags are not split: 5 from
// the members 1 and 4 gives "5".
std::string EnumInfo::NameOf(int64_t value) const {
  for (const auto& [name, member] : Members)
    if (member == value) return name;
  return std::to_string(value);
}

}  // namespace brisvane
