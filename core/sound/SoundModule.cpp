/*
 * Turns a sound type or clip index into a one-shot on the next audio source. A call passes the
 * stored switch, then the per-clip lock, then the source ring, and a failure at any of these ends
 * it without a sound. Locks are clip indices in busySoundTypes, released by a delayed routine, so
 * calls by type and by index block each other for the same clip. CheckPreferenceChange must run
 * after the stored switch changes, since calls test the cached allowedToPlay.
 */
#include "core/sound/SoundModule.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace quiver {

namespace {
constexpr const char* kSoundOnKey = "SoundOn";
}

void SoundModule::Awake() {
  Instance = Ref<SoundModule>(this);
  if (!listener) listener = Ref<AudioListener>(Object::FindObjectOfType<AudioListener>());
}

void SoundModule::OnEnable() {
  if (firstActivationDone_) return;
  firstActivationDone_ = true;
  typeIndexDict.clear();
  for (size_t i = 0; i < clips.size(); ++i) {
    // emplace leaves an existing entry untouched, so the first clip of a type keeps it; later ones
    // can still be played by index.
    if (!typeIndexDict.emplace(clips[i].playableType, static_cast<int>(i)).second)
      Log::Warning("SoundModule: clip " + std::to_string(i) + " repeats the type of clip " +
                   std::to_string(typeIndexDict[clips[i].playableType]) + "; the first entry is used");
  }
  CheckPreferenceChange();
}

void SoundModule::OnDisable() {
  // Deactivation ends the unlock routines; locks left behind would silence their clips for good.
  busySoundTypes.clear();
}

void SoundModule::CheckPreferenceChange() {
  const bool on = PlayerPrefs::GetInt(kSoundOnKey, 1) != 0;
  allowedToPlay = on;
  if (listener) listener->SetEnabled(on);
  AudioListener::SetVolume(on ? 1.f : 0.f);
  if (!on) Log::Info("Muted audio listener");
}

bool SoundModule::TryLock(int index) {
  if (std::find(busySoundTypes.begin(), busySoundTypes.end(), index) != busySoundTypes.end()) return false;
  busySoundTypes.push_back(index);
  // An inactive module cannot run the unlock; without it the clip would stay locked for good.
  if (!gameObject()->activeInHierarchy() || !StartRoutine(Unlock(index), "SoundModule.Unlock"))
    std::erase(busySoundTypes, index);
  // True even when the unlock could not start: the clip then plays without a lock, and an
  // immediate repeat is not held back.
  return true;
}

Routine SoundModule::Unlock(int index) {
  co_await WaitForSeconds{kBusyPeriod};
  // Searched again after the wait, because other clips may have been locked or released meanwhile
  // and shifted the positions.
  auto it = std::find(busySoundTypes.begin(), busySoundTypes.end(), index);
  if (it != busySoundTypes.end()) busySoundTypes.erase(it);
}

AudioSource* SoundModule::NextSource() {
  if (sources.empty()) {
    Log::Warning("SoundModule: no audio sources to play on");
    return nullptr;
  }
  // The counter is public and the list can shrink, so a position outside it restarts the ring.
  if (sourceCounter < 0 || sourceCounter >= static_cast<int>(sources.size())) sourceCounter = 0;
  AudioSource* source = sources[static_cast<size_t>(sourceCounter)].get();
  if (!source) Log::Warning("SoundModule: audio source " + std::to_string(sourceCounter) + " is missing");
  // Moves on past a missing source too, so a gap costs one call and not the whole ring. With three
  // sources the counter runs 0, 1, 2, 0.
  sourceCounter = (sourceCounter + 1) % static_cast<int>(sources.size());
  return source;
}

void SoundModule::PlayClip(SoundPlayableType type, float volume) {
  if (!allowedToPlay) return;
  auto found = typeIndexDict.find(type);
  if (found == typeIndexDict.end()) return;
  const int index = found->second;
  // Locking comes before NextSource, so a refused repeat does not advance the ring.
  if (!TryLock(index)) return;
  AudioSource* source = NextSource();
  if (!source) return;
  const PlayableSound& entry = clips[static_cast<size_t>(index)];
  float pitch = entry.overridePitch ? entry.pitch : 1.f;
  // A pitch of 1 with a variance of 0.1 ends between 0.9 and 1.1. It stays on the source
  // afterwards, so a later call by index on that source plays at it.
  if (entry.useRandomPitchVariance) pitch += Random::Range(-entry.randomPitchVariance, entry.randomPitchVariance);
  source->SetPitch(pitch);
  const float playVolume = entry.overrideVolume ? entry.volume : volume;
  std::shared_ptr<const AudioClip> clip = entry.sound;
  if (entry.usePool) {
    if (entry.soundPool.empty()) {
      Log::Warning("SoundModule: clip " + std::to_string(index) + " plays from an empty pool");
      return;
    }
    // The integer range leaves out its upper bound, so the size itself is never drawn.
    clip = entry.soundPool[static_cast<size_t>(Random::Range(0, static_cast<int>(entry.soundPool.size())))];
  }
  if (clip) source->PlayOneShot(clip, playVolume);
}

void SoundModule::PlayClip(SoundPlayableType type) {
  // The plain call plays the entry's `sound` by its index, like the index calls.
  if (!allowedToPlay) return;
  auto found = typeIndexDict.find(type);
  if (found == typeIndexDict.end()) return;
  // The index overload takes the lock. Taking it here as well would make that call refuse its own
  // clip.
  PlayClip(found->second, 1.f);
}

void SoundModule::PlayClip(int index) { PlayClip(index, 1.f); }

void SoundModule::PlayClip(int index, float volume) {
  if (!allowedToPlay) return;
  if (index < 0 || index >= static_cast<int>(clips.size())) {
    Log::Warning("SoundModule: no clip at index " + std::to_string(index));
    return;
  }
  if (!TryLock(index)) return;
  AudioSource* source = NextSource();
  if (!source) return;
  const PlayableSound& entry = clips[static_cast<size_t>(index)];
  if (entry.sound) source->PlayOneShot(entry.sound, volume);
}

}  // namespace quiver
