/*
 * Holds the scene's current stretch sound in a static Ref and lets it start once; stopping does
 * not clear the started flag, so a later start request stays silent.
 */
#pragma once
// The looping stretch sound of the climax volley, started once per level.
#include "engine/audio/AudioSource.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class ClimaxStrechSoundMaster : public engine::Behaviour {
 public:
  inline static engine::Ref<ClimaxStrechSoundMaster> Instance;

  engine::Ref<engine::AudioSource> source;
  bool started = false;

  void StartStrechingSound() {
    if (started) return;
    started = true;
    gameObject()->SetActive(true);
    if (engine::AudioSource* s = source.get()) s->Play();
  }
  void EndStrechingSound() {
    if (engine::AudioSource* s = source.get()) s->Stop();
  }

 protected:
  void Awake() override { Instance = engine::Ref<ClimaxStrechSoundMaster>(this); }
  void OnDestroy() override {
    // Cleared only if it still points here, so a newer instance that took over in Awake is kept.
    if (Instance.get() == this) Instance = {};
  }
};

}  // namespace quiver
