#include "game/runner/PlayerHealthController.h"

#include <algorithm>


namespace quiver {

void PlayerHealthController::AddKiller(engine::Behaviour* t) {
  if (t) killers.emplace_back(t);
}

void PlayerHealthController::RemoveKiller(engine::Behaviour* t) {
  auto it = std::find_if(killers.begin(), killers.end(), [t](const engine::Ref<engine::Behaviour>& k) { return k.get() == t; });
  if (it != killers.end()) killers.erase(it);
}

}  // namespace quiver
