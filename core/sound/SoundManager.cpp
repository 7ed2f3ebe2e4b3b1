/*
 * Routes keyed sound requests to pools of players. A static initializer gives the pool registry a
 * callback that runs Initialize, which fills the sound map and the dedicated pools from the
 * tickets and then makes the custom pool. PlaySound chooses between the two kinds of pool, while
 * PlayLooped and PlayForDuration use the custom pool and return a handle tied to one use of the
 * player. Requests that need the custom pool before it exists log a warning and play nothing.
 */
#include "core/sound/SoundManager.h"

#include <string>

#include "core/pools/ObjectPoolModule.h"
#include "core/sound/SoundPlayerPool.h"
#include "core/sound/SoundPlayerPoolTicket.h"
#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace quiver {

namespace {
constexpr const char* kSoundEnabledKey = "isSoundEnabled";

// The pool registry starts the manager, and argument-less pool spawns go under its listener. The
// pools library cannot see this one, so the manager installs both when it is linked in.
const bool kInstalled = [] {
  ObjectPoolModule::SetSoundManagerInitializer([] {
    if (SoundManager* manager = SoundManager::I()) manager->Initialize();
  });
  Pool::SetListenerParentProvider([]() -> Transform* {
    // Looked up at each call, not captured once, so a listener assigned later is found; the answer
    // is null when the manager or its listener is missing.
    SoundManager* manager = SoundManager::I();
    AudioListener* listener = manager ? manager->GetAudioListener() : nullptr;
    return listener ? listener->transform() : nullptr;
  });
  return true;
}();
}  // namespace

void SoundManager::Awake() {
  (void)kInstalled;
  if (!audioListener) audioListener = Ref<AudioListener>(Object::FindObjectOfType<AudioListener>());
  // Read for the effect switch, which does not act on the players yet.
  (void)PlayerPrefs::GetInt(kSoundEnabledKey, 1);
}

void SoundManager::Initialize() {
  if (initialized_) {
    Log::Warning("SoundManager: Initialize ran again; the pools stay as they are");
    return;
  }
  initialized_ = true;
  soundPlayerTemplate_ = defaultSoundPlayer;
  for (const SoundObjectTicket& ticket : soundObjectTickets) {
    // SoundPlayer::ApplySound fetches a sound object just for keys from LaserActivate upwards, so
    // a ticket below that could not reach its players.
    if (static_cast<int>(ticket.key) < static_cast<int>(Sounds::LaserActivate)) {
      Log::Warning("SoundManager: a ticket for the reserved key " + std::to_string(static_cast<int>(ticket.key)) +
                   " is ignored");
      continue;
    }
    // A ticket with a null sound object claims its key too, and a later ticket cannot replace it.
    if (sounds.count(ticket.key)) {
      Log::Warning("SoundManager: a second ticket for key " + std::to_string(static_cast<int>(ticket.key)) +
                   " is ignored; the first one wins");
      continue;
    }
    // Stored before the pool is made, because a player initialized for this key asks
    // GetSoundObject for it. Keys without a dedicated pool are stored as well, so PlaySound can
    // serve them through the custom pool.
    sounds[ticket.key] = ticket.soundObject;
    if (!ticket.isPooled) continue;
    auto pool = std::make_shared<SoundPlayerPool>(SoundPlayerPoolTicket(
        ticket.key, ticket.poolVariationMode, ticket.type, ticket.poolAmount, ticket.emptyBehavior));
    pool->Initialize();
    soundPools[ticket.key] = pool;
  }
  customPlayerPool = std::make_shared<SoundPlayerPool>(Sounds::_Custom, SoundPlayer::variationMode::none,
                                                       customPlayerPoolAmount, customPlayerPoolType,
                                                       Pool::emptyPoolBehavior::Expand);
  customPlayerPool->Initialize();
}

std::shared_ptr<SoundObject> SoundManager::GetSoundObject(Sounds soundKey) const {
  auto found = sounds.find(soundKey);
  // A key whose ticket held a null object gives null here, not the empty sound object.
  return found != sounds.end() ? found->second : _emptySoundObject;
}

namespace {
bool HasSoundObject(const std::map<Sounds, std::shared_ptr<SoundObject>>& sounds, Sounds key) {
  auto found = sounds.find(key);
  return found != sounds.end() && found->second;
}
}  // namespace

void SoundManager::PlaySound(Sounds key, int ID) {
  // A dedicated pool is spawned without an ID, so a request for variation 2 has to go to the
  // custom pool even when the key has its own.
  if (ID < 0)
    if (auto pool = soundPools.find(key); pool != soundPools.end()) {
      pool->second->Spawn();
      return;
    }
  if (HasSoundObject(sounds, key)) PlayFromCustomPool(key, ID);
}

void SoundManager::PlaySound(Sounds key, const Vector3& pos, int ID) {
  if (ID < 0)
    if (auto pool = soundPools.find(key); pool != soundPools.end()) {
      pool->second->Spawn(pos);
      return;
    }
  if (HasSoundObject(sounds, key)) PlayFromCustomPool(key, ID);
}

void SoundManager::PlayFromCustomPool(Sounds key, int ID) {
  if (!customPlayerPool) {
    Log::Warning("SoundManager: sound requested before the pools were made");
    return;
  }
  customPlayerPool->SpawnFromCustomPool(key, ID);
}

SoundPlayerHandle SoundManager::PlayLooped(Sounds key, int ID) {
  if (!customPlayerPool) {
    Log::Warning("SoundManager: looped sound requested before the pools were made");
    return {};
  }
  SoundPlayer* player = customPlayerPool->InitiateCustomPlayer(key, ID, SoundPlayer::variationMode::none);
  if (!player) return {};
  // The use number is read before OnSpawn, since an empty sound returns to the pool within that
  // call and ResetPoolable raises the number. If it goes from 4 to 5, looping is skipped and the
  // handle made with 4 is already stale.
  const unsigned use = player->use();
  player->OnSpawn();
  // An empty sound is back in the pool already; a free player must not be left looping.
  if (player->use() == use) player->SetLoop(true);
  return SoundPlayerHandle(player, use);
}

SoundPlayerHandle SoundManager::PlayForDuration(Sounds key, float playDuration, float easeInDuration,
                                                float easeOutDuration, int ID, SoundPlayer::variationMode mode) {
  if (!customPlayerPool) {
    Log::Warning("SoundManager: sound requested before the pools were made");
    return {};
  }
  SoundPlayer* player = customPlayerPool->InitiateCustomPlayer(key, ID, mode);
  if (!player) return {};
  const unsigned use = player->use();
  // This activates the player itself. OnSpawn is not called, because it would also start PlayOnce,
  // whose routine returns the player as soon as the clip ends.
  player->PlayForDuration(playDuration, easeInDuration, easeOutDuration);
  return SoundPlayerHandle(player, use);
}

void SoundManager::ToggleMuteSFX() { PlayerPrefs::SetInt(kSoundEnabledKey, isSfxOn ? 1 : 0); }

void SoundManager::OnDestroy() {
  // The registry may be gone before the manager, hence the test; the manager then drops its own
  // references to the pools.
  if (ObjectPoolModule* registry = ObjectPoolModule::I()) registry->DestroyAllPools();
  soundPools.clear();
  customPlayerPool.reset();
}

}  // namespace quiver
