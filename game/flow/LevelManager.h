#pragma once
// The scene's level service: which level object this scene load runs.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "game/flow/LevelScript.h"

namespace quiver {

class LevelManager : public Singleton<LevelManager> {
 public:
  engine::Ref<LevelScript> CurrentLevel;  // the level object of this scene load; none before it exists

 protected:
  // Registers at once, so that others find it before their own creation completes.
  void Awake() override;
};

}  // namespace quiver
