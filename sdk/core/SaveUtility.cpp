/*
 * Stores a text's hash as an integer preference, so a later run can detect a changed text without
 * keeping the text.
 */
#include "sdk/core/SaveUtility.h"

#include "engine/prefs/PlayerPrefs.h"

namespace brisvane {

// Tells a missing key from a stored 0, which GetHash cannot.
bool SaveUtility::HashExists(std::string_view key) { return engine::PlayerPrefs::HasKey(key); }

int32_t SaveUtility::GetHash(std::string_view key) { return engine::PlayerPrefs::GetInt(key, 0); }

void SaveUtility::SaveHash(std::string_view key, std::string_view text) { engine::PlayerPrefs::SetInt(key, Hash(text)); }

int32_t SaveUtility::Hash(std::string_view text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  // Large values wrap to negative: the empty text gives 2166136261, which becomes -2128831035.
  return static_cast<int32_t>(h);
}

}  // namespace brisvane
