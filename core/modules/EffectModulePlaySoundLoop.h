#pragma once
// Toggles a looping sound: each activation starts it or stops it. With playForFixedDuration a
// started loop is also stopped after playDuration (that scheduled stop is never cancelled, so it
// also ends a loop started again before it fires). The player is kept through a handle of its use:
// once the player has gone back to its pool this module can no longer reach it, so a late stop
// never cuts the sound of the player's next user.
#include "core/modules/EffectModule.h"
#include "core/sound/SoundPlayerHandle.h"
#include "core/sound/Sounds.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Routine.h"

namespace quiver {

class EffectModulePlaySoundLoop : public EffectModule {
 public:
  Sounds soundModuleKey = Sounds::_Custom;
  bool playForFixedDuration = false;
  float playDuration = 2.f;  // scaled seconds
  bool changePitchActive = false;
  float startPitch = 1.f;
  float endPitch = 1.f;
  float changePitchDuration = 0.f;  // scaled seconds
  engine::AnimationCurve changePitchCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  SoundPlayerHandle soundPlayer;
  bool isPlaying = false;
  engine::RoutineHandle changePitchRoutine;

  void ActivateModule() override;
  void StartPlaying();
  void StopPlaying();

 private:
  static engine::Routine ChangePitch(engine::Ref<EffectModulePlaySoundLoop> self);
};

}  // namespace quiver
