/*
 * Starts a routine that measures the player's distance at a fixed period and writes the outline
 * width to the renderers once the player is near. CheckDistance then clears alive, which ends the
 * loop in Watch.
 */
#include "game/enemies/OutlineActivatorByDistance.h"

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "game/enemies/EnemyController.h"
#include "game/levels/LevelManager.h"

using namespace engine;

namespace quiver {

namespace {
constexpr float kCheckPeriod = 0.1f;          // scaled seconds between distance checks
constexpr float kDefaultOutlineDistance = 8.f;  // the enemy tuning's default, for scenes without it
}  // namespace

void OutlineActivatorByDistance::Start() {
  if (deacivateOnStart) Deactivate();
  StartRoutine(Watch(Ref<OutlineActivatorByDistance>(this)), "OutlineActivatorByDistance");
}

Routine OutlineActivatorByDistance::Watch(Ref<OutlineActivatorByDistance> self) {
  // The reference is tested again after each wait, because the component can be gone by the time
  // the routine resumes.
  while (self && self->alive) {
    if (!self->isOutlineActive) self->CheckDistance();
    co_await WaitForSeconds{kCheckPeriod};
  }
}

void OutlineActivatorByDistance::CheckDistance() {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  if (!level) {
    // Checked again next time: the level object may come later in the scene load.
    if (!warnedNoLevel_) Log::Warning("OutlineActivatorByDistance '" + name() + "': no current level to measure from");
    warnedNoLevel_ = true;
    return;
  }
  const EnemyController* tuning = EnemyController::I();
  const float limit = tuning ? tuning->outlineActivateDistance : kDefaultOutlineDistance;
  // The limit itself counts as near: with 8, a distance of 8.5 waits for the next check and 8
  // shows the outline.
  if (level->ZDistanceToPlayer(transform()->position(), false) > limit) return;
  SetOutline(outlineWidth);
  isOutlineActive = true;
  alive = false;
}

void OutlineActivatorByDistance::Deactivate() {
  SetOutline(0.f);
  isOutlineActive = false;
}

void OutlineActivatorByDistance::SetOutline(float width) {
  if (!propBlock) propBlock.emplace();
  for (const auto& renderer : renderers) {
    if (!renderer || renderer->materialCount() == 0) continue;
    // Reading the slot's block first lets its other overrides be written back along with the new
    // width. One block serves all renderers in turn.
    renderer->GetPropertyBlock(*propBlock, 0);
    propBlock->SetFloat("_Outline", width);
    renderer->SetPropertyBlock(*propBlock, 0);
  }
}

}  // namespace quiver
