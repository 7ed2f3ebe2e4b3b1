/*
 * Hands colliders and walkers to a PlayerHealthController and checks which win or loss it asks the
 * game states for. The fakes answer from plain fields that a test sets beforehand, and count
 * push-backs or record requests as text. Contact is made by calling TriggerEnter directly, while
 * the kill line test registers a walker and lets the engine run. Take empties the record each time
 * it is read, so an expectation covers only the requests made since the previous Take.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameStates.h"
#include "game/common/IEnemyGroup.h"
#include "game/common/IEnemyProjectile.h"
#include "game/common/IRunEnemy.h"
#include "game/common/PlayerRig.h"
#include "game/levels/LevelManager.h"
#include "game/runner/PlayerHealthController.h"

namespace {

using namespace engine;
using namespace quiver;

// The state machine's requests, recorded.
class RecordingStates : public GameStates {
 public:
  std::vector<std::string> calls;
  // The flag is folded into the text, so a single list comparison checks the kind of request, its
  // flag and the order of the calls.
  void Lose(bool hard) override { calls.push_back(hard ? "hard loss" : "soft loss"); }
  // Only the first argument is recorded. The second one is dropped, so these tests pass whatever
  // value it has.
  void SmallWin(bool actual, bool) override { calls.push_back(actual ? "win" : "win, not real"); }
};

class FakeGroup : public Behaviour, public IEnemyGroup {
 public:
  Event<IEnemyGroup*> allDead;
  bool climax = false, pushes = true;
  int pushedBack = 0;
  Event<IEnemyGroup*>& AllDeadEvent() override { return allDead; }
  // The group never counts as wiped out, so the table's results cannot come from a group that is
  // already dead.
  bool AreAllEnemiesDead() const override { return false; }
  bool IsClimaxGroup() const override { return climax; }
  bool PushesGroupBack() const override { return pushes; }
  void PushBackGroup() override { ++pushedBack; }
  void ActivateGroup() override {}
  bool StartsFollowingAfter() const override { return false; }
  void BlastBodies(Vector3, float, float, float) override {}
};

// Each answer comes from a public field, so a test can build a combination without a real enemy.
// The defaults describe a living, ordinary run enemy without a group.
class FakeEnemy : public Behaviour, public IRunEnemy {
 public:
  bool run = true, dead = false, deadly = false, boss = false, pushes = true;
  FakeGroup* group = nullptr;
  int pushedBack = 0;
  bool IsRunEnemy() const override { return run; }
  bool IsEnemyDead() const override { return dead; }
  bool IsDeadlyEnemy() const override { return deadly; }
  bool IsBossEnemy() const override { return boss; }
  bool PushesGroupBack() const override { return pushes; }
  IEnemyGroup* GetEnemyGroup() const override { return group; }
  void PushBackFromPlayer() override { ++pushedBack; }
  Vector3 BodyPosition() const override { return transform()->position(); }
  void InstantKill(Vector3) override { dead = true; }
};

// Needs no members: the component's type is what marks its object as a projectile.
class Projectile : public Behaviour, public IEnemyProjectile {};

class Contact : public ::testing::Test {
 protected:
  Engine engine;
  RecordingStates* states = nullptr;
  PlayerHealthController* health = nullptr;
  LevelManager* levels = nullptr;
  FakeGroup* group = nullptr;

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    states = GameObject::Create("states")->AddComponent<RecordingStates>();
    GameObject* player = GameObject::Create("player");
    health = player->AddComponent<PlayerHealthController>();
    auto* rig = player->AddComponent<PlayerRig>();
    rig->lookTarget = Ref<Transform>(player->transform());
    GameObject* lm = GameObject::Create("levels");
    levels = lm->AddComponent<LevelManager>();
    group = GameObject::Create("group")->AddComponent<FakeGroup>();
  }
  // Returns the collider, since that is what TriggerEnter takes, and gives the enemy through the
  // optional out pointer for tests that set its flags. The enemy and collider share one object.
  Collider* Enemy(FakeEnemy** out = nullptr) {
    GameObject* o = GameObject::Create("enemy");
    auto* e = o->AddComponent<FakeEnemy>();
    if (out) *out = e;
    return o->AddComponent<SphereCollider>();
  }
  // Swaps in an empty list while returning the old one, so a second Take with no request in
  // between is empty.
  std::vector<std::string> Take() { return std::exchange(states->calls, {}); }
};

TEST_F(Contact, TouchingAnEnemyByStateAndKind) {
  // One row is one first contact. In the row "run enemy, push-back fails" the state is Runner and
  // pushBackFails is true, so the contact asks for a soft loss and pushes the group once. The
  // enemy's own counter stays at 0 there because its group took the push.
  struct Case {
    const char* name;
    GameState state;
    bool pushBackFails, bossLevel, deadly, bossEnemy, inClimax, runEnemy;
    std::vector<std::string> calls;
    int enemyPushed, groupPushed;
  } cases[] = {
      {"run enemy, hard fails", GameState::Runner, false, false, false, false, false, true, {"soft loss"}, 0, 0},
      {"run enemy, push-back fails", GameState::Runner, true, false, false, false, false, true, {"soft loss"}, 0, 1},
      {"deadly in the shooting phase", GameState::FPS, true, false, true, false, false, true, {"hard loss"}, 0, 0},
      {"shooting phase wins", GameState::FPS, false, false, false, false, false, true, {"win"}, 0, 0},
      {"shooting phase on a boss level", GameState::FPS, false, true, false, false, false, true, {"win, not real"}, 0, 0},
      {"a boss handles itself", GameState::Runner, true, false, false, true, false, true, {}, 0, 0},
      {"climax crowd pushed, never loses", GameState::Runner, true, false, false, false, true, true, {}, 0, 1},
      {"climax crowd, hard fails", GameState::Runner, false, false, false, false, true, true, {}, 0, 0},
      {"after the level ended", GameState::Win, false, false, true, false, false, true, {}, 0, 0},
      {"not a run enemy", GameState::Runner, false, false, true, false, false, false, {}, 0, 0},
  };
  for (const Case& c : cases) {
    states->CurrentState = c.state;
    states->isHardFailPushBack = c.pushBackFails;
    levels->isBossLevel = c.bossLevel;
    group->climax = c.inClimax;
    // The one group serves all rows, so its counter has to be cleared. The enemy is new in each
    // row and starts at 0.
    group->pushedBack = 0;
    FakeEnemy* enemy = nullptr;
    // A new collider per row is needed: the controller ignores one it has already judged, so a
    // reused collider would record nothing from the second row on.
    Collider* col = Enemy(&enemy);
    enemy->deadly = c.deadly;
    enemy->boss = c.bossEnemy;
    enemy->run = c.runEnemy;
    enemy->group = group;
    // All the inputs must be in place by now, because the verdict is reached inside this call and
    // read straight afterwards.
    health->TriggerEnter(col);
    EXPECT_EQ(Take(), c.calls) << c.name;
    EXPECT_EQ(enemy->pushedBack, c.enemyPushed) << c.name;
    EXPECT_EQ(group->pushedBack, c.groupPushed) << c.name;
    health->TriggerEnter(col);
    EXPECT_TRUE(Take().empty()) << c.name << ": each collider is judged once";
  }
}

TEST_F(Contact, AnEnemyIsJudgedOnceAndADeadOneNever) {
  states->CurrentState = GameState::Runner;
  FakeEnemy* enemy = nullptr;
  Collider* first = Enemy(&enemy);
  // A second collider on the same enemy shows that the memory is per enemy. Remembering colliders
  // alone would give two soft losses here.
  Collider* second = enemy->gameObject()->AddComponent<SphereCollider>();
  enemy->group = nullptr;
  health->TriggerEnter(first);
  health->TriggerEnter(second);
  EXPECT_EQ(Take(), (std::vector<std::string>{"soft loss"}));
  FakeEnemy* corpse = nullptr;
  Collider* c = Enemy(&corpse);
  corpse->dead = true;
  health->TriggerEnter(c);
  EXPECT_TRUE(Take().empty());
}

TEST_F(Contact, ProjectilesWithinASecondCountOnce) {
  states->CurrentState = GameState::Runner;
  // Each shot is a new object with a new collider, so a dropped hit can only be due to the time
  // window and not to a collider seen before.
  auto shot = [&] {
    GameObject* o = GameObject::Create("projectile");
    o->AddComponent<Projectile>();
    health->TriggerEnter(o->AddComponent<SphereCollider>());
  };
  shot();
  engine.Simulate(0.5);
  shot();
  EXPECT_EQ(Take(), (std::vector<std::string>{"soft loss"}));
  // The third shot comes 0.5 + 0.6 = 1.1 seconds after the first but only 0.6 after the second.
  // That it counts shows that the window runs from the hit that counted and is not extended by the
  // ignored one.
  engine.Simulate(0.6);
  shot();
  EXPECT_EQ(Take(), (std::vector<std::string>{"soft loss"})) << "the window has closed";
}

TEST_F(Contact, TheKillLineWinsOnlyTheShootingPhase) {
  struct {
    GameState state;
    bool bossLevel;
    // The rows place the kill line between the two depths: a walker at 5 is still too far off, one
    // at 0.5 has crossed it.
    float z;
    std::vector<std::string> calls;
  } cases[] = {
      {GameState::Runner, false, 0.f, {}},
      {GameState::FPS, false, 5.f, {}},
      {GameState::FPS, false, 0.5f, {"win"}},
      {GameState::FPS, true, 0.5f, {"win"}},  // a real win on a boss level too
  };
  for (auto c : cases) {
    states->CurrentState = c.state;
    levels->isBossLevel = c.bossLevel;
    GameObject* o = GameObject::Create("walker");
    auto* walker = o->AddComponent<FakeEnemy>();
    // With run off, touching the player has no effect, as the table test's last row shows, so a
    // win must come from the kill line.
    walker->run = false;
    o->transform()->SetPosition(Vector3(0, 0, c.z));
    health->AddKiller(walker);
    engine.Simulate(0.05);  // a few physics steps
    const auto calls = Take();
    // Only the first request is compared, since the walker stays past the line for several steps
    // and the request may repeat. An empty record is kept apart because front() on an empty vector
    // is undefined.
    EXPECT_EQ(calls.empty() ? std::vector<std::string>{} : std::vector<std::string>{calls.front()}, c.calls) << c.z;
    Object::Destroy(o);
    // The frame lets the destruction take effect, and the Take after it discards late requests so
    // they cannot leak into the next row.
    engine.StepFrames(1);
    Take();
  }
  // A vanished walker drops out of the list instead of being read.
  engine.StepFrames(2);
  EXPECT_TRUE(health->killers.empty());
}

}  // namespace
