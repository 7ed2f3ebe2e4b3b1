#pragma once
// The value a field holds, whatever its data type.
#include <chrono>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "bench/gpp/reference/RangeEntry.h"

namespace brisvane::gpp_reference {

// A UTC instant, millisecond precision (the format counts deciseconds).
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

using FieldValue = std::variant<bool, std::int32_t, DateTime, std::string, std::vector<bool>,
                                std::vector<std::int32_t>, std::vector<RangeEntry>>;

// Texts used in messages; lists are their elements' texts joined by ",".
std::string ToText(bool value);
std::string ToText(std::int32_t value);
std::string ToText(DateTime value);
std::string ToText(const std::string& value);
std::string ToText(const std::vector<bool>& value);
std::string ToText(const std::vector<std::int32_t>& value);
std::string ToText(const RangeEntry& value);
std::string ToText(const std::vector<RangeEntry>& value);

}  // namespace brisvane::gpp_reference
