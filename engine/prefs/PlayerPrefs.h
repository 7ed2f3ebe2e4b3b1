#pragma once
// The static preference facade the game and the SDK call: PlayerPrefs::GetInt("LevelCount", 0).
// Forwards to the current PreferenceStore. Main thread only, like the store.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // Makes `store` the current store (not owned; it must outlive its use, and a store that is
  // destroyed while current is dropped automatically). Use(nullptr) drops back to the fallback.
  static void Use(PreferenceStore* store);
  // The current store. Without one set, a fresh in-memory store is made on first use (tests);
  // it lasts until the next Use().
  static PreferenceStore& Store();

  static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
  static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
  static float GetFloat(std::string_view key, float defaultValue = 0.f) { return Store().GetFloat(key, defaultValue); }
  static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
  static std::string GetString(std::string_view key, std::string_view defaultValue = "") {
    return Store().GetString(key, defaultValue);
  }
  static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
  static bool HasKey(std::string_view key) { return Store().HasKey(key); }
  static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
  static void DeleteAll() { Store().DeleteAll(); }
  static void Save() { Store().Save(); }
  // Called by the frame loop once at the end of every frame.
  static void Commit() { Store().Commit(); }

 private:
  friend class PreferenceStore;
  // A store being destroyed stops being current.
  static void Released(PreferenceStore* store);
};

}  // namespace engine
