#pragma once
// A gate's detail levels: shows the level whose distance band holds the gate's distance ahead of
// the player, tested every few frames while active. With the scene's fog-and-detail switch off
// the component and the gate's idle tweens are switched off entirely.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class EnemyGroup;

class LODPowerUp : public engine::Behaviour {
 public:
  struct LODPowerUpSingleLevel {
    float maxDistance = 0.f;
    engine::Ref<engine::GameObject> obj;
  };
  std::vector<LODPowerUpSingleLevel> lodLevels;  // by rising maxDistance; level 0 is the closest
  std::vector<engine::Ref<engine::Behaviour>> tweens;    // idle animations, off with the switch
  std::vector<engine::Ref<engine::Behaviour>> managers;  // their visual managers
  int allDeadGroupLodLevel = 1;
  bool isActive = true;
  int currentLevelIndex = -1;
  static constexpr int distanceCheckFrequency = 3;

  // Records `i`; inside the list, shows only level i. Nothing when it is already current.
  void LoadLevel(int i);
  void Activate() { isActive = true; }
  void Deactivate() { isActive = false; }
  void OnAllDead(EnemyGroup* group);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace quiver
