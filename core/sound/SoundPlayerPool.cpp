/*
 * Builds player instances for sound pools and prepares single-use players. Both pool constructors
 * without a ticket and the ticket itself take their template from the active manager, so one must
 * exist before either is built. New instances pass through InitializeInstance, which ties them to
 * this pool and gives them its key and mode. Custom calls then take an instance and overwrite its
 * sound for one use.
 */
#include "core/sound/SoundPlayerPool.h"

#include <string>

#include "core/sound/SoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace quiver {

namespace {
std::string ManagerTemplate() {
  if (SoundManager* manager = SoundManager::I()) return manager->soundPlayerTemplate();
  Log::Error("SoundPlayerPool: no active SoundManager to take the player template from");
  return {};
}
}  // namespace

SoundPlayerPoolTicket::SoundPlayerPoolTicket(Sounds sound_, SoundPlayer::variationMode mode_, Pool::poolType type_,
                                             int poolAmount_, Pool::emptyPoolBehavior emptyBehavior_)
    : PoolTicket(ManagerTemplate(), type_, poolAmount_, emptyBehavior_), sound(sound_), mode(mode_) {}

SoundPlayerPool::SoundPlayerPool(Sounds poolSound_, SoundPlayer::variationMode mode_, int poolAmount_, poolType type_,
                                 emptyPoolBehavior emptyBehavior_)
    : Pool(ManagerTemplate(), poolAmount_, type_, emptyBehavior_), poolSound(poolSound_), mode(mode_) {}

SoundPlayerPool::SoundPlayerPool(const SoundPlayerPoolTicket& ticket)
    : Pool(ticket), poolSound(ticket.sound), mode(ticket.mode) {}

void SoundPlayerPool::InitializeInstance(GameObject* instance) {
  SoundPlayer* player = instance->GetComponent<SoundPlayer>();
  if (!player) {
    Log::Error("SoundPlayerPool: the player template '" + templateObject + "' has no SoundPlayer; one is added");
    if (!instance->GetComponent<AudioSource>()) instance->AddComponent<AudioSource>();
    player = instance->AddComponent<SoundPlayer>();
  }
  // shared_from_this needs the pool to be held by a shared_ptr already, so instances cannot be
  // made from the pool's constructor.
  player->Initialize(std::static_pointer_cast<SoundPlayerPool>(shared_from_this()), poolSound);
  player->defaultVariationMode = mode;
  instances.push_back(Ref<GameObject>(instance));
}

SoundPlayer* SoundPlayerPool::InitiateCustomPlayer(Sounds soundToApply, int ID, SoundPlayer::variationMode mode_) {
  GameObject* instance = GetInstance();
  if (!instance) return nullptr;
  SoundPlayer* player = instance->GetComponent<SoundPlayer>();
  if (!player) {
    Log::Error("SoundPlayerPool: instance '" + instance->name() + "' has no SoundPlayer");
    // GetInstance has already handed this object out, so it goes back before null is returned.
    if (Poolable* poolable = instance->GetComponent<Poolable>()) poolable->ReturnToPool();
    return nullptr;
  }
  // A negative ID overrides the caller's mode: ID -1 with mode none becomes random, while ID 3
  // keeps mode none.
  player->InitOneTimeCall(soundToApply, ID, ID < 0 ? SoundPlayer::variationMode::random : mode_);
  return player;
}

SoundPlayer* SoundPlayerPool::SpawnFromCustomPool(Sounds soundToApply, int ID) {
  SoundPlayer* player = InitiateCustomPlayer(soundToApply, ID, SoundPlayer::variationMode::none);
  // The prepared player is still silent; OnSpawn starts it, so it must follow the choice of sound
  // and variation.
  if (player) player->OnSpawn();
  return player;
}

}  // namespace quiver
