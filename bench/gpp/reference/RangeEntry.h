#pragma once
#include <cstdint>
#include <vector>

namespace brisvane::gpp_reference {

// One publisher restriction: a purpose (`Key`), a restriction type and the vendor ids it covers.
struct RangeEntry {
  RangeEntry(std::int32_t key, std::int32_t type, std::vector<std::int32_t> ids)
      : Key(key), Type(type), Ids(std::move(ids)) {}

  std::int32_t Key;
  std::int32_t Type;
  std::vector<std::int32_t> Ids;

  friend bool operator==(const RangeEntry&, const RangeEntry&) = default;
};

}  // namespace brisvane::gpp_reference
