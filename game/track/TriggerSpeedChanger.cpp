/*
 * Keeps the player's speed multiplier in step with the areas entered. Each applied area sets its
 * own applied_ flag and joins a shared list; leaving divides its factor out again, and a net speed
 * change clears flags and list together.
 */
#include "game/track/TriggerSpeedChanger.h"

#include <algorithm>
#include <vector>

#include "engine/scene/Object.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"
#include "game/track/TrackState.h"

namespace quiver {

namespace {
// The engine's applied multiplier areas; a scratch list when there is no engine to hold them.
std::vector<engine::Ref<TriggerSpeedChanger>>& Applied() {
  if (TrackState* state = TrackState::Find()) return state->appliedSpeedAreas;
  thread_local std::vector<engine::Ref<TriggerSpeedChanger>> none;
  none.clear();
  return none;
}
}  // namespace

void TriggerSpeedChanger::DropAll() {
  std::vector<engine::Ref<TriggerSpeedChanger>> applied;
  // Swapping empties the shared list in one step. With its flag cleared, an area left later
  // returns early from Remove and does not divide out a factor already dropped.
  applied.swap(Applied());
  for (const auto& changer : applied)
    if (changer) changer->applied_ = false;
}

void TriggerSpeedChanger::Fire(engine::Collider*) {
  PlayerMovementController* player = PlayerMovementController::I();
  if (player) {
    if (netSpeedChanger) {
      DropAll();
      player->ChangeNetSpeed(newNetSpeed);
    } else if (!applied_ && speedMlp > 0.f) {
      applied_ = true;
      Applied().emplace_back(this);
      player->mlp *= speedMlp;
      if (useCustomAccelerationPeriod) player->accelerationPeriod = accelerationPeriod;
    }
  }
  if (nonStopArea)
    if (PlayerShooter* shooter = PlayerShooter::I()) shooter->stopOnNotPressing = false;
}

void TriggerSpeedChanger::OnTriggerExit(engine::Collider* other) {
  if (!Counts(other)) return;
  if (nonStopArea)
    if (PlayerShooter* shooter = PlayerShooter::I()) shooter->stopOnNotPressing = true;
  if (removeOnExit) Remove();
}

void TriggerSpeedChanger::Remove() {
  if (!applied_) return;
  applied_ = false;
  auto& applied = Applied();
  applied.erase(std::remove_if(applied.begin(), applied.end(),
                               [this](const engine::Ref<TriggerSpeedChanger>& c) { return !c || c.get() == this; }),
                applied.end());
  // Undoes the factor: 2 times 1.5 gave 3, and 3 / 1.5 gives 2. This needs speedMlp unchanged
  // since the enter.
  if (PlayerMovementController* player = PlayerMovementController::I()) player->mlp /= speedMlp;
}

void TriggerSpeedChanger::OnDestroy() { Remove(); }

}  // namespace quiver
