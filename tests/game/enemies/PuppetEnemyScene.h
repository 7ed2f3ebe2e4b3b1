#pragma once
// The enemy level with ground, the enemy templates from content, and helpers for the puppet
// enemies: an arrow stuck in a muscle, a flying arrow's magazine entry.
#include <string>

#include "EnemyScene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/puppet/Puppet.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "game/enemies/EnemyTemplates.h"
#include "game/merge/BulletMergeVisual.h"
#include "game/runner/BulletInGame.h"

namespace enemy_testing {

class PuppetEnemyScene : public EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    auto* ground = GameObject::Create("ground")->AddComponent<BoxCollider>();
    ground->SetSize(Vector3(60.f, 1.f, 200.f));
    ground->transform()->SetPosition(Vector3(0.f, -0.5f, 50.f));
    RegisterEnemyTemplates();
  }

  template <class T>
  T* Place(const std::string& name, Vector3 at) {
    GameObject* go = Templates::Instantiate(name, at, Quaternion::Euler(0.f, 180.f, 0.f), nullptr);
    return go ? go->GetComponentInChildren<T>(true) : nullptr;
  }

  static Muscle& MuscleOf(Puppet* puppet, const std::string& name) {
    return puppet->muscles[static_cast<size_t>(puppet->FindMuscle(name))];
  }

  // A flying arrow of `tier` stuck into `body`, flying along `dir`.
  BulletInGame* StuckArrow(Rigidbody* body, int tier = 0, Vector3 dir = Vector3::back()) {
    GameObject* go = GameObject::Create("arrow");
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetVelocity(dir);
    auto* arrow = go->AddComponent<BulletInGame>();
    arrow->rb = Ref<Rigidbody>(rb);
    arrow->SetBulletTemplate(Arrow(tier));
    arrow->visual = Ref<BulletMergeVisual>(GameObject::Create("visual")->AddComponent<BulletMergeVisual>());
    arrow->isStuck = true;
    arrow->attachedRb = Ref<Rigidbody>(body);
    if (body) go->transform()->SetPosition(body->position());
    return arrow;
  }
};

}  // namespace enemy_testing
