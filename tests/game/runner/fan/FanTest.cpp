/*
 * Loads fans of arrows onto a BowSack and checks their number, headings, shared entry and release.
 * The arrow count and spread angles come from the multiple-arrow controller, the phase scales the
 * spread, and the sack's stretch moves it from the start angle to the end angle. Load sets the
 * count, assigns an entry and then spawns, after which Headings turns the arrows' directions into
 * degrees that can be compared. Expected angles are measured against the world's axes and not the
 * bow's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/runner/BowSack.h"
#include "game/runner/PlayerGun.h"
#include "tests/game/runner/RunnerScene.h"
#include "tests/support/LogCapture.h"

namespace runner_testing {
namespace {

using State = GameStatesController::State;

class Fan : public RunnerScene {
 protected:
  BowSack* sack = nullptr;
  PlayerGun* gun = nullptr;

  void SetUp() override {
    RunnerScene::SetUp();
    GameObject* bow = GameObject::Create("bow");
    gun = bow->AddComponent<PlayerGun>();
    GameObject* holder = GameObject::Create("holder", bow->transform());
    sack = holder->AddComponent<BowSack>();
    sack->arrowParent = Ref<Transform>(GameObject::Create("pivot", holder->transform())->transform());
    gun->sack = Ref<BowSack>(sack);
    changer->guns.emplace_back(gun);
  }

  // Writes the count field directly instead of calling SetArrowCount, which would also re-count
  // bows that are already loaded. The entry has to be assigned before SpawnStart, which builds the
  // arrows from it.
  void Load(int count) {
    multiple->currentArrowCount = count;
    sack->AssignBulletInMagazine(Entry(1));
    sack->SpawnStart();
  }

  // Each loaded arrow's heading about world up, degrees (positive to the right).
  std::vector<float> Headings() const {
    std::vector<float> out;
    for (const auto& b : sack->spawnedBullets) {
      const Vector3 f = b->transform()->forward();
      // With x first and z second, world forward is 0 and world right is 90. A forward of (0.5, 0,
      // 0.866) gives 30.
      out.push_back(std::atan2(f.x, f.z) * Mathf::Rad2Deg);
    }
    return out;
  }

  static void ExpectAngles(const std::vector<float>& got, const std::vector<float>& want, const char* what) {
    // A size mismatch leaves only this helper, not the calling test, but it keeps the loop from
    // reading past the end of want.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << what << " arrow " << i;
  }
};

TEST_F(Fan, SpreadByArrowCountNarrowsInTheShootingPhase) {
  // A straight curve makes the angles easy to work out. The spread widens from 6 arrows to 12, so
  // 9 is half way: 30 + 0.5 * 10 = 35 at the start and 25 at the end. A count of 40 stays at the
  // values for 12, and fewer than two arrows have no spread.
  multiple->angleLerpCurve = AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  struct {
    int n;
    float start, end;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {2, 30, 20}, {3, 30, 20}, {5, 30, 20}, {6, 30, 20}, {9, 35, 25}, {12, 40, 30}, {40, 40, 30}};
  for (auto c : cases) {
    SetState(State::Runner);
    EXPECT_FLOAT_EQ(multiple->GetStartTotalAngle(c.n), c.start) << c.n;
    EXPECT_FLOAT_EQ(multiple->GetEndTotalAngle(c.n), c.end) << c.n;
    SetState(State::FPS);
    // The shooting phase keeps three tenths of the run's spread, so 30 degrees become 9.
    EXPECT_FLOAT_EQ(multiple->GetStartTotalAngle(c.n), c.start * 0.3f) << c.n;
    EXPECT_FLOAT_EQ(multiple->GetEndTotalAngle(c.n), c.end * 0.3f) << c.n;
  }
  multiple->reachMaxAngleLerpCount = 6;  // no span to widen over: the widest spread, not a NaN
  SetState(State::Runner);
  EXPECT_FLOAT_EQ(multiple->GetStartTotalAngle(6), 40.f);
}

TEST_F(Fan, FourArrowsOpenAndCloseWithTheDraw) {
  Load(4);
  ASSERT_EQ(sack->spawnedBullets.size(), 4u);
  // Four arrows leave three gaps. The start spread of 30 gives gaps of 10 from -15 to 15, and the
  // end spread of 20 at full draw gives gaps of 20 / 3.
  ExpectAngles(Headings(), {-15.f, -5.f, 5.f, 15.f}, "no draw");
  sack->SetStretchPercentage(1.f);
  ExpectAngles(Headings(), {-10.f, -10.f / 3.f, 10.f / 3.f, 10.f}, "full draw");
  sack->SetStretchPercentage(7.f);  // clamped
  ExpectAngles(Headings(), {-10.f, -10.f / 3.f, 10.f / 3.f, 10.f}, "over-draw");

  sack->DestroyAllBullets();
  SetState(State::FPS);
  // Headings are read on world axes, so the holder has to face world forward for the fan to be
  // centred on 0. The spread is then 30 * 0.3 = 9, with gaps of 3.
  sack->transform()->SetRotation(Quaternion::identity());
  sack->stretchPercentage = 0.f;  // the draw is not reset by a load; the bow resets it on the string
  Load(4);
  ExpectAngles(Headings(), {-4.5f, -1.5f, 1.5f, 4.5f}, "shooting phase, no draw");
}

TEST_F(Fan, InTheRunTheFanPointsAlongWorldForwardWhateverTheBowsTurn) {
  sack->transform()->SetRotation(Quaternion::Euler(0.f, 70.f, 0.f));
  Load(1);
  ExpectAngles(Headings(), {0.f}, "one arrow straight ahead");
}

TEST_F(Fan, ArrowsSitOnThePivotAndCarryTheFansOwnCopyOfTheEntry) {
  // Set before the load, since the copy takes its flame from the shoot mode. The entry itself
  // carries only the Electric tag.
  shooter->CurrentShootMode = PlayerShooter::ShootMode::FireBullets;
  auto entry = Entry(2, BulletTags::Electric);
  multiple->currentArrowCount = 2;
  sack->AssignBulletInMagazine(entry);
  sack->SpawnStart();
  EXPECT_EQ(entry->tags, BulletTags::Electric) << "the magazine's entry is untouched";
  ASSERT_EQ(sack->spawnedBullets.size(), 2u);
  for (const auto& b : sack->spawnedBullets) {
    // Equal pointers: the arrows of a fan share one copy, so a change to it reaches all of them.
    EXPECT_EQ(b->BulletTemplate(), sack->templateBullet);
    EXPECT_TRUE(b->BulletTemplate()->GetIsFlame());
    EXPECT_TRUE(b->BulletTemplate()->GetIsLightning());
    EXPECT_EQ(b->transform()->parent(), sack->arrowParent.get());
    ASSERT_TRUE(b->visual);
    EXPECT_EQ(b->visual->transform()->parent(), b->arrowParent.get());
    // The arrow's own pivot child lies on the holder's pivot.
    EXPECT_NEAR(Vector3::Distance(b->arrowParent->position(), sack->arrowParent->position()), 0.f, 1e-4f);
  }
}

TEST_F(Fan, RecountingAddsAtTheEndAndRemovesFromTheEnd) {
  Load(3);
  // A copy of the list, because the sack drops arrows from its own when the count falls and the
  // test still has to look at the one removed.
  const std::vector<Ref<BulletInGame>> first = sack->spawnedBullets;
  multiple->SetArrowCount(5);  // through the line-up: every loaded bow re-counts at once
  ASSERT_EQ(sack->spawnedBullets.size(), 5u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(sack->spawnedBullets[i], first[i]);

  multiple->SetArrowCount(2);
  ASSERT_EQ(sack->spawnedBullets.size(), 2u);
  // The second arrow is still the original one, so lowering the count took arrows from the end and
  // did not rebuild the fan.
  EXPECT_EQ(sack->spawnedBullets[1], first[1]);
  BulletInGame* removed = first[2].get();
  EXPECT_FALSE(removed->didDamage) << "taken back, not spent";
  EXPECT_FALSE(removed->visual) << "its visual went back at once";
  engine.Simulate(0.1);
  EXPECT_TRUE(InPool(removed)) << "the body is pooled shortly after";

  multiple->SetArrowCount(0);
  EXPECT_EQ(multiple->GetArrowCount(), 0) << "stored as given";
  EXPECT_EQ(sack->spawnedBullets.size(), 1u) << "but a bow keeps one arrow";
}

TEST_F(Fan, AnEmptyMagazineLoadsNothingAndSaysSo) {
  // Has to exist before the load, or the message would be written before anything is listening.
  testing_support::LogCapture log;
  // The fixture adds no entries, so even index 0 is past the end. The request and the load after
  // it must both cope with that.
  sack->AssignBulletInMagazine(magazine->GetBullet(0));
  sack->SpawnStart();
  EXPECT_TRUE(sack->spawnedBullets.empty());
  EXPECT_TRUE(log.Contains("no entry to load"));
}

TEST_F(Fan, ShootingSendsEveryArrowAlongItsOwnHeading) {
  Load(3);
  // Shooting empties the sack's list, so the arrows are copied out first to be checked in flight.
  std::vector<Ref<BulletInGame>> fan = sack->spawnedBullets;
  sack->ShootAllBullets(false, {});
  EXPECT_TRUE(sack->spawnedBullets.empty());
  for (const auto& b : fan) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->didShoot);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->localScale(), Vector3::one()) << "the grow-in ends at the shot";
    EXPECT_NEAR(b->rb->velocity().magnitude(), 30.f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(b->rb->velocity(), b->transform()->forward()), 0.f, 0.01f);
  }
  // The sack was never drawn, yet the outer arrows part by the end spread of 20 degrees and not by
  // the start spread of 30. The shot therefore applies the full draw itself.
  EXPECT_NEAR(Vector3::Angle(fan.front()->rb->velocity(), fan.back()->rb->velocity()), 20.f, 0.01f)
      << "the fan leaves at full draw";
}

}  // namespace
}  // namespace runner_testing
