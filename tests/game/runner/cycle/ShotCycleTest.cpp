/*
 * Runs a PlayerGun through its cycle of loading, drawing, loosing and returning, and checks its
 * timing, its magazine order and the conditions that hold it back. SetUp builds a bow whose holder
 * travels between a rest point and a string point, with three entries in the magazine. Start sets
 * the fire rate and puts the finger down, after which engine ticks drive the cycle. The tests
 * follow it by polling the gun's state, the sack's loaded fan and the magazine's shot count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/camera/ZMoveBump.h"
#include "game/runner/BowSack.h"
#include "game/runner/PlayerGun.h"
#include "tests/game/runner/RunnerScene.h"

namespace runner_testing {
namespace {

using Phase = PlayerGun::BowShootState;

class ShotCycle : public RunnerScene {
 protected:
  PlayerGun* gun = nullptr;
  BowSack* sack = nullptr;
  Transform* rest = nullptr;
  Transform* string = nullptr;
  // Three different levels, so the level of a loaded fan tells which magazine entry it came from.
  std::shared_ptr<BulletInMagazine> a = Entry(0), b = Entry(1), c = Entry(2);

  void SetUp() override {
    RunnerScene::SetUp();
    GameObject* bow = GameObject::Create("bow");
    gun = bow->AddComponent<PlayerGun>();
    rest = GameObject::Create("rest", bow->transform())->transform();
    string = GameObject::Create("string", bow->transform())->transform();
    // One unit behind the rest point, so that a distance check can tell the two ends of the draw
    // apart.
    string->SetLocalPosition(Vector3(0, 0, -1));
    GameObject* holder = GameObject::Create("holder", bow->transform());
    sack = holder->AddComponent<BowSack>();
    sack->arrowParent = Ref<Transform>(GameObject::Create("pivot", holder->transform())->transform());
    gun->sack = Ref<BowSack>(sack);
    gun->sackStartPos = Ref<Transform>(rest);
    gun->sackStringTarget = Ref<Transform>(string);
    changer->guns.emplace_back(gun);
    for (auto& e : {a, b, c}) magazine->AddNewBullet(e);
  }

  // The fire rate is set before the finger goes down, so that the first cycle already runs at the
  // requested rate.
  void Start(float level) {
    gun->SetFireRatePercentage(level);
    gun->StartPressingRoutine();
    gun->StartPressing();
  }
  // Steps frames, recording the entry of every fan loaded.
  std::vector<int> Run(int frames) {
    std::vector<int> loaded;
    BulletInMagazine* last = sack->templateBullet.get();
    // A fan that was loaded before the first tick would show no change inside the loop, so it is
    // recorded here.
    if (last) loaded.push_back(last->bulletLevel);
    for (int i = 0; i < frames; ++i) {
      engine.Tick();
      // A new fan is recognised by a changed pointer and not by its level, so two entries of equal
      // level in a row would still count as two loads. An empty holder is not recorded.
      if (sack->templateBullet.get() != last && sack->templateBullet) loaded.push_back(sack->templateBullet->bulletLevel);
      last = sack->templateBullet.get();
    }
    return loaded;
  }
};

TEST_F(ShotCycle, PhaseSharesByCooldown) {
  // In each row the last three numbers add up to 1, as in 0.7 + 0.1 + 0.2. Above a cooldown of 0.3
  // the values move linearly towards the 0.6 row: 0.45 is half way, so the first share is half of
  // 0.2, and 0.35 is one sixth of the way, which gives 0.2 / 6. From 0.3 down the whole cycle is a
  // single share.
  struct {
    float cooldown, t, b, r, o;
  } cases[] = {
      {0.6f, 0.2f, 0.7f, 0.1f, 0.2f},
      {0.45f, 0.1f, 0.8f, 0.05f, 0.15f},
      {0.35f, 0.2f / 6.f, 1.f - 0.1f / 6.f - (0.1f + 0.1f / 6.f), 0.1f / 6.f, 0.1f + 0.1f / 6.f},
      {0.3f, 0.f, 1.f, 0.f, 0.f},
      {0.1f, 0.f, 1.f, 0.f, 0.f},
  };
  for (auto k : cases) {
    const PlayerGun::Shares s = gun->ComputeShares(k.cooldown);
    EXPECT_NEAR(s.t, k.t, 1e-5f) << k.cooldown;
    EXPECT_NEAR(s.b, k.b, 1e-5f) << k.cooldown;
    EXPECT_NEAR(s.r, k.r, 1e-5f) << k.cooldown;
    EXPECT_NEAR(s.o, k.o, 1e-5f) << k.cooldown;
  }
  gun->minMaxFireRateCooldownRange = Vector2(0.3f, 0.1f);  // slow end on the thresholds: no division by 0
  EXPECT_EQ(gun->ComputeShares(0.3f).t, 0.f);
}

TEST_F(ShotCycle, CooldownFollowsTheClampedFireRate) {
  struct {
    // The level moves the cooldown linearly from 0.6 down to 0.1, so 0.5 gives 0.6 - 0.5 * 0.5 =
    // 0.35. Levels outside 0 to 1 give the cooldown of the nearer end.
    float level, cooldown;
  } cases[] = {{0.f, 0.6f}, {0.5f, 0.35f}, {1.f, 0.1f}, {1.5f, 0.1f}, {-1.f, 0.6f}};
  for (auto k : cases) {
    gun->SetFireRatePercentage(k.level);
    EXPECT_FLOAT_EQ(gun->CurrentFireRatePercentage, k.level) << "stored unclamped";
    EXPECT_NEAR(gun->GetCurrentFireRateCooldown(), k.cooldown, 1e-6f) << k.level;
  }
  // The fast end lies below the shortest cooldown the gun accepts, so the result is the floor of
  // 0.005 and not 0.001.
  gun->minMaxFireRateCooldownRange = Vector2(0.6f, 0.001f);
  gun->SetFireRatePercentage(1.f);
  EXPECT_FLOAT_EQ(gun->GetCurrentFireRateCooldown(), 0.005f);

  gun->SetFireRatePercentage(0.9f);
  // Unlike SetFireRatePercentage, collecting clamps the stored value: 0.9 + 0.3 ends at 1, and
  // taking 2 away from that ends at 0.
  gun->FireRateCollect(0.3f);
  EXPECT_FLOAT_EQ(gun->CurrentFireRatePercentage, 1.f);
  gun->FireRateCollect(-2.f);
  EXPECT_FLOAT_EQ(gun->CurrentFireRatePercentage, 0.f);
}

// At the top fire rate (0.1 s) the whole cycle is a draw: at 60 frames a second seven frames of
// drawing (six fall a rounding short of the cooldown) plus one frame for each of the four phase
// changes, so a shot every eleven frames.
TEST_F(ShotCycle, AHeldFingerShootsAtTheFireRateWalkingTheMagazine) {
  Start(1.f);
  // Sixty frames at eleven per shot hold five full cycles, 55 frames, and the sixth fan is already
  // being drawn. Hence five shots but six loads.
  const std::vector<int> loaded = Run(60);
  EXPECT_EQ(magazine->shotCount, 5);
  EXPECT_EQ(loaded, (std::vector<int>{0, 1, 2, 0, 1, 2})) << "one fan per shot, in magazine order";

  // The slowest rate shoots less often in the same time.
  const int fast = magazine->shotCount;
  gun->SetFireRatePercentage(0.f);
  // At a cooldown of 0.6 seconds the same second of ticks has room for at least one shot but not
  // for five more.
  Run(60);
  EXPECT_LT(magazine->shotCount - fast, fast);
  EXPECT_GT(magazine->shotCount - fast, 0);
}

TEST_F(ShotCycle, ShotArrowsLeaveAtSpeedAndTheHolderReturnsToRest) {
  // The slowest rate has a separate return phase, which the checks below need. At the top rate
  // that share of the cycle is 0.
  Start(0.f);
  while (magazine->shotCount == 0) engine.Tick();
  std::vector<BulletInGame*> flying;
  // The search also finds arrows that are not in flight, such as pooled ones, so didShoot picks
  // out those that were loosed.
  for (BulletInGame* arrow : Object::FindObjectsOfType<BulletInGame>())
    if (arrow->didShoot) flying.push_back(arrow);
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_NEAR(flying.front()->rb->velocity().magnitude(), 30.f, 1e-3f);
  EXPECT_EQ(gun->shootState, Phase::WaitAfterShoot);
  // Must be checked before the next tick, because the holder travels back to rest during
  // WaitAfterShoot.
  EXPECT_NEAR(Vector3::Distance(sack->transform()->position(), string->position()), 0.f, 1e-4f)
      << "it loosed from the string";
  while (gun->shootState == Phase::WaitAfterShoot) engine.Tick();
  engine.Tick();  // the step after the return loads the next fan
  EXPECT_NEAR(Vector3::Distance(sack->transform()->position(), rest->position()), 0.f, 1e-4f);
  EXPECT_EQ(sack->spawnedBullets.size(), 1u) << "the next fan is on the holder";
}

// The loose kicks the bow back with the bump of its phase: the run's or the shooting phase's.
TEST_F(ShotCycle, TheLooseKicksTheBowBackWithThePhasesBump) {
  struct {
    GameStatesController::State state;
    bool runBumps;
  } cases[] = {{GameStatesController::State::Runner, true}, {GameStatesController::State::FPS, false}};
  for (auto c : cases) {
    SetState(c.state);
    // Each row gets new parts at local zero and the gun is pointed at them, so movement left over
    // from the previous row cannot affect the measurement.
    auto makeBump = [this](const char* name) {
      GameObject* part = GameObject::Create(name, gun->transform());
      auto* bump = part->AddComponent<ZMoveBump>();
      bump->lastLocalZ = -0.2f;
      bump->moveFirstDur = 0.1f;
      return bump;
    };
    ZMoveBump* run = makeBump("run kick");
    ZMoveBump* fps = makeBump("fps kick");
    gun->shootZMoveBump = Ref<ZMoveBump>(run);
    gun->shootZMoveBumpFPS = Ref<ZMoveBump>(fps);
    engine.Tick();
    // Called directly, without a press or a draw, so the kick is the only movement under test.
    gun->Shoot();
    engine.Simulate(0.05);  // half way out
    // The bound is -0.01 for the part that should kick and a harmless 1 for the other. Half way
    // through 0.1 seconds towards -0.2 the kicked part is well past -0.01. The last check is the
    // one that pins the idle part to 0.
    EXPECT_LT(run->transform()->localPosition().z, c.runBumps ? -0.01f : 1.f) << static_cast<int>(c.state);
    EXPECT_LT(fps->transform()->localPosition().z, c.runBumps ? 1.f : -0.01f) << static_cast<int>(c.state);
    EXPECT_NEAR((c.runBumps ? fps : run)->transform()->localPosition().z, 0.f, 1e-6f) << "the other phase's stays";
  }
}

TEST_F(ShotCycle, ALiftedFingerFreezesTheDrawUntilPressedAgain) {
  Start(0.f);
  while (!(gun->shootState == Phase::SackStringToStretch && gun->currentStretchAmount > 0.3f)) engine.Tick();
  gun->StopPressing();
  engine.Tick();  // the step that was under way still counts its frame
  const float lerp = gun->globalLerp;
  const float stretch = gun->currentStretchAmount;
  // Over three times the slowest cooldown of 0.6 seconds, so a draw that was still running would
  // have loosed by now.
  engine.Simulate(2.0);
  EXPECT_EQ(magazine->shotCount, 0);
  EXPECT_FLOAT_EQ(gun->globalLerp, lerp);
  EXPECT_FLOAT_EQ(gun->currentStretchAmount, stretch);
  EXPECT_EQ(sack->spawnedBullets.size(), 1u) << "the fan stays on the string";

  gun->StartPressing();
  // Long enough for the rest of the interrupted draw but too short for another whole cycle, hence
  // exactly one shot.
  engine.Simulate(0.6);
  EXPECT_EQ(magazine->shotCount, 1);
}

TEST_F(ShotCycle, APendingMultipleShotOrABowThatMayNotShootHoldsTheLoose) {
  Start(0.f);
  gun->multipleExist = true;
  engine.Simulate(2.0);
  EXPECT_EQ(gun->shootState, Phase::WaitToShoot);
  EXPECT_EQ(magazine->shotCount, 0);
  gun->multipleExist = false;
  // Set without a tick after the first hold is lifted, so there is no moment in which the bow is
  // free to loose. This shows that each flag holds the shot by itself.
  gun->canShoot = false;
  engine.Simulate(1.0);
  EXPECT_EQ(magazine->shotCount, 0);
  gun->canShoot = true;
  // The bow has stayed fully drawn, so a short wait is enough. A cycle begun anew would need the
  // full 0.6 seconds.
  engine.Simulate(0.2);
  EXPECT_EQ(magazine->shotCount, 1);
}

TEST_F(ShotCycle, AMultipleBossShotLoosesOnlyWhenTheFingerComesUp) {
  SetState(GameStatesController::State::FPS);
  shooter->multipleBossActive = true;
  Start(1.f);
  engine.Simulate(3.0);
  EXPECT_EQ(gun->shootState, Phase::WaitToShoot) << "held fully drawn";
  EXPECT_EQ(magazine->shotCount, 0);
  gun->StopPressing();
  // No tick lies in between, so the shot has to happen inside StopPressing itself.
  EXPECT_EQ(magazine->shotCount, 1);
  EXPECT_TRUE(gun->multipleExist);
  engine.Simulate(5.5);
  EXPECT_FALSE(gun->multipleExist) << "cleared when none stuck within the delay";
}

TEST_F(ShotCycle, AnEquipMovesTheBowAndAllowsShootingShortlyAfter) {
  gun->localPosInGame = Vector3(0, 1, 2);
  gun->localRotInGame = Quaternion::Euler(0, 30, 0);
  gun->localScaleInGame = Vector3(2, 2, 2);
  shooter->minMaxFireRateCooldownRangeGlobal = Vector2(0.8f, 0.2f);
  auto* shadow = GameObject::Create("shadow", gun->transform());
  gun->shadowObj = Ref<GameObject>(shadow);
  // Deliberately different from 0.5, so the check below proves that equipping overwrites the rate.
  gun->SetFireRatePercentage(0.9f);

  // The vector is an offset on top of localPosInGame: (0, 1, 2) + (1, 0, 0) gives the (1, 1, 2)
  // expected once the move is over.
  gun->GunEquipped(false, Vector3(1, 0, 0), 0.f);
  EXPECT_FALSE(gun->canShoot);
  EXPECT_TRUE(gun->isEquipped);
  EXPECT_FLOAT_EQ(gun->CurrentFireRatePercentage, 0.5f) << "the run's starting fire rate";
  EXPECT_EQ(gun->minMaxFireRateCooldownRange, Vector2(0.8f, 0.2f)) << "the shared range";
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_EQ(sack->spawnedBullets.size(), 1u) << "a fresh fan";
  // Still barred after 0.15 seconds and allowed after 0.25, so the delay ends between the two. It
  // ends before the move is checked, which is given 0.65 seconds in total.
  engine.Simulate(0.15);
  EXPECT_FALSE(gun->canShoot);
  engine.Simulate(0.1);
  EXPECT_TRUE(gun->canShoot);
  EXPECT_FALSE(gun->IsPressing) << "no finger is down";
  engine.Simulate(0.4);
  EXPECT_EQ(gun->transform()->localPosition(), Vector3(1, 1, 2));
  EXPECT_EQ(gun->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(Quaternion::Angle(gun->transform()->localRotation(), gun->localRotInGame), 0.f, 0.01f);

  gun->GunPreEquiped(true, Vector3::zero(), 0.f);
  EXPECT_FALSE(shadow->activeSelf()) << "hidden in the level-end pose";
}

}  // namespace
}  // namespace runner_testing
