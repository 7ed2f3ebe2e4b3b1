#pragma once
// A small run scene shared by the runner tests: the state machine, the tier table, the shooter,
// the magazine, the arrow-count controller, the delayed-call host and a flying-arrow pool whose
// bodies carry a rigid body, a trigger-free sphere collider and a pivot child.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "game/states/GameStatesController.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/runner/BulletInGame.h"
#include "game/runner/GunChanger.h"
#include "game/runner/MagazineController.h"
#include "game/runner/MultipleShootController.h"
#include "game/runner/PlayerShooter.h"

namespace runner_testing {

using namespace engine;
using namespace quiver;

class RunnerScene : public ::testing::Test {
 protected:
  static constexpr int kTiers = 4;

  Engine engine;
  GameStatesController* states = nullptr;
  BulletLevelController* tiers = nullptr;
  PlayerShooter* shooter = nullptr;
  MagazineController* magazine = nullptr;
  MultipleShootController* multiple = nullptr;
  GunChanger* changer = nullptr;
  ObjectPoolerBullet* pool = nullptr;

  void SetUp() override {
    RegisterArrowTemplates();
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    states = GameObject::Create("states")->AddComponent<GameStatesController>();
    tiers = GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    // tier, float damage, int damage, force, unpin, momentum
    tiers->bulletLevelContainers = {MakeRow(0, 10.f, 1, 100.f, 10.f, 1.f), MakeRow(1, 20.f, 3, 300.f, 30.f, 2.f),
                                    MakeRow(2, 30.f, 4, 400.f, 40.f, 4.f)};
    shooter = GameObject::Create("shooter")->AddComponent<PlayerShooter>();
    shooter->globalForceMlp = Vector2(1.f, 1.f);
    shooter->globalUnpinMlp = Vector2(1.f, 1.f);
    magazine = GameObject::Create("magazine")->AddComponent<MagazineController>();
    multiple = GameObject::Create("multiple")->AddComponent<MultipleShootController>();
    changer = GameObject::Create("guns")->AddComponent<GunChanger>();

    pool = MakePool();
    engine.StepFrames(kTiers + 1);  // the pre-warm spreads over frames
    SetState(GameStatesController::State::Runner);
  }

 public:
  // The visual of every tier and the flying-arrow body: a pivot child half a unit behind, a
  // kinematic body and a small solid sphere.
  static void RegisterArrowTemplates() {
    ObjectPoolerBullet::PoolDictionary.clear();
    ObjectPoolerBullet::PoolToSpawnLeft.clear();
    for (int i = 0; i < kTiers; ++i)
      Templates::Register("RunnerVisual" + std::to_string(i),
                          [](GameObject& root) { root.AddComponent<BulletMergeVisual>(); });
    Templates::Register("RunnerArrow", [](GameObject& root) {
      auto* pivot = GameObject::Create("pivot", root.transform());
      pivot->transform()->SetLocalPosition(Vector3(0, 0, -0.5f));
      auto* rb = root.AddComponent<Rigidbody>();
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      auto* col = root.AddComponent<SphereCollider>();
      col->SetRadius(0.05f);
      auto* arrow = root.AddComponent<BulletInGame>();
      arrow->rb = Ref<Rigidbody>(rb);
      arrow->cols.emplace_back(col);
      arrow->arrowParent = Ref<Transform>(pivot->transform());
    });
  }
  // A flying-arrow pool of eight bodies over kTiers tiers, its build started.
  static ObjectPoolerBullet* MakePool() {
    ObjectPoolerBullet* pool = nullptr;
    GameObject* poolObject = GameObject::Create("ObjectPoolerBullet");
    poolObject->SetActive(false);
    pool = poolObject->AddComponent<ObjectPoolerBullet>();
    for (int i = 0; i < kTiers; ++i) pool->Pools.push_back({i, "RunnerVisual" + std::to_string(i)});
    pool->bulletParentCount = 8;
    pool->bulletTemplate = "RunnerArrow";
    poolObject->SetActive(true);
    pool->Initialize({1, 1, 1, 1});
    return pool;
  }

 protected:
  static BulletLevelContainer MakeRow(int level, float dmgF, int dmgI, float force, float unpin, float momentum) {
    BulletLevelContainer c;
    c.level = level;
    c.damageFloat = dmgF;
    c.damageInt = dmgI;
    c.force = force;
    c.unpin = unpin;
    c.momentum = momentum;
    return c;
  }

  void SetState(GameStatesController::State s) { states->CurrentState = s; }
  static std::shared_ptr<BulletInMagazine> Entry(int tier, BulletTags tags = BulletTags::None) {
    return std::make_shared<BulletInMagazine>(tier, tags);
  }
  bool InPool(BulletInGame* arrow) const {
    for (const auto& b : pool->bulletParrentQueue)
      if (b.get() == arrow) return true;
    return false;
  }
};

}  // namespace runner_testing
