#include "game/scenes/EnemiesRecipe.h"

#include <nlohmann/json.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/enemies/EnemyController.h"
#include "game/common/GameVariablesController.h"
#include "game/enemies/EnemyTemplates.h"

using namespace engine;

namespace quiver {

namespace {

// The flat ground of the track that the enemies walk on (their bodies fall without it). One box
// under the whole level: every piece lies at height 0.
void PlaceGround(const nlohmann::json& settings) {
  const nlohmann::json& ground = JsonRead::Section(settings, "ground");
  const int layer = JsonRead::GetLayer(ground, "layer", 12);
  const Vector3 size = JsonRead::GetVector3(ground, "size", Vector3(2000.f, 1.f, 4000.f));
  const Vector3 center = JsonRead::GetVector3(ground, "center", Vector3(0.f, -0.5f, 1500.f));
  GameObject* go = GameObject::Create("Ground");
  go->SetLayer(layer);
  auto* box = go->AddComponent<BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  if (!GameVariablesController::I()) GameObject::Create("GameVariablesController")->AddComponent<GameVariablesController>();
  GameVariablesController::I()->groundLayer = 1 << layer;
}

}  // namespace

void PlaceEnemies() {
  const nlohmann::json settings = Resources::LoadObject("enemies/settings");
  JsonRead::AssetScope scope("enemies/settings");
  GameObject* go = GameObject::Create("EnemyController");
  go->SetActive(false);
  auto* tuning = go->AddComponent<EnemyController>();
  tuning->deadEnemyLayer = JsonRead::GetLayer(settings, "deadEnemyLayer", tuning->deadEnemyLayer);
  tuning->walkToPlayerDistance = JsonRead::Get(settings, "walkToPlayerDistance", tuning->walkToPlayerDistance);
  tuning->newBossArrowsVelocity = JsonRead::Get(settings, "newBossArrowsVelocity", tuning->newBossArrowsVelocity);
  tuning->enemyBulletLifetime = JsonRead::Get(settings, "enemyBulletLifetime", tuning->enemyBulletLifetime);
  go->SetActive(true);
  // Dead bodies lie on their own layer and stop touching the living and the arrows' targets.
  const int dead = tuning->deadEnemyLayer;
  if (dead > 0)
    for (int other : {JsonRead::GetLayer(settings, "enemyLayer", 9), JsonRead::GetLayer(settings, "characterLayer", 11)})
      Physics::IgnoreLayerCollision(dead, other, true);
  RegisterEnemyTemplates();
  PlaceGround(settings);
}

}  // namespace quiver
