#pragma once
// Change detection through the preference store: the stable 32-bit hash of the last text seen
// under a key.
#include <cstdint>
#include <string_view>

namespace brisvane {

class SaveUtility {
 public:
  static bool HashExists(std::string_view key);
  // The stored integer; 0 when missing.
  static int32_t GetHash(std::string_view key);
  static void SaveHash(std::string_view key, std::string_view text);
  // FNV-1a over the text's bytes: the same in every run and on every machine.
  static int32_t Hash(std::string_view text);
};

}  // namespace brisvane
