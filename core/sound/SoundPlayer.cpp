/*
 * Plays variations of a sound object on an audio source and gives the player back to its pool when
 * the use ends. Initialize or InitOneTimeCall sets the sound through ApplySound, which prepares
 * the flags and count that Play relies on. OnSpawn then leads to PlayOnce, while PlayForDuration
 * runs a timed use with volume easing. Both end in ReturnToPool, and ResetPoolable makes the
 * player ready for its next use.
 */
#include "core/sound/SoundPlayer.h"

#include <string>

#include "core/sound/SoundManager.h"
#include "core/sound/SoundPlayerPool.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void SoundPlayer::Awake() {
  if (!audioSource) audioSource = Ref<AudioSource>(GetComponent<AudioSource>());
  if (!audioSource) {
    Log::Warning("SoundPlayer on '" + name() + "' has no AudioSource; one is added");
    audioSource = Ref<AudioSource>(gameObject()->AddComponent<AudioSource>());
  }
  // A pooled player starts its sound itself; the source must not replay its last clip on enable.
  audioSource->SetPlayOnAwake(false);
  if (SoundManager* manager = SoundManager::I()) {
    // Remembered so that OnDestroy disconnects from the same manager that holds the connections.
    manager_ = Ref<SoundManager>(manager);
    pauseConnection_ = manager->PauseAll.Add(this, [this] { Pause(); });
    unPauseConnection_ = manager->UnPauseAll.Add(this, [this] { UnPause(); });
    stopConnection_ = manager->StopAll.Add(this, [this] { Stop(); });
  }
}

void SoundPlayer::OnDestroy() {
  if (SoundManager* manager = manager_.get()) {
    manager->PauseAll.Remove(pauseConnection_);
    manager->UnPauseAll.Remove(unPauseConnection_);
    manager->StopAll.Remove(stopConnection_);
  }
}

int SoundPlayer::LastPlayedID() {
  // The pool's value replaces the player's own, so ordered and randomNoRepeat carry on across the
  // players of one pool.
  if (IsDedicatedPlayer())
    if (auto pool = soundPlayerPool.lock()) lastPlayedID = pool->lastPlayedID;
  return lastPlayedID;
}

void SoundPlayer::SetLastPlayedID(int id) {
  lastPlayedID = id;
  if (IsDedicatedPlayer())
    if (auto pool = soundPlayerPool.lock()) pool->LogLastPlayedID(id);
}

void SoundPlayer::Initialize(const std::shared_ptr<SoundPlayerPool>& poolToReturn, Sounds sound) {
  Poolable::Initialize(poolToReturn);
  soundPlayerPool = poolToReturn;
  // Set before ApplySound, which reads it for keys below LaserActivate.
  isCustomPlayer = sound == Sounds::_Custom;
  ApplySound(sound);
}

void SoundPlayer::ApplySound(Sounds sound) {
  // InitSoundObject sets these flags but does not clear them; without this, a player that once had
  // an empty sound would stay silent with its next one.
  isEmpty = false;
  isSingle = false;
  if (static_cast<int>(sound) >= static_cast<int>(Sounds::LaserActivate)) {
    SoundManager* manager = SoundManager::I();
    soundObject = manager ? manager->GetSoundObject(sound) : nullptr;
    InitSoundObject();
  } else if (isCustomPlayer) {
    // A custom player has no sound of its own until InitOneTimeCall gives it a real key.
    isEmpty = true;
  } else {
    InitSoundObject();  // keeps its sound object, prepared as before
  }
}

void SoundPlayer::InitSoundObject() {
  if (!soundObject) {
    isEmpty = true;
    variationAmount = 0;
    return;
  }
  switch (soundObject->ObjectType()) {
    case SoundObject::soundObjectType::empty:
      isEmpty = true;
      break;
    case SoundObject::soundObjectType::single:
      isSingle = true;
      // One variation leaves nothing to choose, but the mode still matters: PlayForDurationRoutine
      // loops the source under none.
      defaultVariationMode = variationMode::none;
      break;
    case SoundObject::soundObjectType::multiple:
      break;
  }
  variationAmount = soundObject->variationAmount();
}

void SoundPlayer::InitOneTimeCall(Sounds soundToApply, int ID, variationMode mode) {
  defaultVariationMode = mode;
  // The wanted variation is stored as the last played one because Play under mode none repeats
  // that ID: passing 2 plays variation 2. With -1 the earlier value stays.
  if (ID != -1) SetLastPlayedID(ID);
  ApplySound(soundToApply);
}

void SoundPlayer::Play() {
  if (isEmpty || !soundObject || !audioSource) return;
  const int count = variationAmount;
  int index = 0;
  if (!isSingle && count > 0) {
    switch (defaultVariationMode) {
      case variationMode::none:
        index = LastPlayedID();
        break;
      case variationMode::ordered:
        // With three variations, a last ID of 2 wraps to 0, and -1 starts at 0.
        index = (LastPlayedID() + 1) % count;
        break;
      case variationMode::random:
        index = Random::Range(0, count);
        break;
      case variationMode::randomNoRepeat: {
        // One draw among the other variations, so the last one never comes twice in a row.
        const int last = LastPlayedID();
        if (last >= 0 && last < count) {
          // With four variations and last 1, r is 0, 1 or 2: 0 stays, while 1 and 2 become 2 and
          // 3, so the three others are equally likely.
          const int r = Random::Range(0, count - 1);
          index = r < last ? r : r + 1;
        } else {
          index = Random::Range(0, count);
        }
        break;
      }
    }
  }
  // Mode none passes the stored ID through unchecked, so one outside the variations is caught
  // here, before it is used as an index.
  if (index < 0 || index >= static_cast<int>(soundObject->clip.size())) {
    Log::Warning("SoundPlayer: sound '" + soundObject->Name + "' has no variation " + std::to_string(index) +
                 "; nothing plays");
    return;
  }
  ApplySoundPreset(soundObject->clip[static_cast<size_t>(index)]);
  SetLastPlayedID(index);
  audioSource->Play();
}

