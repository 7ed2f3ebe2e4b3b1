#pragma once
// A pooled player of keyed sounds (one per player object, beside its audio source). It picks a
// variation of its sound object by its variation mode, plays once, loops or plays for a duration,
// and goes back to its pool when its sound ends.
//
// Every use of a player (from leaving its pool until it is back) has its own number, `use()`:
// code that keeps a player beyond the call that handed it out holds a SoundPlayerHandle, which
// stops reaching the player once that use has ended, so a stale owner cannot cut the sound of the
// player's next user.
#include <memory>

#include "core/pools/Poolable.h"
#include "core/sound/SoundObject.h"
#include "core/sound/Sounds.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SoundManager;
class SoundPlayerPool;

class SoundPlayer : public Poolable {
 public:
  enum class variationMode { none = 0, ordered = 1, random = 2, randomNoRepeat = 3 };

  engine::Ref<engine::AudioSource> audioSource;  // the source on the same object unless set
  bool isMusic = false;
  std::shared_ptr<SoundObject> soundObject;
  SoundPreset currentPreset;  // the variation last applied
  int variationAmount = 0;
  bool isEmpty = false;
  bool isSingle = false;
  bool isPaused = false;
  variationMode defaultVariationMode = variationMode::none;
  std::weak_ptr<SoundPlayerPool> soundPlayerPool;
  bool isCustomPlayer = false;  // belongs to the custom pool
  int lastPlayedID = 0;         // the player's own last variation index

  bool isLooped() const { return audioSource && audioSource->loop(); }
  // A dedicated-pool player shares its last index with its pool (ordered and no-repeat choices run
  // across all the pool's players); a custom player keeps its own.
  int LastPlayedID();
  void SetLastPlayedID(int id);

  // The pooled-object initialisation (deactivates it), then takes `sound`.
  void Initialize(const std::shared_ptr<SoundPlayerPool>& poolToReturn, Sounds sound);
  // Keys from 2 on take their sound object; _Custom and _NoChange empty a custom player and leave
  // any other player's sound as it is.
  void ApplySound(Sounds sound);
  // One use of a custom player: the mode, the variation `ID` (unless -1), then the sound.
  void InitOneTimeCall(Sounds soundToApply, int ID, variationMode mode);

  // Chooses the variation by the mode and starts it; nothing for an empty sound.
  void Play();
  // Plays, then returns to the pool once the sound has ended (a loop stays out until stopped).
  void PlayOnce();
  // Plays for `totalTime` (at least easeIn + easeOut) with a volume ease in and out, choosing a
  // new variation whenever one ends, then returns to the pool.
  void PlayForDuration(float totalTime, float easeInTime, float easeOutTime);
  void ApplySoundPreset(const SoundPreset& preset);
  void SetLoop(bool loop);
  void ChangePitch(float newPitch);
  void ChangeVolume(float newVol);
  void Pause();
  void UnPause();
  // Stops the sound (clears the pause and the loop); a player in use then returns to its pool.
  void Stop();

  void OnSpawn() override;
  void ResetPoolable() override;

  // The number of the current use; it changes whenever the player goes back to its pool.
  unsigned use() const { return use_; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void InitSoundObject();
  engine::Routine WaitForEndThenReturn();
  engine::Routine PlayForDurationRoutine(float duration, float easeInTime, float easeOutTime);
  engine::Routine EaseIn(float easeDuration);
  engine::Routine EaseOut(float easeDuration);
  bool IsDedicatedPlayer() const { return isPooled() && !isCustomPlayer; }

  unsigned use_ = 0;
  engine::Ref<SoundManager> manager_;
  engine::EventConnection pauseConnection_ = 0, unPauseConnection_ = 0, stopConnection_ = 0;
};

}  // namespace quiver
