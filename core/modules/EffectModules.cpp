/*
 * Turns module activations into calls on managers, an animator, a particle system or the object
 * pool. The camera, shake, haptic, sound, tween and custom-effect managers are reached through
 * Service, so a scene without one gets a warning and a skipped effect. The looping sound keeps
 * state between activations: StartPlaying sets its flag, player handle and pitch routine, and
 * StopPlaying clears them. Custom effects are found through an index map that
 * CustomEffectsController::Awake has to fill before the first lookup.
 */
#include "core/base/CustomDelegate.h"
#include "core/base/UtilityRoutines.h"
#include "core/camera/CameraManager.h"
#include "core/feedback/CameraShakeManager.h"
#include "core/feedback/HapticManager.h"
#include "core/feedback/TweenController.h"
#include "core/modules/CustomEffectsController.h"
#include "core/modules/EffectModuleCameraBaseSwitch.h"
#include "core/modules/EffectModuleCameraLookSwitch.h"
#include "core/modules/EffectModuleCameraShake.h"
#include "core/modules/EffectModuleCustomEffectCaller.h"
#include "core/modules/EffectModulePlayAnimation.h"
#include "core/modules/EffectModulePlayHaptic.h"
#include "core/modules/EffectModulePlaySoundLoop.h"
#include "core/modules/EffectModuleSetParticleEmission.h"
#include "core/modules/ModuleTweenGroup.h"
#include "core/modules/PlaySoundModulePreset.h"
#include "core/modules/SpawnObjectModulePreset.h"
#include "core/sound/SoundManager.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

namespace {
// Looks the singleton up afresh on each call and caches nothing. Callers must test the result; a
// null one has already been logged under `who`.
template <class T>
T* Service(const char* who) {
  T* service = T::I();
  if (!service) Log::Warning(std::string(who) + ": the service it calls is not in the scene; nothing done");
  return service;
}
}  // namespace

void EffectModuleCameraBaseSwitch::ActivateModule() {
  if (auto* rig = Service<CameraManager>("EffectModuleCameraBaseSwitch")) rig->SetBaseTarget(baseType, fastSet);
}

void EffectModuleCameraLookSwitch::ActivateModule() {
  if (auto* rig = Service<CameraManager>("EffectModuleCameraLookSwitch")) rig->SetLookTarget(lookType, fastSet);
}

void EffectModuleCameraShake::ActivateModule() {
  // A custom preset shakes by itself, so this branch works without a CameraShakeManager in the
  // scene.
  if (customProperties) {
    shakePreset.ShakeOnce();
    return;
  }
  if (auto* shakes = Service<CameraShakeManager>("EffectModuleCameraShake")) shakes->ShakeCamera(shakeType);
}

void EffectModuleCustomEffectCaller::ActivateModule() {
  auto* registry = Service<CustomEffectsController>("EffectModuleCustomEffectCaller");
  if (!registry) return;
  for (const EffectPresetType type : effectTypes) registry->UseCustomEffect(type);
}

void EffectModulePlayHaptic::ActivateModule() {
  if (auto* haptics = Service<HapticManager>("EffectModulePlayHaptic")) haptics->PlayHaptic(hapticType);
}

// --- animation ---

void EffectModulePlayAnimation::Awake() { animStateHash = Animator::StringToHash(animStateName); }

// Plays the hash taken in Awake, so a later change of animStateName does not change the state
// played.
void EffectModulePlayAnimation::ActivateModule() {
  Animator* animator = targetAnimator.get();
  if (!animator) {
    Log::Error("Animator is null");
    return;
  }
  if (crossFade)
    animator->CrossFadeInFixedTime(animStateHash, crossFadeTime);
  else
    animator->Play(animStateHash);
}

// --- sounds ---

void PlaySoundModulePreset::Play() const {
  if (auto* sounds = Service<SoundManager>("PlaySoundModulePreset")) sounds->PlaySound(soundType, -1);
}

void PlaySoundModulePreset::Play(const Vector3& playPos) const {
  if (!playIn3DSpace) {
    Play();
    return;
  }
  const Vector3 at = playPositionTarget ? playPositionTarget->position() : playPos;
  if (auto* sounds = Service<SoundManager>("PlaySoundModulePreset")) sounds->PlaySound(soundType, at, -1);
}

void EffectModulePlaySoundLoop::ActivateModule() {
  if (isPlaying)
    StopPlaying();
  else
    StartPlaying();
}

void EffectModulePlaySoundLoop::StartPlaying() {
  // Set before the manager lookup and whatever its outcome, so the next activation takes the stop
  // branch.
  isPlaying = true;
  if (auto* sounds = Service<SoundManager>("EffectModulePlaySoundLoop"))
    soundPlayer = sounds->PlayLooped(soundModuleKey, -1);
  if (changePitchActive) {
    // Two ramps running together would write competing pitches to the same player.
    if (changePitchRoutine.IsRunning()) StopRoutine(changePitchRoutine);
    changePitchRoutine = StartRoutine(ChangePitch(Ref<EffectModulePlaySoundLoop>(this)), "LoopPitch");
  }
  if (playForFixedDuration) {
    if (UtilityRoutines* host = UtilityRoutines::I())
      host->DelayedCall(playDuration, CustomDelegate(this, [this] { StopPlaying(); }));
    else
      Log::Warning("EffectModulePlaySoundLoop: no UtilityRoutines host; the loop plays until stopped");
  }
}

