/*
 * Creates one drawn gate for a slot and puts the draws of different slots in order. Start either
 * draws at once or queues the slot on an undrawn slot of the first pair; Draw creates its gate and
 * then runs the slots queued on it. The drawn_ flag limits a slot to one draw, whichever path
 * reaches it.
 */
#include "game/track/PowerUpGateRandomizer.h"

#include <string>

#include "engine/scene/Templates.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpDuo.h"

namespace quiver {

namespace {
engine::Transform* LevelRoot() {
  LevelManager* levels = LevelManager::I();
  LevelScript* level = levels ? levels->CurrentLevel.get() : nullptr;
  return level ? level->levelParent.get() : nullptr;
}

int ActivePairs(engine::Transform* root) {
  if (!root) return 0;
  return static_cast<int>(root->gameObject()->GetComponentsInChildren<PowerUpDuo>(false).size());
}
}  // namespace

void PowerUpGateRandomizer::Start() {
  const PowerUpDuo* duo = GetComponentInParent<PowerUpDuo>(true);
  // Without a PowerUpDuo above it the slot takes the unpaired draw: index 0 selects the catalogue
  // call without arguments.
  if (!duo) {
    Draw(0, 0);
    return;
  }
  engine::Transform* root = LevelRoot();
  const int current = duo->index;
  const int total = ActivePairs(root);
  if (current == 2 && root) {
    // Wait for an undrawn slot of the first pair, if the level holds one.
    for (PowerUpGateRandomizer* other : root->gameObject()->GetComponentsInChildren<PowerUpGateRandomizer>(false)) {
      if (other == this || other->drawn_) continue;
      const PowerUpDuo* otherDuo = other->GetComponentInParent<PowerUpDuo>(true);
      if (otherDuo && otherDuo->index == 1) {
        // One queue entry is enough, so the search ends at the first match. If none is found the
        // slot draws right away below.
        other->waitingAfterMe_.emplace_back(this);
        return;
      }
    }
  }
  Draw(current, total);
}

void PowerUpGateRandomizer::Draw(int current, int total) {
  if (drawn_) return;
  // Set before the catalogue is asked, so a draw that yields no template still counts and still
  // lets the waiting slots go.
  drawn_ = true;
  PowerUpController* controller = PowerUpController::I();
  const std::string drawnTemplate =
      !controller ? std::string() : (current == 0 ? controller->GetPowerUpTemplate() : controller->GetPowerUpTemplate(current, total));
  if (!drawnTemplate.empty())
    created = engine::Ref<engine::GameObject>(
        engine::Templates::Instantiate(drawnTemplate, transform()->position(), transform()->rotation(), transform()));
  std::vector<engine::Ref<PowerUpGateRandomizer>> waiting;
  // Moving the queue to a local leaves the member empty and the walked list fixed while other
  // slots draw.
  waiting.swap(waitingAfterMe_);
  for (const auto& slot : waiting) {
    // A slot may have been destroyed while it waited. For the others index and total are read
    // anew, as the level may have changed since they queued.
    if (!slot) continue;
    const PowerUpDuo* duo = slot->GetComponentInParent<PowerUpDuo>(true);
    slot->Draw(duo ? duo->index : 0, ActivePairs(LevelRoot()));
  }
}

}  // namespace quiver
