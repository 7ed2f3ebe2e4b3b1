#pragma once
// The ear of the scene. Sounds are heard only while an enabled listener is active; `volume` is the
// global volume of every sound and `pause` holds every sound where it is. Both are per engine
// (a fresh engine starts at volume 1, not paused).
#include "engine/scene/Behaviour.h"

namespace engine {

class AudioListener : public Behaviour {
 public:
  static float volume();
  static void SetVolume(float volume);  // clamped to [0, 1]
  static bool pause();
  static void SetPause(bool pause);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
