/*
 * Start reads the level's outcome once from GameStates and LevelManager and activates one of four
 * object groups. A missing GameStates counts as a normal level, and a missing LevelManager as no
 * bonus level.
 */
#include "game/hud/LevelEndPanelFeedbackHolder.h"

#include "engine/log/Log.h"
#include "game/common/GameStates.h"
#include "game/levels/LevelManager.h"

namespace quiver {
namespace {

// Nothing here switches a group off, so the groups must start inactive for just one to show.
void ActivateAll(const std::vector<engine::Ref<engine::GameObject>>& group) {
  for (const auto& object : group)
    if (engine::GameObject* go = object.get()) go->SetActive(true);
}

}  // namespace

void LevelEndPanelFeedbackHolder::Start() {
  GameStates* states = GameStates::I();
  const bool bossPunched = states && states->bossPunched;
  engine::Log::Debug(std::string("BossPunchedOnPanel") + (bossPunched ? "True" : "False"));
  LevelManager* levels = LevelManager::I();
  const bool bonus = levels && levels->isBonusLevel;
  // The bonus flag outranks the boss flag: a bonus level gets the standard group even when
  // isBossLevel is set.
  if (!states || !states->isBossLevel || bonus)
    ShowStandardFeedback();
  else if (!states->isFailed)
    ShowBossSuccessFeedback();
  else if (bossPunched)
    ShowBossFailFeedback();
  else
    ShowEnemyFailFeedback();
}

void LevelEndPanelFeedbackHolder::ShowStandardFeedback() { ActivateAll(standardGroup); }
void LevelEndPanelFeedbackHolder::ShowBossSuccessFeedback() { ActivateAll(bossSuccessGroup); }
void LevelEndPanelFeedbackHolder::ShowBossFailFeedback() { ActivateAll(bossFailGroup); }
void LevelEndPanelFeedbackHolder::ShowEnemyFailFeedback() { ActivateAll(bossLevelEnemyFailGroup); }

}  // namespace quiver
