#pragma once
#include "core/sound/Sounds.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quiver {

struct PlaySoundModulePreset {
  Sounds soundType = Sounds::_Custom;
  bool playIn3DSpace = false;
  engine::Ref<engine::Transform> playPositionTarget;  // may be absent

  // The key once, without a position.
  void Play() const;
  // With playIn3DSpace at playPositionTarget's position (else playPos); otherwise as Play().
  void Play(const engine::Vector3& playPos) const;
};

}  // namespace quiver
