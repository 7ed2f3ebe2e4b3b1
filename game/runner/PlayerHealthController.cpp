#include "game/runner/PlayerHealthController.h"

#include <algorithm>

#include "game/enemies/EnemyBase.h"

namespace quiver {

void PlayerHealthController::AddKiller(EnemyBase* t) {
  if (t) killers.emplace_back(t);
}

void PlayerHealthController::RemoveKiller(EnemyBase* t) {
  auto it = std::find_if(killers.begin(), killers.end(), [t](const engine::Ref<EnemyBase>& k) { return k.get() == t; });
  if (it != killers.end()) killers.erase(it);
}

}  // namespace quiver
