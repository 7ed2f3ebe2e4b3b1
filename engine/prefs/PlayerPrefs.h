#pragma once
// The static preference facade the game and the SDK call: PlayerPrefs::GetInt("LevelCount", 0).
// Forwards to the running engine's store: each engine starts on a fresh in-memory store of its own
// until `Use` gives it another. Main thread only, like the store.
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace engine {

class PlayerPrefs {
 public:
  // One per engine (a service of it), on a fresh in-memory store.
  PlayerPrefs();
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // Makes `store` the running engine's store (not owned; a store destroyed while in use is dropped
  // automatically). Use(nullptr) goes back to the engine's own in-memory store.
  static void Use(PreferenceStore* store);
  // The running engine's store. There is none without an engine: that stops with a message.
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
  // A store being destroyed stops being used.
  static void Released(PreferenceStore* store);

  std::unique_ptr<PreferenceStore> own_;
  PreferenceStore* used_ = nullptr;
};

}  // namespace engine