void SoundPlayer::PlayOnce() {
  if (!isPooled()) return;
  // An empty sound goes back within this call, which is why PlayLooped compares the use number
  // after OnSpawn.
  if (isEmpty) {
    ReturnToPool();
    return;
  }
  Play();
  StartRoutine(WaitForEndThenReturn(), "SoundPlayer.PlayOnce");
}

// A looping source does not end by itself, so a looped player waits here until Stop halts it and
// then returns to the pool.
Routine SoundPlayer::WaitForEndThenReturn() {
  // A paused sound has not ended: it waits for UnPause or Stop.
  co_await WaitWhile{[this] { return (audioSource && audioSource->isPlaying()) || isPaused; }};
  ReturnToPool();
}

void SoundPlayer::PlayForDuration(float totalTime, float easeInTime, float easeOutTime) {
  // Activated first, since the routine needs an active object to run on.
  gameObject()->SetActive(true);
  // Stretches the time so that both eases fit: a total of 1 with eases of 0.8 and 0.6 runs for 1.4
  // seconds.
  const float duration = easeInTime + easeOutTime >= totalTime ? easeInTime + easeOutTime : totalTime;
  StartRoutine(PlayForDurationRoutine(duration, easeInTime, easeOutTime), "SoundPlayer.PlayForDuration");
}

Routine SoundPlayer::PlayForDurationRoutine(float duration, float easeInTime, float easeOutTime) {
  float timer = 0.f;
  // Play loads currentPreset, whose volume the eases scale, so it comes before EaseIn.
  Play();
  StartRoutine(EaseIn(easeInTime), "SoundPlayer.EaseIn");
  // Mode none fills the time by looping one variation; the other modes choose again below each
  // time a clip ends.
  if (defaultVariationMode == variationMode::none) SetLoop(true);
  bool easingOut = false;
  while (timer < duration) {
    co_await NextFrame{};
    timer += Time::deltaTime();
    // A paused source is not playing either, and without the isPaused test it would be restarted.
    if (audioSource && !audioSource->isPlaying() && !isPaused) Play();
    // With a duration of 5 and an ease of 1, fading starts at 4; the flag keeps later frames from
    // starting it again.
    if (!easingOut && timer >= duration - easeOutTime) {
      easingOut = true;
      StartRoutine(EaseOut(easeOutTime), "SoundPlayer.EaseOut");
    }
  }
  Stop();
  ReturnToPool();
}

Routine SoundPlayer::EaseIn(float easeDuration) {
  if (easeDuration <= 0.f) {
    ChangeVolume(currentPreset.volume);
    co_return;
  }
  ChangeVolume(0.f);
  float timer = 0.f;
  while (true) {
    co_await NextFrame{};
    timer += Time::deltaTime();
    if (timer >= easeDuration) break;
    // With a preset volume of 0.8 and an ease of 2 seconds, 0.5 seconds in gives 0.2.
    ChangeVolume(currentPreset.volume * timer / easeDuration);
  }
  ChangeVolume(currentPreset.volume);
}

Routine SoundPlayer::EaseOut(float easeDuration) {
  float timer = 0.f;
  while (easeDuration > 0.f) {
    co_await WaitForEndOfFrame{};
    timer += Time::deltaTime();
    if (timer >= easeDuration) break;
    // The same preset and ease give 0.6 after 0.5 seconds of fading out.
    ChangeVolume((easeDuration - timer) / easeDuration * currentPreset.volume);
  }
  ChangeVolume(0.f);
}

void SoundPlayer::ApplySoundPreset(const SoundPreset& preset) {
  currentPreset = preset;
  if (!audioSource) return;
  audioSource->SetClip(preset.clip);
  audioSource->SetVolume(preset.volume);
  audioSource->SetPitch(preset.pitch);
}

void SoundPlayer::SetLoop(bool loop) {
  if (audioSource) audioSource->SetLoop(loop);
}
void SoundPlayer::ChangePitch(float newPitch) {
  if (audioSource) audioSource->SetPitch(newPitch);
}
void SoundPlayer::ChangeVolume(float newVol) {
  if (audioSource) audioSource->SetVolume(newVol);
}

void SoundPlayer::Pause() {
  // A player that is not sounding is not marked paused, so UnPause leaves it alone.
  if (audioSource && audioSource->isPlaying()) {
    audioSource->Pause();
    isPaused = true;
  }
}

void SoundPlayer::UnPause() {
  if (!isPaused) return;
  if (audioSource) audioSource->UnPause();
  isPaused = false;
}

void SoundPlayer::Stop() {
  if (audioSource) {
    audioSource->Stop();
    // Looping is cleared so that it does not carry over into the next use.
    audioSource->SetLoop(false);
  }
  // Lets WaitForEndThenReturn finish when a sound is stopped while paused.
  isPaused = false;
}

void SoundPlayer::OnSpawn() {
  Poolable::OnSpawn();
  PlayOnce();
}

void SoundPlayer::ResetPoolable() {
  ++use_;  // every handle of the use that ends here goes stale
  Stop();
  // Puts a dedicated player back on its pool's sound, so the next spawn can play without choosing
  // one.
  if (IsDedicatedPlayer())
    if (auto pool = soundPlayerPool.lock()) ApplySound(pool->poolSound);
  Poolable::ResetPoolable();
}

}  // namespace quiver
