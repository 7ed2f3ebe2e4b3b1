#pragma once
// The keyed sound service. Each configured key has a sound object and may have a dedicated pool
// of players; every other request, and every request for one particular variation (ID 0 or
// more), plays through the shared custom pool. The pool registry (ObjectPoolModule) starts it
// when the registry starts, so a scene puts the manager (with its audio listener) in place before
// the registry.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/pools/Pool.h"
#include "core/sound/SoundObject.h"
#include "core/sound/SoundPlayer.h"
#include "core/sound/SoundPlayerHandle.h"
#include "core/sound/Sounds.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SoundPlayerPool;

class SoundManager : public Singleton<SoundManager> {
 public:
  using Sounds = quiver::Sounds;
  using PauseEvent = engine::Event<>;

  // One configured key of the editor.
  struct SoundObjectTicket {
    Sounds key = Sounds::_Custom;
    std::shared_ptr<SoundObject> soundObject;
    SoundPlayer::variationMode poolVariationMode = SoundPlayer::variationMode::none;
    bool isPooled = false;  // give the key a dedicated pool
    Pool::poolType type = Pool::poolType::Dynamic;
    int poolAmount = 20;
    Pool::emptyPoolBehavior emptyBehavior = Pool::emptyPoolBehavior::Expand;
  };

  // Editor data; nothing reads them.
  std::string mainMixer, musicGroup, sfxGroup;
  // Every player pauses, resumes or stops with these; nothing raises them yet.
  PauseEvent PauseAll, UnPauseAll, StopAll;
  std::string defaultSoundPlayer;  // template name of a player (a SoundPlayer beside an AudioSource)
  engine::Ref<engine::AudioListener> audioListener;  // else the first listener of the scene at creation
  std::map<Sounds, std::shared_ptr<SoundObject>> sounds;
  std::map<Sounds, std::shared_ptr<SoundPlayerPool>> soundPools;  // the dedicated pools
  std::shared_ptr<SoundPlayerPool> customPlayerPool;
  Pool::poolType customPlayerPoolType = Pool::poolType::Static;
  int customPlayerPoolAmount = 30;
  std::shared_ptr<SoundObject> _emptySoundObject;  // answered for a key without a sound object
  bool isMusicOn = true;
  bool isSfxOn = true;
  std::vector<SoundObjectTicket> soundObjectTickets;

  const std::string& soundPlayerTemplate() const { return soundPlayerTemplate_; }
  engine::AudioListener* GetAudioListener() const { return audioListener.get(); }

  // Makes the pools: the tickets in order (the first ticket of a key wins), then the custom pool.
  // Run once, by the pool registry; a second call only logs.
  void Initialize();
  std::shared_ptr<SoundObject> GetSoundObject(Sounds soundKey) const;

  // A negative ID with a dedicated pool: that pool plays once under the audio listener (or at
  // `pos`) by its mode. Otherwise a custom player plays the key once: variation ID, or a random one
  // for a negative ID. Nothing for a key without a sound object.
  void PlaySound(Sounds key, int ID = -1);
  void PlaySound(Sounds key, const engine::Vector3& pos, int ID = -1);
  void PlayFromCustomPool(Sounds key, int ID = -1);
  // A custom player that loops until its handle's Stop(); it then returns to the pool.
  SoundPlayerHandle PlayLooped(Sounds key, int ID = -1);
  SoundPlayerHandle PlayForDuration(Sounds key, float playDuration, float easeInDuration, float easeOutDuration,
                                    int ID = -1, SoundPlayer::variationMode mode = SoundPlayer::variationMode::none);

  // Writes isSfxOn to "isSoundEnabled". How muting acts on the players is not decided yet; the
  // audible switch of the game is SoundModule's "SoundOn".
  void ToggleMuteSFX();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::string soundPlayerTemplate_;
  bool initialized_ = false;
};

}  // namespace quiver
