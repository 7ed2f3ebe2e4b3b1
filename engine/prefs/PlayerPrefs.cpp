/*
 * Picks the store behind the static preference calls: used_ when set, otherwise the engine's own_.
 */
#include "engine/prefs/PlayerPrefs.h"


#include "engine/context/EngineContext.h"
#include "engine/log/Log.h"

namespace engine {

PlayerPrefs::PlayerPrefs() : own_(PreferenceStore::InMemory()) {}

PlayerPrefs::~PlayerPrefs() = default;

void PlayerPrefs::Use(PreferenceStore* store) {
  auto* prefs = EngineContext::Require("PlayerPrefs").services().Find<PlayerPrefs>();
  // The own store is recorded as null, so used_ refers only to stores owned elsewhere.
  if (prefs) prefs->used_ = store == prefs->own_.get() ? nullptr : store;
}

PreferenceStore& PlayerPrefs::Store() {
  auto* prefs = EngineContext::Require("PlayerPrefs").services().Find<PlayerPrefs>();
  if (!prefs) {
    EngineContext::Stop("PlayerPrefs", "the engine's preferences are already gone");
  }
  return prefs->used_ ? *prefs->used_ : *prefs->own_;
}

void PlayerPrefs::Released(PreferenceStore* store) {
  // Find, unlike Require, lets a store be destroyed when no engine is running.
  if (auto* prefs = EngineContext::Find<PlayerPrefs>())
    if (prefs->used_ == store) prefs->used_ = nullptr;
}

}  // namespace engine
