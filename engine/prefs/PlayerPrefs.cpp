#include "engine/prefs/PlayerPrefs.h"

namespace engine {
namespace {

PreferenceStore* current = nullptr;
std::unique_ptr<PreferenceStore>& Fallback() {
  static std::unique_ptr<PreferenceStore> fallback;
  return fallback;
}

}  // namespace

void PlayerPrefs::Use(PreferenceStore* store) {
  auto& fallback = Fallback();
  if (store && store == fallback.get()) return;  // Use(&Store()) while on the fallback: keep it.
  fallback.reset();
  current = store;
}

PreferenceStore& PlayerPrefs::Store() {
  if (current) return *current;
  auto& fallback = Fallback();
  if (!fallback) fallback = PreferenceStore::InMemory();
  return *fallback;
}

void PlayerPrefs::Released(PreferenceStore* store) {
  if (current == store) current = nullptr;
}

}  // namespace engine
