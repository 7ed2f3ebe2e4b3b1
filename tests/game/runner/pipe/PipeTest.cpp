/*
 * Fires pooled arrows into a pipe mouth and checks where they come out and what the exit wave does
 * to the enemies near the outlet. The fixture puts the mouth five units ahead of the origin and
 * the outlet at x = 20, turned to face +x, so an arrow shot along +z has to leave along +x. The
 * shot's callback and the pipe's bump counters record the passage, and each check is made after
 * one simulated second.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/common/IRunEnemy.h"
#include "game/runner/PipeEnter.h"
#include "tests/game/runner/RunnerScene.h"

namespace runner_testing {
namespace {

// Counts kills instead of keeping a flag, so a wave that hits the same enemy twice shows up as 2.
class Victim : public Behaviour, public IRunEnemy {
 public:
  int deaths = 0;
  bool IsRunEnemy() const override { return true; }
  bool IsEnemyDead() const override { return deaths > 0; }
  bool IsDeadlyEnemy() const override { return false; }
  bool IsBossEnemy() const override { return false; }
  bool PushesGroupBack() const override { return false; }
  IEnemyGroup* GetEnemyGroup() const override { return nullptr; }
  void PushBackFromPlayer() override {}
  Vector3 BodyPosition() const override { return transform()->position(); }
  void InstantKill(Vector3) override { ++deaths; }
};

class Pipe : public RunnerScene {
 protected:
  PipeEnter* pipe = nullptr;
  Transform* outlet = nullptr;

  void SetUp() override {
    RunnerScene::SetUp();
    GameObject* mouth = GameObject::Create("pipe");
    mouth->transform()->SetPosition(Vector3(0, 0, 5));
    // Only 0.2 deep along z, so an arrow coming from the origin meets its front face at about z =
    // 4.9.
    mouth->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 0.2f));
    pipe = mouth->AddComponent<PipeEnter>();
    outlet = GameObject::Create("outlet")->transform();
    outlet->SetPosition(Vector3(20, 0, 5));
    outlet->SetRotation(Quaternion::LookRotation(Vector3::right(), Vector3::up()));
    pipe->pipeOutput = Ref<Transform>(outlet);
    pipe->killWaveOnOut = true;
  }
  BulletInGame* Fire() {
    BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
    arrow->Init(Entry(0), nullptr);
    arrow->transform()->SetPosition(Vector3::zero());
    arrow->Shoot(Vector3::forward(), false, [this] { ++sticks; });
    return arrow;
  }
  // The colliders sit on child objects and the Victim on the root, so a hit on either part has to
  // be traced back to one enemy. The second part is 0.3 higher than the first.
  Victim* Enemy(Vector3 at, int colliders) {
    GameObject* o = GameObject::Create("victim");
    o->transform()->SetPosition(at);
    for (int i = 0; i < colliders; ++i) {
      GameObject* part = GameObject::Create("part", o->transform());
      part->transform()->SetLocalPosition(Vector3(0, 0.3f * static_cast<float>(i), 0));
      part->AddComponent<BoxCollider>();
    }
    return o->AddComponent<Victim>();
  }
  int sticks = 0;
};

TEST_F(Pipe, AnArrowComesOutOfTheOutletAndTheWaveKillsEachEnemyOnce) {
  Victim* twoParts = Enemy(Vector3(21, 0, 5), 2);
  // Same x as the near enemy but 35 units further along z, which must be out of the wave's reach.
  Victim* far = Enemy(Vector3(21, 0, 40), 1);
  BulletInGame* arrow = Fire();
  engine.Simulate(1.0);
  EXPECT_TRUE(arrow->GetPostPipe());
  EXPECT_FALSE(arrow->isStuck) << "a live arrow again";
  EXPECT_GT(arrow->transform()->position().x, 20.f) << "it flies out along the outlet";
  EXPECT_EQ(sticks, 0) << "entering a pipe is no stick for the shot";
  EXPECT_EQ(pipe->enterBumps, 1);
  EXPECT_EQ(pipe->exitBumps, 1);
  EXPECT_EQ(twoParts->deaths, 1) << "one death for an enemy with two colliders";
  EXPECT_EQ(far->deaths, 0);

  // Stands exactly where the first victim was killed, so distance cannot be what spares it.
  Victim* later = Enemy(Vector3(21, 0, 5), 1);
  Fire();
  engine.Simulate(1.0);
  EXPECT_EQ(later->deaths, 0) << "the wave comes once a pipe";
}

}  // namespace
}  // namespace runner_testing
