/*
 * Collects the child blocks at start and hooks their one-time callbacks, so each death shortens
 * aliveElements until the last one triggers the reward. A stack that starts with no blocks never
 * pays out, because emptiness is tested only after a removal.
 */
#include "game/track/BoxStack.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace quiver {

void BoxStack::Start() {
  elements.clear();
  for (PowerUpHitSideStackElement* e : gameObject()->GetComponentsInChildren<PowerUpHitSideStackElement>(false))
    elements.emplace_back(e);
  aliveElements = elements;
  // The callbacks hold a Ref, so a block that outlives the stack finds it empty and does nothing.
  engine::Ref<BoxStack> self(this);
  for (const auto& e : elements)
    e->onActivateOneTime = [self](PowerUpHitSideStackElement* dead) {
      if (self) self->ElementDied(dead);
    };
}

void BoxStack::ElementDied(PowerUpHitSideStackElement* element) {
  if (isDestroyed_) return;
  auto it = std::find_if(aliveElements.begin(), aliveElements.end(),
                         [element](const engine::Ref<PowerUpHitSideStackElement>& e) { return e.get() == element; });
  // A block already removed, or not from this stack, is ignored.
  if (it == aliveElements.end()) return;
  aliveElements.erase(it);
  if (aliveElements.empty()) AllDead();
}

void BoxStack::AllDead() {
  isDestroyed_ = true;
  onStackDestroyedModules.Activate(false);
  if (PowerUpSingle* single = powerUpOnDestroyed.get()) single->GoTowardsPlayer();
}

}  // namespace quiver
