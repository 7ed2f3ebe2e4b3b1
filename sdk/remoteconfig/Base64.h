#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brisvane {

// Standard Base64 with '=' padding; white space is skipped. Nothing for any format error.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace brisvane
