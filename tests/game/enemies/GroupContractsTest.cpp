/*
 * Exercises enemies and groups through the interfaces that the run uses, IRunEnemy and
 * IEnemyGroup, instead of their concrete types. One test follows the order of the two all-dead
 * events, one goes from a struck body up to its enemy and group, and one blasts bodies that are
 * already dead. The last two use a group built from a template, which needs some simulated time
 * before its enemies can be read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PuppetEnemyScene.h"
#include "game/common/IEnemyGroup.h"
#include "game/common/IRunEnemy.h"
#include "game/enemies/BasicEnemy.h"

namespace enemy_testing {
namespace {

class GroupContracts : public PuppetEnemyScene {};

TEST_F(GroupContracts, TheRunHearsAGroupDieOnceAfterItsOwnListeners) {
  PlainEnemy* a = MakeEnemy();
  PlainEnemy* b = MakeEnemy(Vector3(2, 0, 20));
  EnemyGroup* group = MakeGroup({a, b}, true);
  std::vector<std::string> heard;
  auto connection1 = group->onAllDead.Add([&](EnemyGroup*) { heard.push_back("group"); });
  // The same object seen through its interface. The listener compares the pointer it gets with
  // this one, so the event must pass on the group itself.
  IEnemyGroup* contract = group;
  auto connection2 = contract->AllDeadEvent().Add([&](IEnemyGroup* g) { heard.push_back(g == contract ? "run" : "other"); });
  a->InstantKill();
  EXPECT_TRUE(heard.empty());
  b->InstantKill();
  b->Die();
  // The group's own listeners come first, then those of the interface, and the repeated Die adds
  // no further entry.
  EXPECT_EQ(heard, (std::vector<std::string>{"group", "run"}));
  EXPECT_TRUE(contract->AreAllEnemiesDead());
}

TEST_F(GroupContracts, TheContactRulesFindTheEnemyAndItsGroupFromAnyOfItsBodies) {
  GameObject* go = Templates::Instantiate("EnemyGroup_Basic", Vector3(0, 0, 20), Quaternion::identity(), nullptr);
  auto* group = go->GetComponent<EnemyGroup>();
  group->initType = EnemyGroup::InitType::Creation;
  Advance(0.2f);
  auto* enemy = static_cast<BasicEnemy*>(group->enemies.front().get());
  // Starts from the head's body, deep inside the puppet, because a contact reports the body that
  // was struck and not the enemy that owns it.
  IRunEnemy* found = MuscleOf(enemy->ragdollPuppet.get(), "head").rigidbody->GetComponentInParent<IRunEnemy>();
  // The cast matters: the interface part of an object may have a different address from the object
  // itself.
  ASSERT_EQ(found, static_cast<IRunEnemy*>(enemy));
  EXPECT_EQ(found->GetEnemyGroup(), static_cast<IEnemyGroup*>(group));
  EXPECT_FALSE(found->IsEnemyDead());
  found->InstantKill(Vector3::back());
  EXPECT_TRUE(found->IsEnemyDead());
}

TEST_F(GroupContracts, TheLevelEndsBlastThrowsTheDeadPuppets) {
  GameObject* go = Templates::Instantiate("EnemyGroup_Basic", Vector3(0, 0, 20), Quaternion::identity(), nullptr);
  auto* group = go->GetComponent<EnemyGroup>();
  group->initType = EnemyGroup::InitType::Creation;
  Advance(0.2f);
  for (auto& e : std::vector<Ref<EnemyBase>>(group->enemies)) {
    // Far longer than the half second that follows, so the bodies are still there to be thrown.
    e->vanishDelay = 10.f;
    e->InstantKill();
  }
  Advance(0.5f);
  auto* enemy = static_cast<BasicEnemy*>(group->enemies.front().get());
  Rigidbody* head = MuscleOf(enemy->ragdollPuppet.get(), "head").rigidbody.get();
  // The centre is at z 15 and the group stands at z 20, so away from the blast means towards +z.
  group->BlastBodies(Vector3(0, 0, 15), 10.f, 20.f, 0.6f);
  EXPECT_GT(head->velocity().z, 0.f) << "away from the blast";
}

}  // namespace
}  // namespace enemy_testing
