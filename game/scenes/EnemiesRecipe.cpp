#include "game/scenes/EnemiesRecipe.h"

#include <nlohmann/json.hpp>

#include "engine/physics/Physics.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyTemplates.h"

using namespace engine;

namespace quiver {

void PlaceEnemies() {
  const nlohmann::json settings = Resources::LoadJson("enemies/settings");
  GameObject* go = GameObject::Create("EnemyController");
  go->SetActive(false);
  auto* tuning = go->AddComponent<EnemyController>();
  tuning->deadEnemyLayer = JsonRead::Get(settings, "deadEnemyLayer", tuning->deadEnemyLayer);
  tuning->walkToPlayerDistance = JsonRead::Get(settings, "walkToPlayerDistance", tuning->walkToPlayerDistance);
  tuning->newBossArrowsVelocity = JsonRead::Get(settings, "newBossArrowsVelocity", tuning->newBossArrowsVelocity);
  tuning->enemyBulletLifetime = JsonRead::Get(settings, "enemyBulletLifetime", tuning->enemyBulletLifetime);
  go->SetActive(true);
  // Dead bodies lie on their own layer and stop touching the living and the arrows' targets.
  const int dead = tuning->deadEnemyLayer;
  if (dead > 0)
    for (int other : {JsonRead::Get(settings, "enemyLayer", 9), JsonRead::Get(settings, "characterLayer", 11)})
      Physics::IgnoreLayerCollision(dead, other, true);
  RegisterEnemyTemplates();
}

}  // namespace quiver
