#pragma once
// Chooses which group of feedback objects the level-end panel shows: a normal level, a boss won,
// a boss lost after it was punched, or a boss level lost before the boss.
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class LevelEndPanelFeedbackHolder : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> standardGroup;
  std::vector<engine::Ref<engine::GameObject>> bossFailGroup;
  std::vector<engine::Ref<engine::GameObject>> bossSuccessGroup;
  std::vector<engine::Ref<engine::GameObject>> bossLevelEnemyFailGroup;

  void ShowStandardFeedback();
  void ShowBossSuccessFeedback();
  void ShowBossFailFeedback();
  void ShowEnemyFailFeedback();

 protected:
  void Start() override;
};

}  // namespace quiver