void EffectModulePlaySoundLoop::StopPlaying() {
  isPlaying = false;
  // A ramp left running would resolve the handle of the next loop and bend its pitch, should that
  // start not replace the routine.
  if (changePitchRoutine.IsRunning()) StopRoutine(changePitchRoutine);
  changePitchRoutine = {};
  // The handle reaches the player only during the use it was handed out for.
  soundPlayer.Stop();
  soundPlayer = {};
}

// Ramps the pitch along the curve, then settles on endPitch. With a linear curve, pitches 1 to 2
// and a duration of 2, a timer of 0.5 gives 0.25 and a pitch of 1.25. A zero duration skips the
// loop, and with it the division, and goes straight to endPitch. The module may be destroyed
// during a wait, so `self` is tested again after each one.
Routine EffectModulePlaySoundLoop::ChangePitch(Ref<EffectModulePlaySoundLoop> self) {
  float timer = 0.f;
  while (self && timer < self->changePitchDuration) {
    const float a = self->changePitchCurve.Evaluate(Mathf::Clamp01(timer / self->changePitchDuration));
    // Resolved again on every pass, because the player may have returned to its pool since the
    // last frame.
    if (SoundPlayer* p = self->soundPlayer.get())
      p->ChangePitch(self->startPitch + (self->endPitch - self->startPitch) * Mathf::Clamp01(a));
    timer += Time::deltaTime();
    co_await WaitForEndOfFrame{};
  }
  if (!self) co_return;
  // The loop ends without evaluating the curve at 1, so the final pitch is written here; it also
  // overrides a curve that ends elsewhere.
  if (SoundPlayer* p = self->soundPlayer.get()) p->ChangePitch(self->endPitch);
}

// --- particles ---

void EffectModuleSetParticleEmission::ActivateModule() {
  ParticleSystem* system = ps.get();
  if (!system) {
    Log::Error("EffectModuleSetParticleEmission: no particle system");
    return;
  }
  auto& emission = system->emission();
  if (setParticleEmissionCount) {
    // This is a local copy, so the new count takes effect only through SetBurst below.
    ParticleSystem::Burst burst = emission.GetBurst(particleEmissionBurstIndex);
    burst.count = particleEmissionBurstCount;
    emission.SetBurst(particleEmissionBurstIndex, burst);
  }
  // Written whether or not a burst was changed: a module meant only to set a burst count needs
  // setEmissionActive true to keep emission on.
  emission.enabled = setEmissionActive;
}

// --- spawning ---

GameObject* SpawnObjectModulePreset::Spawn() const {
  if (!spawnPosTarget) {
    Log::Warning("SpawnObjectModulePreset.Spawn: no position target; nothing spawned");
    return nullptr;
  }
  const Quaternion rotation = spawnRotTarget ? spawnRotTarget->rotation() : Quaternion::identity();
  GameObject* spawned = ObjectPooler::SpawnFromPool(poolType, spawnPosTarget->position(), rotation, spawnParent.get());
  // Multiplies the scale the object arrives with instead of replacing it: a local scale of 2 with
  // a multiplier of 1.5 becomes 3.
  if (spawned && scaleMultiplierActive)
    spawned->transform()->SetLocalScale(spawned->transform()->localScale() * scaleMultiplier);
  return spawned;
}

// --- tweens ---

void ModuleTweenGroup::Activate() const {
  // Absent slots leave no gap, so later instructions move up: slots A, absent, C give the list A,
  // C, with C at index 1.
  std::vector<TweenPlayInstruction> list;
  for (const auto& container : tweenContainers)
    if (container) list.push_back(container->inst);
  if (auto* tweens = Service<TweenController>("ModuleTweenGroup")) tweens->PlayTween(tweenType, list);
}

// Discards the instructions already entered, and does so before the lookup, so without a
// TweenController the group ends up empty.
void ModuleTweenGroup::ChangeTypes() {
  tweenContainers.clear();
  auto* tweens = Service<TweenController>("ModuleTweenGroup.ChangeTypes");
  if (!tweens) return;
  for (const TweenTargetType kind : tweens->GetTweenTargetTypes(tweenType)) {
    ModuleTweenContainer container;
    container.SetCompType(std::string(TweenTargetTypeName(kind)));
    tweenContainers.push_back(container);
  }
}

// --- presets ---

void CustomEffectsController::Awake() {
  // Stores indices, which stay usable if the vector reallocates. When two presets share a type,
  // the later one wins.
  for (size_t i = 0; i < effectPresets.size(); ++i) effectPresetTypeToPreset[effectPresets[i].presetType] = i;
}

void CustomEffectsController::UseCustomEffect(EffectPresetType type) {
  auto it = effectPresetTypeToPreset.find(type);
  // The size test covers a preset list that has shrunk since Awake recorded the index.
  if (it == effectPresetTypeToPreset.end() || it->second >= effectPresets.size()) return;
  auto& preset = effectPresets[it->second];
  // Passing false keeps the container's listeners for the next use; its own delay setting still
  // applies.
  if (preset.effects) preset.effects->Activate(false);
}

}  // namespace quiver
