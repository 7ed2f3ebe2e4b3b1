#pragma once
// A middle wave of enemy groups before the level end: when every group of it is dead the player
// runs on, if the first group asks for that, the shooting tutorial is not waiting and the enemies
// are not held.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/IEnemyGroup.h"

namespace quiver {

class LevelEndMiddleGroup : public engine::Behaviour {
 public:
  std::vector<engine::Ref<IEnemyGroup>> groups;  // set before it wakes
  float targetSpeed = 3.f;                       // the run speed when the player runs on
  std::vector<engine::Ref<IEnemyGroup>> aliveGroups;

  void OnAllDead(IEnemyGroup* group);

 protected:
  void Start() override;

 private:
  bool ranOn_ = false;
};

}  // namespace quiver
