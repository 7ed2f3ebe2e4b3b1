/*
 * Shoots pooled arrows at box colliders and follows them from the shot through hit, stick or miss
 * back into the pool. An arrow can reach a target by a line cast limited to enemyLayerMask or by
 * its own collider's contact, and some tests shut the first road with a mask of 0 to prove the
 * second. The target decides the ending: one that can only be hit spends the arrow, while one that
 * can also be stuck to may keep it for a time. Later tests reuse returned bodies, let the camera
 * follow a shot and fire whole rings, where state left from an earlier use would show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/camera/GenericFollower.h"
#include "core/feedback/TimeController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/time/Time.h"
#include "game/common/GameVariablesController.h"
#include "game/common/IHittable.h"
#include "game/common/IStickable.h"
#include "tests/game/runner/RunnerScene.h"
#include "tests/support/LogCapture.h"

namespace runner_testing {
namespace {

// ShootArrow turns this into the mask 1 << 8, so its line cast sees the targets but not the
// ground, which the tests put on layer 10.
constexpr int kTargetLayer = 8;

// A target that records what arrows tell it; which contracts it offers is chosen per test.
class Target : public Behaviour, public IHittable, public IStickable {
 public:
  struct HitRecord {
    std::shared_ptr<BulletInMagazine> bullet;
    Vector3 pos;
  };
  std::vector<HitRecord> hits;
  std::vector<BulletInGame*> stuck;
  StickType type = StickType::Parent;
  // Seconds an arrow stays in this target; a stick makes it the arrow's lifetime in place of the
  // flight lifetime.
  float stuckLifetime = 3.f;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, Vector3 pos, Vector3 normal) override {
    (void)normal;
    hits.push_back({std::move(hitBullet), pos});
    return false;
  }
  StickType GetStickType() override { return type; }
  void Stick(BulletInGame* arrow, Rigidbody* stuckRb, Vector3 stickPos, Vector3 stickNormal) override {
    (void)stuckRb, (void)stickPos, (void)stickNormal;
    stuck.push_back(arrow);
  }
  float GetBulletLifetime() override { return stuckLifetime; }
  bool ScaleDownOnDestroy() override { return false; }
};

// Not an IStickable, so an arrow that hits it has nothing to stick in and is spent.
class HitOnly : public Behaviour, public IHittable {
 public:
  int hits = 0;
  bool Hit(std::shared_ptr<BulletInMagazine>, Vector3, Vector3) override { return ++hits > 0; }
};

class ArrowContact : public RunnerScene {
 protected:
  // One shared object per test, so comparing pointers proves that the arrow hands on the very
  // entry it was given.
  std::shared_ptr<BulletInMagazine> entry = Entry(2, BulletTags::Fire);
  int sticks = 0;

  // A 1-unit box centred 5 ahead of the arrow's start; `trigger` makes it a trigger.
  template <class T>
  T* MakeTarget(bool trigger = false) {
    GameObject* go = GameObject::Create("target");
    go->SetLayer(kTargetLayer);
    go->transform()->SetPosition(Vector3(0, 0, 5));
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vector3(1, 1, 1));
    box->SetIsTrigger(trigger);
    return go->AddComponent<T>();
  }

  // The mask and the entry are in place before Shoot starts the flight. The pose is written again
  // after the spawn, so the shot begins at the origin whatever the pool did with the pose it was
  // given.
  BulletInGame* ShootArrow() {
    BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
    arrow->transform()->SetPosition(Vector3::zero());
    arrow->transform()->SetRotation(Quaternion::identity());
    arrow->enemyLayerMask = 1 << kTargetLayer;
    arrow->Init(entry, nullptr);
    arrow->Shoot(Vector3::forward(), false, [this] { ++sticks; });
    return arrow;
  }
};

TEST_F(ArrowContact, AHitWithoutStickReportsOnceAndSpendsTheArrow) {
  auto* target = MakeTarget<HitOnly>();
  BulletInGame* arrow = ShootArrow();
  // At about 30 units per second the arrow needs 0.15 s to reach the face at 4.5, which leaves
  // ample time for the return to the pool.
  engine.Simulate(0.5);
  EXPECT_EQ(target->hits, 1) << "line cast and contact together report one hit";
  EXPECT_TRUE(arrow->didDamage);
  EXPECT_FALSE(arrow->visual) << "the visual went back";
  EXPECT_TRUE(InPool(arrow)) << "the body went back to the pool";
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
}

TEST_F(ArrowContact, AStickParentsTheArrowForTheTargetsLifetime) {
  auto* target = MakeTarget<Target>();
  BulletInGame* arrow = ShootArrow();
  engine.Simulate(0.5);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits.front().bullet, entry) << "the arrow passes the entry it carries";
  EXPECT_NEAR(target->hits.front().pos.z, 4.5f, 0.05f) << "at the target's face";
  ASSERT_EQ(target->stuck.size(), 1u);
  EXPECT_EQ(target->stuck.front(), arrow);
  EXPECT_EQ(sticks, 1) << "the shot's stick callback ran once";
  EXPECT_TRUE(arrow->isStuck);
  EXPECT_FALSE(arrow->didDamage);
  EXPECT_EQ(arrow->transform()->parent(), target->transform());
  EXPECT_TRUE(arrow->rb->isKinematic()) << "stopped dead";
  EXPECT_EQ(arrow->rb->velocity(), Vector3::zero());
  EXPECT_FLOAT_EQ(arrow->lifetime, 3.f);
  for (const auto& c : arrow->cols) EXPECT_FALSE(c->enabled());

  engine.Simulate(2.3);  // about 2.65 s in the target
  EXPECT_EQ(arrow->arrowParent->localPosition(), arrow->arrowParentStuckLocalPos) << "the pivot slid in";
  EXPECT_FALSE(InPool(arrow)) << "it stays its lifetime from the stick, not from the shot";
  EXPECT_EQ(target->hits.size(), 1u);
  // Takes the time in the target from about 2.65 s to 3.25 s, past its lifetime of 3 s.
  engine.Simulate(0.6);
  EXPECT_TRUE(InPool(arrow));
  EXPECT_TRUE(arrow->didDamage);
}

TEST_F(ArrowContact, ADestroyStickSpendsTheArrowAtOnce) {
  auto* target = MakeTarget<Target>();
  // Stick is still called once, but the arrow does not stay: it is pooled within 0.4 s, long
  // before the target's 3 s would be over.
  target->type = IStickable::StickType::Destroy;
  BulletInGame* arrow = ShootArrow();
  engine.Simulate(0.4);
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->stuck.size(), 1u);
  EXPECT_TRUE(arrow->didDamage);
  EXPECT_TRUE(InPool(arrow));
}

TEST_F(ArrowContact, ATriggerTargetIsReachedThroughItsContact) {
  auto* target = MakeTarget<Target>(true);
  BulletInGame* arrow = ShootArrow();
  engine.Simulate(0.5);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->stuck.size(), 1u);
  EXPECT_TRUE(arrow->isStuck);
}

TEST_F(ArrowContact, ATargetFoundOnAParentCounts) {
  auto* target = MakeTarget<HitOnly>();
  // Move the collider to a child: the contract sits on its parent.
  GameObject* child = GameObject::Create("part", target->transform());
  child->SetLayer(kTargetLayer);
  child->AddComponent<BoxCollider>()->SetSize(Vector3(1, 1, 1));
  // Removed at once, so the arrow can meet only the child's box; the child has no contract of its
  // own, and the search has to climb to the parent.
  Object::DestroyImmediate(target->GetComponent<BoxCollider>());
  ShootArrow();
  engine.Simulate(0.5);
  EXPECT_EQ(target->hits, 1);
}

TEST_F(ArrowContact, TheBareGroundSpendsTheArrowAndAsksForTheGroundEffect) {
  constexpr int kGround = 10;
  GameObject* ground = GameObject::Create("ground");
  ground->SetLayer(kGround);
  ground->transform()->SetPosition(Vector3(0, 0, 5));
  // The ground carries no IHittable, so only the ground mask set below tells the arrow what it
  // met.
  ground->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 1));
  testing_support::LogCapture log;
  BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
  arrow->transform()->SetPosition(Vector3::zero());
  arrow->transform()->SetRotation(Quaternion::identity());
  arrow->enemyLayerMask = 1 << kTargetLayer;  // the line cast does not see the ground
  // The scene's ground mask, as the level sets it.
  GameObject::Create("vars")->AddComponent<GameVariablesController>()->groundLayer = 1 << kGround;
  arrow->Init(entry, nullptr);
  arrow->Shoot(Vector3::forward(), false, {});
  engine.Simulate(0.5);
  EXPECT_TRUE(arrow->didDamage);
  EXPECT_TRUE(InPool(arrow));
  EXPECT_TRUE(log.Contains("GroundHit")) << "the effect pool was asked (and, absent here, said so)";
}

TEST_F(ArrowContact, AnArrowThatMeetsNothingIsPooledAfterItsFlightLifetime) {
  BulletInGame* arrow = ShootArrow();
  // The two steps bracket the flight lifetime: still out at 4.9 s, pooled by 5.1 s.
  engine.Simulate(4.9);
  EXPECT_FALSE(InPool(arrow));
  EXPECT_TRUE(arrow->visual);
  engine.Simulate(0.2);
  EXPECT_TRUE(InPool(arrow));
  EXPECT_FALSE(arrow->visual);
}

TEST_F(ArrowContact, AContactOnAFaceAheadCountsWhereverTheTargetsOriginLies) {
  // A deep target whose origin lies 3 behind the arrow's start and whose face lies 6.5 ahead:
  // only the collision road can reach it (the line cast sees nothing).
  auto* target = MakeTarget<HitOnly>();
  target->transform()->SetPosition(Vector3(0, 0, -3));
  auto* box = target->GetComponent<BoxCollider>();
  box->SetSize(Vector3(1, 1, 2));
  // The box centre lies at -3 + 10.5 = 7.5; less half the depth of 2, the face is at 6.5.
  box->SetCenter(Vector3(0, 0, 10.5f));
  BulletInGame* arrow = ShootArrow();
  // ShootArrow has set the target's layer, so the mask is cleared here, before the first simulated
  // step of the flight.
  arrow->enemyLayerMask = 0;
  engine.Simulate(0.5);
  EXPECT_EQ(target->hits, 1);
  EXPECT_TRUE(arrow->didDamage);
}

enum class FirstUseEnd { StuckInATarget, HitTheBareGround };

class ReusedArrow : public ArrowContact, public ::testing::WithParamInterface<FirstUseEnd> {};

TEST_P(ReusedArrow, ComesBackWithItsCollidersAsMade) {
  // First use: a stick disables the arrow's colliders, a collision turns them to triggers.
  constexpr int kGround = 10;
  GameObject* first = GameObject::Create("first");
  first->transform()->SetPosition(Vector3(0, 0, 5));
  first->AddComponent<BoxCollider>()->SetSize(Vector3(4, 4, 1));
  if (GetParam() == FirstUseEnd::StuckInATarget) {
    first->SetLayer(kTargetLayer);
    // Short enough for the arrow to be back by 1.5 s: about 0.15 s of flight plus 0.5 s in the
    // target.
    first->AddComponent<Target>()->stuckLifetime = 0.5f;
  } else {
    first->SetLayer(kGround);
  }
  GameObject::Create("vars")->AddComponent<GameVariablesController>()->groundLayer = 1 << kGround;
  BulletInGame* arrow = ShootArrow();
  engine.Simulate(1.5);
  // The loop below depends on this: it draws bodies until this very one comes out, and would not
  // end if the arrow were not queued.
  ASSERT_TRUE(InPool(arrow));
  // It stands at 5 and would stop the second shot before the target at 8.
  Object::Destroy(first);

  BulletInGame* again = nullptr;
  while (again != arrow) again = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
  arrow->transform()->SetPosition(Vector3::zero());
  arrow->transform()->SetRotation(Quaternion::identity());
  arrow->Init(entry, nullptr);
  // The first use left the colliders disabled or turned to triggers, and the second shot relies on
  // them alone.
  for (const auto& c : arrow->cols) {
    EXPECT_TRUE(c->enabled());
    EXPECT_FALSE(c->isTrigger());
  }
  // Second use: a target only its own collider can meet (the line cast sees nothing).
  auto* target = MakeTarget<HitOnly>();
  target->transform()->SetPosition(Vector3(0, 0, 8));
  arrow->enemyLayerMask = 0;
  arrow->Shoot(Vector3::forward(), false, {});
  engine.Simulate(0.6);
  EXPECT_EQ(target->hits, 1);
  EXPECT_TRUE(arrow->didDamage);
}

INSTANTIATE_TEST_SUITE_P(FirstUse, ReusedArrow,
                         ::testing::Values(FirstUseEnd::StuckInATarget, FirstUseEnd::HitTheBareGround));

TEST_F(ArrowContact, ALateReturnOfAnEarlierUseLeavesTheReusedArrowAlone) {
  BulletInGame* arrow = ShootArrow();
  // CleanDestroy only schedules the return; the body then goes into the pool and out again before
  // that return is carried out.
  arrow->CleanDestroy();
  arrow->CleanDestroy();  // one return however often it is taken back
  // A target that recycles arrows itself pools it before the delayed return is due...
  pool->ReturnBullet(arrow);
  BulletInGame* again = nullptr;
  while (again != arrow) again = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
  // ...and the bow takes it again at once.
  arrow->Init(entry, nullptr);
  // Runs past the moment at which the first use's return falls due; carried out now, it would pool
  // an arrow already in its next use.
  engine.Simulate(0.1);
  EXPECT_FALSE(InPool(arrow)) << "the earlier use's return was dropped";
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
}

enum class FollowEnd { MeetsNothing, SpentOnATarget, StuckInATarget };

class FollowedArrow : public ArrowContact, public ::testing::WithParamInterface<FollowEnd> {};

TEST_P(FollowedArrow, GivesTheCameraAndTheTimeBackHoweverItEnds) {
  GameObject::Create("time")->AddComponent<TimeController>()->changeTimeDelay = 0.f;
  auto* follower = GameObject::Create("follower")->AddComponent<GenericFollower>();
  changer->bulletFollower = Ref<GenericFollower>(follower);
  // The follower takes over 0.2 s after the shot, so the check at 0.3 s finds it on the arrow.
  changer->bulletFollowerDelay = 0.2f;
  changer->timeSlowOnCam = TimeController::TimeChangeProperties(0.5f, 0.05f, AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f));
  // A box at 12 has its face at 11.5, and in 0.3 s the arrow covers about 9 at most, so it is
  // still flying when the follower is checked.
  if (GetParam() == FollowEnd::SpentOnATarget) MakeTarget<HitOnly>()->transform()->SetPosition(Vector3(0, 0, 12));
  if (GetParam() == FollowEnd::StuckInATarget) MakeTarget<Target>()->transform()->SetPosition(Vector3(0, 0, 12));

  BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
  arrow->transform()->SetPosition(Vector3::zero());
  arrow->transform()->SetRotation(Quaternion::identity());
  arrow->enemyLayerMask = 1 << kTargetLayer;
  arrow->Init(entry, nullptr);
  arrow->Shoot(Vector3::forward(), true, {});
  // Already set when Shoot returns, ahead of the follower's 0.2 s delay.
  EXPECT_TRUE(arrow->didBulletFollow);
  engine.Simulate(0.3);
  EXPECT_EQ(follower->GetFollowTarget(), arrow->transform()) << "the camera's follower took the arrow";
  EXPECT_LT(Time::timeScale(), 1.f);

  // Far longer than a flight of about 5 s or a 3 s stay in a target, so each ending has time to
  // finish even if part of it runs slowed.
  engine.Simulate(15.0);
  EXPECT_TRUE(InPool(arrow));
  EXPECT_TRUE(changer->didReturn) << "the follower was given back";
  EXPECT_NE(follower->GetFollowTarget(), arrow->transform());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Ends, FollowedArrow,
                         ::testing::Values(FollowEnd::MeetsNothing, FollowEnd::SpentOnATarget, FollowEnd::StuckInATarget));

// With bulletFollowerActive off, the same true passed to Shoot brings out rings of extra arrows
// instead of a camera follow.
class RingVolley : public ArrowContact {
 protected:
  void SetUp() override {
    // Has to run first, because it creates the changer configured below.
    ArrowContact::SetUp();
    changer->bulletFollowerActive = false;
    changer->ringCount = 2;
    changer->eachRingArrowCount = 4;
    changer->eachRingDistance = 1.5f;
    // Equal ends leave nothing to chance in these three ranges: no offset along the flight, no
    // delay and exactly 0.1 s to spread, so the final positions can be predicted.
    changer->zDistanceRange = Vector2(0.f, 0.f);
    changer->multipleBossArrowToPosDelayRange = Vector2(0.f, 0.f);
    changer->multipleBossArrowToPosDurationRange = Vector2(0.1f, 0.1f);
  }
  BulletInGame* ShootVolley() {
    BulletInGame* arrow = pool->SpawnBulletParrentFromPool(Vector3::zero(), Quaternion::identity());
    arrow->transform()->SetPosition(Vector3::zero());
    arrow->transform()->SetRotation(Quaternion::identity());
    arrow->enemyLayerMask = 1 << kTargetLayer;
    arrow->Init(entry, nullptr);
    arrow->Shoot(Vector3::forward(), true, [this] { ++sticks; });
    return arrow;
  }
  // Collects arrows that were shot and are not yet spent, without the shot itself. Call it
  // straight after ShootVolley, since a spent arrow drops out of the result.
  std::vector<BulletInGame*> Rings(BulletInGame* shot) const {
    std::vector<BulletInGame*> rings;
    for (BulletInGame* a : Object::FindObjectsOfType<BulletInGame>())
      if (a != shot && a->didShoot && !a->didDamage) rings.push_back(a);
    return rings;
  }
};

TEST_F(RingVolley, TwoRingsSpreadAroundTheShotAndFlyOnWithIt) {
  BulletInGame* shot = ShootVolley();
  std::vector<BulletInGame*> rings = Rings(shot);
  // Two rings of four arrows each.
  ASSERT_EQ(rings.size(), 8u);
  for (BulletInGame* r : rings) {
    EXPECT_EQ(r->transform()->parent(), shot->transform()) << "made riding on the shot";
    EXPECT_EQ(r->BulletTemplate(), entry);
    EXPECT_TRUE(r->visual) << "each with a visual of its own";
  }
  // Three times the 0.1 s spread, so each ring arrow has reached its place and left the shot.
  engine.Simulate(0.3);
  // Ring i lies 1.5 x i off the flight line; the last of a ring repeats its first direction
  // (turns of 360 / (n - 1) degrees): 0, 120, 240 and 360.
  std::vector<std::pair<float, float>> spots;
  for (BulletInGame* r : rings) {
    EXPECT_EQ(r->transform()->parent(), nullptr) << "it left the shot";
    const Vector3 d = r->transform()->position() - shot->transform()->position();
    EXPECT_NEAR(d.z, 0.f, 1.f) << "it flies on beside the shot";
    EXPECT_GT(r->rb->velocity().z, 29.f);
    // Rounded before sorting: two arrows share x = -0.75, and float noise in x would otherwise
    // decide their order instead of y.
    spots.emplace_back(std::round(d.x * 100.f) / 100.f, std::round(d.y * 100.f) / 100.f);
  }
  std::sort(spots.begin(), spots.end());
  // In ring 1, 120 degrees gives x = 1.5 * cos = -0.75 and y = 1.5 * sin = 1.3; ring 2 doubles
  // both to -1.5 and 2.6. The first and last arrow of a ring coincide, hence the pairs at 1.5 and
  // 3.
  const std::vector<std::pair<float, float>> expected = {{-1.5f, -2.6f}, {-1.5f, 2.6f}, {-0.75f, -1.3f}, {-0.75f, 1.3f},
                                                         {1.5f, 0.f},    {1.5f, 0.f},   {3.f, 0.f},     {3.f, 0.f}};
  ASSERT_EQ(spots.size(), expected.size());
  for (size_t i = 0; i < spots.size(); ++i) {
    EXPECT_NEAR(spots[i].first, expected[i].first, 0.02f) << i;
    EXPECT_NEAR(spots[i].second, expected[i].second, 0.02f) << i;
  }

  // Nine bodies flew from a pool of eight: all come back, and the next volley makes no more.
  engine.Simulate(5.5);
  for (BulletInGame* r : Object::FindObjectsOfType<BulletInGame>()) EXPECT_FALSE(r->didShoot && !r->didDamage);
  // The shot and its eight ring arrows; the body made beyond the original eight stays in the queue
  // for the next volley.
  EXPECT_EQ(pool->bulletParrentQueue.size(), 9u);
  ShootVolley();
  engine.Simulate(5.5);
  EXPECT_EQ(pool->bulletParrentQueue.size(), 9u);
  // Passing true counts inactive bodies as well, which the pooled arrows are by now.
  EXPECT_EQ(Object::FindObjectsOfType<BulletInGame>(true).size(), 9u) << "ring arrows are the pool's own bodies";
}

TEST_F(RingVolley, RingsLeaveAShotThatIsSpentBeforeThemAndHitOnTheirOwn) {
  // Replaces the fixed 0 from SetUp, so the ring arrows also spread up to 1 ahead of or behind the
  // shot.
  changer->zDistanceRange = Vector2(-1.f, 1.f);
  auto* wall = MakeTarget<HitOnly>(true);  // a trigger: the shot is spent without a knock
  wall->transform()->SetPosition(Vector3(0, 0, 1.2f));  // the shot meets it at once
  // Puts the face at 1.2 - 0.1 = 1.1, reached after about 0.04 s, while the rings are still in
  // their 0.1 s spread.
  wall->GetComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 0.2f));
  auto* far = MakeTarget<Target>();  // a wide board further on for the rings
  far->transform()->SetPosition(Vector3(0, 0, 12));
  // Reaches 4 to each side of the flight line, so the outer ring at radius 3 still hits it.
  far->GetComponent<BoxCollider>()->SetSize(Vector3(8, 8, 1));
  BulletInGame* shot = ShootVolley();
  std::vector<BulletInGame*> rings = Rings(shot);
  ASSERT_EQ(rings.size(), 8u);
  engine.Simulate(0.08);  // the shot hit the wall and went back to the pool
  ASSERT_TRUE(shot->didDamage);
  engine.Simulate(0.1);
  ASSERT_TRUE(InPool(shot));
  // activeInHierarchy is false under an inactive parent, so a ring arrow left on the pooled shot
  // would fail here even with its own flag still set.
  for (BulletInGame* r : rings) {
    EXPECT_TRUE(r->gameObject()->activeInHierarchy()) << "a ring was pooled with its shot";
    EXPECT_NE(r->transform()->parent(), shot->transform());
  }
  engine.Simulate(0.6);
  EXPECT_EQ(far->stuck.size(), 8u) << "every ring arrow reached the board";
  // Eight and not nine, because the shot itself ended on a wall that cannot be stuck to.
  EXPECT_EQ(sticks, 8) << "the shot's stick callback runs for its rings";
}

}  // namespace
}  // namespace runner_testing
