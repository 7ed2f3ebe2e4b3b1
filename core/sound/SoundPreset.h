#pragma once
// One variation of a keyed sound.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace quiver {

struct SoundPreset {
  std::string name;
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1.f;
  float pitch = 1.f;
};

}  // namespace quiver
