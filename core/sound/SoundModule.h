#pragma once
// The game's one-shot gameplay sounds, named by SoundPlayableType, played on a ring of audio
// sources. The same clip cannot start twice within 0.01 scaled seconds (a volley of hits in one
// frame is one sound), and the stored switch "SoundOn" (1 by default; 0 mutes) gates everything.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SoundModule : public engine::Behaviour {
 public:
  // Shared by every gameplay subsystem; values are stored in content, keep them.
  enum class SoundPlayableType : int32_t {
    Splat = 0, ButtonDefault = 1, StrechAdd = 2, StrechSubstract = 3, StrechRelease = 4,
    Brick1 = 5, Brick4 = 6, Brick5 = 7, Brick7 = 8, Brick8 = 9,
    BrickAll = 10, BowTook = 11, EnemyHit1 = 12, BowRelease = 13, GateCollect = 14,
    GateCollectNegative = 15, DartComplete = 16, Click1 = 17, LevelComplete = 18, LevelFail = 19,
    GiftOpen = 20, MoneyCollectFromChest = 21, GiftCreate = 22, SlotMachineFall = 23, SlotMachineStart = 24,
    SlotStop = 25, SlotBuffPlace = 26, GridArrowMove = 27, GridArrowToBow = 28, Click2 = 29,
  };

  // One sound entry of the editor.
  struct PlayableSound {
    SoundPlayableType playableType = SoundPlayableType::Splat;
    bool usePool = false;  // a random clip of soundPool instead of sound
    std::shared_ptr<const engine::AudioClip> sound;
    std::vector<std::shared_ptr<const engine::AudioClip>> soundPool;
    float volume = 1.f;
    float pitch = 1.f;
    bool overrideVolume = false;
    bool overridePitch = false;
    bool useRandomPitchVariance = false;
    float randomPitchVariance = 0.f;  // the largest pitch change either way
  };

  // The last created module (a new one replaces it at every scene load); null once it is gone.
  inline static engine::Ref<SoundModule> Instance;

  std::vector<engine::Ref<engine::AudioSource>> sources;  // the ring of players
  std::vector<PlayableSound> clips;                       // a clip index is a position here
  int sourceCounter = 0;                                  // the source that plays next
  std::map<SoundPlayableType, int> typeIndexDict;         // built when first active
  bool allowedToPlay = true;
  std::vector<int> busySoundTypes;  // clip indices started within the last 0.01 s
  engine::Ref<engine::AudioListener> listener;  // else the first listener of the scene at creation

  // By type: the entry's pitch, random pitch variance, volume override and clip pool apply.
  void PlayClip(SoundPlayableType type, float volume);
  void PlayClip(SoundPlayableType type);
  // By clip index: the entry's `sound` at the volume, on whatever pitch the source has.
  void PlayClip(int index);
  void PlayClip(int index, float volume);
  // Re-reads "SoundOn": 0 mutes the listener and every call, anything else unmutes.
  void CheckPreferenceChange();

  static constexpr float kBusyPeriod = 0.01f;  // scaled seconds a clip stays locked

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Steps 1 and 3 of every call: the switch and the per-clip lock. False when nothing may play.
  bool TryLock(int index);
  // The source that plays this call (advancing the ring); null when there is none.
  engine::AudioSource* NextSource();
  engine::Routine Unlock(int index);

  bool firstActivationDone_ = false;
};

}  // namespace quiver
