#pragma once
// What the remote configuration knows of an enumeration: its name and its members, so a text can
// be read as one of its values. A game enumeration read from remote values specialises
// RemoteEnum<E> with `static const EnumInfo& Info()`.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brisvane {

struct EnumInfo {
  std::string Name;
  std::vector<std::pair<std::string, int64_t>> Members;

  // A member name, comma-separated flag names (their values or-ed) or a decimal number, with white
  // space around each part; names are case-sensitive. Nothing for an empty or unknown text.
  std::optional<int64_t> Parse(std::string_view text) const;
  // The member's name, else the decimal value.
  std::string NameOf(int64_t value) const;
};

template <class E>
struct RemoteEnum;  // static const EnumInfo& Info();

}  // namespace brisvane
