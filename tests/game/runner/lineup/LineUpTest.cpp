/*
 * Sets up a runner scene with real bow templates, then drives the line-up with scripted finger
 * input and simulated time to check its layout, tier limits, drawing and arrow pooling. The
 * fixture fills the merge list, gun parent and magazine before the first tick; the tests then call
 * MultipleGuns and let the engine run before they read the bows. ExpectPoolSound compares the
 * pool's free queue with the arrow bodies in the scene, so an arrow lost or returned twice in a
 * rebuild shows up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "core/ui/InputController.h"
#include "engine/input/InputScript.h"
#include "engine/render/Screen.h"
#include "game/merge/MergeGunController.h"
#include "game/runner/BowSack.h"
#include "game/runner/PlayerGun.h"
#include "game/runner/RunnerTemplates.h"
#include "tests/game/runner/RunnerScene.h"

namespace runner_testing {
namespace {

using Phase = PlayerGun::BowShootState;

// The line-up of real bow templates, fed by the finger through the shooter.
class LineUp : public RunnerScene {
 protected:
  MergeGunController* merge = nullptr;
  Transform* anchor = nullptr;

  void SetUp() override {
    RegisterRunnerTemplates();
    RunnerScene::SetUp();
    GameObject::Create("input")->AddComponent<InputController>();
    merge = GameObject::Create("merge")->AddComponent<MergeGunController>();
    // The position in this list is the tier, which is what currentIndexx and lastGunIndex are
    // compared with below.
    for (int i = 0; i < RunnerTemplates::kBowTiers; ++i) merge->mergeGuns.push_back({RunnerTemplates::BowName(i), 10 * i, {}, {}});
    anchor = GameObject::Create("gunParent")->transform();
    changer->gunParent = Ref<Transform>(anchor);
    // One entry for each of tiers 0 to 2, so the bows have something to draw.
    for (int tier : {0, 1, 2}) magazine->AddNewBullet(Entry(tier));
    Screen::SetResolution(1000, 600);
    engine.Tick();
  }

  // Skips references whose bow is gone, so the size counts living bows and not slots. The pointers
  // go stale once MultipleGuns replaces the line-up, so call this again after a rebuild.
  std::vector<PlayerGun*> Bows() const {
    std::vector<PlayerGun*> out;
    for (const auto& g : changer->guns)
      if (g) out.push_back(g.get());
    return out;
  }
  // Every flying-arrow body of the scene (pooled or not).
  static std::vector<BulletInGame*> Bodies() { return Object::FindObjectsOfType<BulletInGame>(true); }
  // No body free twice, and every body either free or in use somewhere.
  void ExpectPoolSound() const {
    std::set<BulletInGame*> free;
    for (const auto& b : pool->bulletParrentQueue) {
      // A dead reference would put a null in the set. ASSERT_TRUE returns from this helper alone;
      // the calling test carries on.
      ASSERT_TRUE(b) << "a pooled body was destroyed";
      EXPECT_TRUE(free.insert(b.get()).second) << "a body is free twice";
    }
    // Being active is the sign of use: an inactive body that is missing from the free queue is
    // lost to the pool.
    for (BulletInGame* b : Bodies())
      if (!free.count(b)) EXPECT_TRUE(b->gameObject()->activeSelf()) << "a body is neither free nor in use";
  }
};

TEST_F(LineUp, MultipleGunsLaysAVBehindTheLeadBow) {
  changer->MultipleGuns(5, 1, GunChanger::SpawnType::None);
  engine.Simulate(0.6);
  EXPECT_FALSE(changer->AllGunsReady) << "the bows are still popping in";
  engine.Simulate(0.5);
  const std::vector<PlayerGun*> bows = Bows();
  ASSERT_EQ(bows.size(), 5u);
  // Bow 0 leads and the others go out in pairs, left first, each row 0.8 further sideways and 0.5
  // further back. Bow 3 is in the second row: x = -2 * 0.8 = -1.6 and z = -2 * 0.5 = -1.
  const Vector3 expected[] = {{0, 0, 0}, {-0.8f, 0, -0.5f}, {0.8f, 0, -0.5f}, {-1.6f, 0, -1.f}, {1.6f, 0, -1.f}};
  for (size_t i = 0; i < bows.size(); ++i)
    EXPECT_NEAR(Vector3::Distance(bows[i]->transform()->localPosition(), expected[i]), 0.f, 1e-3f) << "bow " << i;
  EXPECT_TRUE(changer->AllGunsReady);
  EXPECT_EQ(changer->lastGunIndex, 1);

  struct {
    int count, index, bows, tier;
  } cases[] = {
      {0, 2, 1, 2},   // an empty line-up could never shoot again: one bow
      {-3, 2, 1, 2},
      {2, 99, 2, 0},  // an unknown tier: the run's tier (0)
  };
  // The line-up is not reset between cases. The case before index 99 leaves lastGunIndex at 2, so
  // the expected 0 shows that the fallback is not the last tier built.
  for (auto c : cases) {
    changer->MultipleGuns(c.count, c.index, GunChanger::SpawnType::None);
    engine.Simulate(0.6);
    EXPECT_EQ(Bows().size(), static_cast<size_t>(c.bows)) << c.count;
    EXPECT_EQ(changer->lastGunIndex, c.tier) << c.count;
  }
}

TEST_F(LineUp, TierChangesStayWithinTheRunsTiers) {
  changer->MultipleGuns(1, 0, GunChanger::SpawnType::None);
  struct {
    int to, tier;
  } cases[] = {{2, 2}, {10, RunnerTemplates::kBowTiers - 2}, {-4, 0}};
  // The top of the range is kBowTiers - 2, so 10 lands there and -4 lands on 0. The merge
  // controller and the changer must agree on the tier after each call.
  for (auto c : cases) {
    changer->SetGunIndex(c.to, false);
    EXPECT_EQ(merge->currentIndexx, c.tier) << c.to;
    EXPECT_EQ(changer->lastGunIndex, c.tier) << c.to;
  }
  // Max and Min put the tier on a bound first, so the step that follows would leave the range if
  // it were not held.
  changer->Max();
  changer->Increment(true);
  EXPECT_EQ(merge->currentIndexx, RunnerTemplates::kBowTiers - 2) << "Increment never reaches the last tier";
  changer->Min();
  changer->Decrement(true);
  EXPECT_EQ(merge->currentIndexx, 0);
}

TEST_F(LineUp, TheFingerDrawsEveryBowAndLiftingItHoldsTheDraw) {
  changer->MultipleGuns(3, 0, GunChanger::SpawnType::None);
  engine.Simulate(0.6);
  for (PlayerGun* g : Bows()) g->SetFireRatePercentage(0.f);
  InputScript::PressFinger(Vector2(500.f, 300.f));
  engine.Simulate(0.3);
  for (PlayerGun* g : Bows()) {
    EXPECT_TRUE(g->IsPressing);
    EXPECT_TRUE(g->shootState == Phase::SackStringToStretch || g->shootState == Phase::WaitToShoot) << "drawing";
  }
  InputScript::ReleaseFinger();
  // The release gets two ticks to reach the bows before globalLerp is sampled; a draw still
  // advancing would not match the value read a second later.
  engine.Tick();
  engine.Tick();
  std::vector<float> draw;
  for (PlayerGun* g : Bows()) draw.push_back(g->globalLerp);
  const int shots = magazine->shotCount;
  engine.Simulate(1.0);
  for (size_t i = 0; i < Bows().size(); ++i) {
    EXPECT_FALSE(Bows()[i]->IsPressing);
    EXPECT_FLOAT_EQ(Bows()[i]->globalLerp, draw[i]) << "a lifted finger freezes the draw";
  }
  EXPECT_EQ(magazine->shotCount, shots);
  InputScript::PressFinger(Vector2(500.f, 300.f));
  engine.Simulate(1.0);
  // The three bows share one shot count, so three more shots is one for each bow on average.
  EXPECT_GE(magazine->shotCount, shots + 3) << "every bow looses once pressed again";
  InputScript::ReleaseFinger();
  engine.Tick();

  // Outside the run and the shooting phase the finger stops every bow.
  SetState(GameStates::State::Merge);
  // The finger is down here, so it is the game state that keeps IsPressing false.
  InputScript::PressFinger(Vector2(500.f, 300.f));
  engine.Tick();
  for (PlayerGun* g : Bows()) EXPECT_FALSE(g->IsPressing);
}

TEST_F(LineUp, RebuildsMidCycleLoseAndDoubleReturnNoArrow) {
  changer->MultipleGuns(2, 0, GunChanger::SpawnType::None);
  InputScript::PressFinger(Vector2(500.f, 300.f));
  multiple->SetArrowCount(3);
  // Grow, shrink, change tier and arrow count while the fans are on the strings and in the air.
  const struct {
    // The line-up starts at two bows, tier 0 and three arrows. The first step changes the count
    // alone; the second shrinks it to one bow and changes tier and arrows too.
    int count, tier, arrows;
  } steps[] = {{4, 0, 3}, {1, 1, 5}, {3, 2, 1}, {2, 0, 4}, {5, 1, 2}, {1, 0, 1}};
  for (auto s : steps) {
    engine.Simulate(0.37);
    changer->MultipleGuns(s.count, s.tier, GunChanger::SpawnType::None);
    multiple->SetArrowCount(s.arrows);
    // Checked with no tick after the rebuild, so the arrows of the replaced bows must be accounted
    // for at once.
    ExpectPoolSound();
  }
  // Counts pooled and active bodies together, so arrows coming back leave it unchanged.
  const size_t bodies = Bodies().size();
  InputScript::ReleaseFinger();
  engine.Simulate(7.0);  // every arrow in the air runs out of lifetime and comes back
  ExpectPoolSound();
  EXPECT_EQ(Bodies().size(), bodies) << "no body was destroyed with an old bow";
  size_t inUse = 0;
  for (BulletInGame* b : Bodies())
    if (b->gameObject()->activeSelf()) ++inUse;
  // Arrows on the strings are active but not free, so after the flights end they should be the
  // whole of what is in use.
  size_t loaded = 0;
  for (PlayerGun* g : Bows()) loaded += g->sack->spawnedBullets.size();
  EXPECT_EQ(inUse, loaded) << "only the fans on the strings are out of the pool";
}

TEST_F(LineUp, NoArrowIsInTwoFans) {
  changer->MultipleGuns(3, 0, GunChanger::SpawnType::None);
  InputScript::PressFinger(Vector2(500.f, 300.f));
  for (int round = 0; round < 40; ++round) {
    engine.Simulate(0.1);
    // The changes run on different periods so that they overlap in varying ways. Rounds 0, 7, 14,
    // 21, 28 and 35 set 1, 3, 5, 2, 4 and 1 arrows; the fire rate moves by -0.3 on even multiples
    // of 9 and by 0.4 on odd ones.
    if (round % 7 == 0) multiple->SetArrowCount(1 + round % 5);
    if (round % 9 == 0)
      for (PlayerGun* g : Bows()) g->FireRateCollect(round % 2 ? 0.4f : -0.3f);
    if (round == 20)
      for (PlayerGun* g : Bows()) g->StartPressingRoutine();  // the shooting phase's fresh fan
    // One set spans all the bows of a round, so it catches an arrow listed twice in one fan as
    // well as one shared by two.
    std::set<BulletInGame*> seen;
    for (PlayerGun* g : Bows())
      for (const auto& b : g->sack->spawnedBullets) {
        ASSERT_TRUE(b);
        EXPECT_TRUE(seen.insert(b.get()).second) << "an arrow in two fans";
        EXPECT_FALSE(b->didShoot) << "a shot arrow still listed in a fan";
      }
  }
  ExpectPoolSound();
}

}  // namespace
}  // namespace runner_testing
