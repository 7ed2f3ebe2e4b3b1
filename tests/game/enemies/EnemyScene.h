#pragma once
// A small level for the enemy tests: the shared tuning, the delayed-call host, a player at z 0
// looking along +z, the level object, the arrow-tier table and the state machine.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/mechanics/ScaleDown.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/WorldText.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyController.h"
#include "game/enemies/EnemyGroup.h"
#include "game/states/GameStatesController.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelScript.h"
#include "game/merge/BulletLevelController.h"
#include "game/runner/BulletInMagazine.h"
#include "game/runner/PlayerMovementController.h"
#include "game/runner/PlayerShooter.h"

namespace enemy_testing {

using namespace engine;
using namespace quiver;

// The base enemy with nothing added.
class PlainEnemy : public EnemyBase {};

class EnemyScene : public ::testing::Test {
 protected:
  Engine engine;
  EnemyController* tuning = nullptr;
  PlayerMovementController* player = nullptr;
  GameStatesController* states = nullptr;
  PlayerShooter* shooter = nullptr;

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    tuning = GameObject::Create("enemies")->AddComponent<EnemyController>();
    tuning->speedRange = Vector2(2.f, 2.f);
    tuning->maxDur = 0.f;
    GameObject* playerObject = GameObject::Create("player");
    player = playerObject->AddComponent<PlayerMovementController>();
    // The push-back curves fall linearly to 0 and rise linearly to 1.
    player->pushBackToStopCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    player->stopToBeforeSpeedCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    auto* level = GameObject::Create("level")->AddComponent<LevelScript>();
    level->Player = Ref<Transform>(playerObject->transform());
    level->PlayerLookTarget = Ref<Transform>(playerObject->transform());
    // The state machine first: its creation would otherwise replace the hand-made level.
    states = GameObject::Create("states")->AddComponent<GameStatesController>();
    GameObject::Create("levels")->AddComponent<LevelManager>()->CurrentLevel = Ref<LevelScript>(level);
    shooter = GameObject::Create("shooter")->AddComponent<PlayerShooter>();
    auto* tiers = GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    tiers->bulletLevelContainers = {{0, 10.f, 1}, {1, 10.f, 3}, {2, 10.f, 4}, {3, 10.f, 100}};
    engine.Tick();  // starts the scene's managers
  }

  static std::shared_ptr<BulletInMagazine> Arrow(int tier, BulletTags tags = BulletTags::None) {
    return std::make_shared<BulletInMagazine>(tier, tags);
  }

  // An enemy at `position` with a main body, collider, renderer, count text and shrink. It starts
  // on the next tick; `configure` sets fields before its creation step, as a template would.
  template <class T = PlainEnemy, class F>
  T* MakeEnemy(Vector3 position, F configure) {
    GameObject* go = GameObject::Create("enemy");
    go->SetActive(false);
    go->transform()->SetPosition(position);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    auto* col = go->AddComponent<CapsuleCollider>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create("enemy"));
    GameObject* hips = GameObject::Create("hips", go->transform());
    auto* shrink = hips->AddComponent<ScaleDown>();
    shrink->scaleDur = 0.5f;
    GameObject* text = GameObject::Create("count", go->transform());
    auto* label = text->AddComponent<WorldText>();
    T* enemy = go->AddComponent<T>();
    enemy->enemyRb = Ref<Rigidbody>(rb);
    enemy->enemyCol = Ref<CapsuleCollider>(col);
    enemy->rend = Ref<Renderer>(renderer);
    enemy->scaleDownHips = Ref<ScaleDown>(shrink);
    enemy->countText = Ref<WorldText>(label);
    enemy->countActive = true;
    enemy->count = 10;
    configure(*enemy);
    go->SetActive(true);
    return enemy;
  }
  template <class T = PlainEnemy>
  T* MakeEnemy(Vector3 position = Vector3(0, 0, 20)) {
    return MakeEnemy<T>(position, [](T&) {});
  }

  // A group of the given enemies, initialised at its start and activated when `activate`.
  EnemyGroup* MakeGroup(std::vector<EnemyBase*> members, bool activate) {
    GameObject* go = GameObject::Create("group");
    go->SetActive(false);
    auto* group = go->AddComponent<EnemyGroup>();
    group->initType = EnemyGroup::InitType::Creation;
    for (EnemyBase* e : members) group->enemies.emplace_back(e);
    go->SetActive(true);
    engine.Tick();
    if (activate) group->Activate();
    return group;
  }

  // Runs frames until `seconds` of game time have passed since the call.
  void Advance(float seconds) { engine.Simulate(seconds); }
};

}  // namespace enemy_testing
