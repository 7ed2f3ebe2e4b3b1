/*
 * Checks the things on the track that are shot open: single blocks, stacks of them, fields of
 * hexes and the reward roll. The fixture sets up a small tier table and registers the track
 * templates, and tests either place a template or build an object by hand. Arrows are delivered by
 * calling Hit directly, so no physics is involved. Frames are stepped only where start code or a
 * movement has to run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "core/base/UtilityRoutines.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldText.h"
#include "game/merge/BulletLevelController.h"
#include "game/runner/BulletInMagazine.h"
#include "game/runner/PlayerCollectible.h"
#include "game/track/BoxStack.h"
#include "game/track/HexGroupCreator.h"
#include "game/track/PowerUpHex.h"
#include "game/track/PowerUpHitSide.h"
#include "game/track/PowerUpHitSideStackElement.h"
#include "game/track/RollRewardMaster.h"
#include "game/track/TrackTemplates.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// The track's own templates over a tier table whose arrows deal 1, 4 and 10 (float 10, 20, 30).
class ShootableBlocks : public ::testing::Test {
 protected:
  engine::Engine engine;

  void SetUp() override {
    GameObject::Create("routines")->AddComponent<UtilityRoutines>();
    auto* tiers = GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    // Whole and float damage differ in every tier, so the hit counts reveal which of the two a
    // target uses: blocks take the whole number, the roll the float.
    for (auto [level, dmgF, dmgI] : {std::tuple{0, 10.f, 1}, std::tuple{1, 20.f, 4}, std::tuple{2, 30.f, 10}}) {
      BulletLevelContainer row;
      row.level = level;
      row.damageFloat = dmgF;
      row.damageInt = dmgI;
      tiers->bulletLevelContainers.push_back(row);
    }
    TrackTemplates::RegisterTrackTemplates();
  }
  static std::shared_ptr<BulletInMagazine> Arrow(int tier) {
    return std::make_shared<BulletInMagazine>(tier, BulletTags::None);
  }
  GameObject* Place(const char* name, Vector3 at = Vector3()) {
    GameObject* o = engine::Templates::Instantiate(name, at, engine::Quaternion::identity(), nullptr);
    EXPECT_TRUE(o) << name;
    // Lets the start code of the placed object run before the test reads or hits it.
    engine.StepFrames(2);
    return o;
  }
};

struct BlockCase {
  const char* name;
  int health;
  bool ignoreBulletLevel;
  int tier;
  // The health divided by the damage, rounded up: 10 health against 4 damage goes 10, 6, 2, 0 and
  // takes 3 hits.
  int hitsToKill;
  bool showsNumber;
};

class BlockHits : public ShootableBlocks, public ::testing::WithParamInterface<BlockCase> {};

TEST_P(BlockHits, TheKillingHitAloneAnswersTrueAndADeadBlockChangesNothing) {
  const BlockCase c = GetParam();
  GameObject* box = GameObject::Create("box");
  // Inactive while it is being set up, so that its start sees the final health, label and flags.
  box->SetActive(false);
  auto* block = box->AddComponent<PowerUpHitSideStackElement>();
  block->health = c.health;
  auto* label = GameObject::Create("label", box->transform())->AddComponent<engine::WorldText>();
  block->healthTexts.emplace_back(label);
  int deaths = 0;
  block->onActivateOneTime = [&deaths](PowerUpHitSideStackElement*) { ++deaths; };
  block->ignoreBulletLevel = c.ignoreBulletLevel;
  box->SetActive(true);
  engine.StepFrames(1);
  EXPECT_EQ(label->gameObject()->activeSelf(), c.showsNumber);

  int trueAnswers = 0, hits = 0;
  // The limit of 50 turns a block that never dies into a failed count instead of an endless loop.
  while (!block->IsDead() && hits < 50) {
    trueAnswers += block->Hit(Arrow(c.tier), Vector3(), Vector3::back()) ? 1 : 0;
    ++hits;
    // The label is compared only while the block lives, because it is hidden by the killing hit.
    if (!block->IsDead() && c.showsNumber) EXPECT_EQ(label->text(), std::to_string(block->health));
  }
  EXPECT_EQ(hits, c.hitsToKill);
  EXPECT_EQ(trueAnswers, 1);
  EXPECT_EQ(block->health, 0) << "never below 0";
  EXPECT_FALSE(label->gameObject()->activeSelf());
  // The strongest arrow on a dead block must neither answer true nor run the death action again.
  EXPECT_FALSE(block->Hit(Arrow(2), Vector3(), Vector3::back()));
  EXPECT_EQ(block->health, 0);
  EXPECT_EQ(deaths, 1) << "the death action runs once";
}

// A tier 2 arrow deals 10, but with the tier ignored it takes 1, so 5 health lasts 5 hits. Against
// 7 health the same arrow would reach -3, so the health is held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockHits,
    ::testing::Values(BlockCase{"HealthOneShowsNoNumber", 1, false, 0, 1, false},
                      BlockCase{"IgnoringTiersTakesOneAnArrow", 5, true, 2, 5, true},
                      BlockCase{"IntegerDamageCounts", 10, false, 1, 3, true},
                      BlockCase{"OverkillInOneHit", 7, false, 2, 1, true}),
    [](const ::testing::TestParamInfo<BlockCase>& info) { return std::string(info.param.name); });

TEST_F(ShootableBlocks, TheBoxStackReportsOnceAfterItsLastBlockInAnyOrder) {
  GameObject* stackObj = Place("BoxStack");
  auto* stack = stackObj->GetComponent<BoxStack>();
  ASSERT_EQ(stack->elements.size(), 3u);
  // Kills the third and the first block and leaves the middle one, so the report cannot depend on
  // the order or on the last index.
  for (int order : {2, 0}) {
    PowerUpHitSideStackElement* e = stack->elements[static_cast<size_t>(order)].get();
    while (!e->IsDead()) e->Hit(Arrow(1), Vector3(), Vector3::back());
    stack->ElementDied(e);  // reported again: counts once
  }
  EXPECT_FALSE(stack->IsDestroyed());
  // Two deaths, each reported twice, must leave exactly one block alive.
  EXPECT_EQ(stack->aliveElements.size(), 1u);
  PowerUpHitSideStackElement* last = stack->elements[1].get();
  while (!last->IsDead()) last->Hit(Arrow(1), Vector3(), Vector3::back());
  EXPECT_TRUE(stack->IsDestroyed());
  EXPECT_TRUE(stack->aliveElements.empty());

  // A stack without blocks never reports.
  auto* empty = GameObject::Create("empty")->AddComponent<BoxStack>();
  // Gives the empty stack time to start; having nothing left alive must not pass for having been
  // destroyed.
  engine.StepFrames(2);
  EXPECT_FALSE(empty->IsDestroyed());
}

TEST_F(ShootableBlocks, AHexFieldLaysOutCentredRowsWithHealthRisingRowByRow) {
  struct Case {
    // Lower and upper limit of the number of rows. Both are equal here, so the number is fixed.
    IntPair zCounts;
    // Lowest and highest health, spread over the rows from front to back: {10, 30} over three rows
    // rises by 20 / 2 = 10 a row. A single row has no step to divide by and takes the highest
    // value.
    IntPair countInterval;
    std::vector<int> rowHealth;  // expected health of each row
  };
  for (const Case& c : {Case{{3, 3}, {5, 5}, {5, 5, 5}}, Case{{1, 1}, {5, 30}, {30}}, Case{{3, 3}, {10, 30}, {10, 20, 30}}}) {
    GameObject* fieldObj = GameObject::Create("field");
    // Inactive until the settings below are in place, because the field lays itself out when it
    // starts.
    fieldObj->SetActive(false);
    // Placed away from the origin, so hexes laid out in world space instead of around the field
    // would be noticed.
    fieldObj->transform()->SetPosition(Vector3(10, 0, 0));
    auto* field = fieldObj->AddComponent<HexGroupCreator>();
    field->hexTemplate = "Hex";
    field->xCount = 4;
    field->xStep = 1.f;
    field->zStep = 2.f;
    field->zCounts = c.zCounts;
    field->countInterval = c.countInterval;
    fieldObj->SetActive(true);
    engine.StepFrames(2);
    std::vector<PowerUpHex*> hexes = fieldObj->GetComponentsInChildren<PowerUpHex>();
    ASSERT_EQ(hexes.size(), 4u * c.rowHealth.size());
    std::set<float> lateral;
    for (PowerUpHex* hex : hexes) {
      const Vector3 local = hex->transform()->position() - Vector3(10, 0, 0);
      lateral.insert(local.x);
      // Rows lie 2 apart, so z of 0, 2 and 4 gives rows 0, 1 and 2. Rounding absorbs small float
      // errors.
      const int row = static_cast<int>(std::lround(local.z / 2.f));
      ASSERT_GE(row, 0);
      ASSERT_LT(row, static_cast<int>(c.rowHealth.size()));
      EXPECT_EQ(hex->health, c.rowHealth[static_cast<size_t>(row)]) << "row " << row;
    }
    // Four columns 1 apart are centred on the field, from -1.5 to 1.5. These values are exact in
    // float, so the set can be compared directly.
    EXPECT_EQ(lateral, (std::set<float>{-1.5f, -0.5f, 0.5f, 1.5f}));
    field->Init();  // laid out once
    EXPECT_EQ(fieldObj->GetComponentsInChildren<PowerUpHex>().size(), hexes.size());
    // Each case builds its own field, and this one is removed before the next begins.
    engine::Object::Destroy(fieldObj);
    engine.StepFrames(1);
  }
}

TEST_F(ShootableBlocks, AHexColourFollowsItsShareOfTheTopHealth) {
  auto* field = GameObject::Create("field")->AddComponent<HexGroupCreator>();
  field->countInterval = {5, 30};
  // Black to white, so the red channel equals the position on the spectrum.
  field->colorSpectrum.SetKeys({{engine::Color(0, 0, 0, 1), 0.f}, {engine::Color(1, 1, 1, 1), 1.f}}, {{1.f, 0.f}, {1.f, 1.f}});
  // The share is taken of the top value alone, 15 / 30 = 0.5. Measured from the lower limit it
  // would be 10 / 25 = 0.4 and fail.
  EXPECT_NEAR(field->GetColorFromCount(15).r, 0.5f, 0.01f) << "15 of 30 lies half way, not at an end";
  EXPECT_NEAR(field->GetColorFromCount(30).r, 1.f, 0.01f);
  // Counts beyond the top or below zero stay at the ends of the spectrum.
  EXPECT_NEAR(field->GetColorFromCount(60).r, 1.f, 0.01f);
  EXPECT_NEAR(field->GetColorFromCount(-4).r, 0.f, 0.01f);
}

TEST_F(ShootableBlocks, AHexOpensOnItsLastHitAndReleasesItsPickup) {
  GameObject* hexObj = Place("Hex");
  auto* hex = hexObj->GetComponent<PowerUpHex>();
  ASSERT_TRUE(hex);
  ASSERT_TRUE(hex->playerCollectible);
  hex->SetCustomHealth(5);
  // Run again so that the hex takes over the health just set.
  hex->Init();
  // Arrows of 4 against 5 health: the first leaves 1, the second opens the hex.
  EXPECT_FALSE(hex->Hit(Arrow(1), Vector3(), Vector3::back()));
  // The pickup must stay inactive while the shell is closed.
  EXPECT_FALSE(hex->playerCollectible->IsActive);
  EXPECT_TRUE(hex->Hit(Arrow(1), Vector3(), Vector3::back()));
  EXPECT_TRUE(hex->IsDead());
  EXPECT_TRUE(hex->playerCollectible->IsActive) << "the pickup falls out";
  for (const auto& shell : hex->closedObjs)
    if (shell) EXPECT_FALSE(shell->activeSelf());
  EXPECT_FALSE(hex->Hit(Arrow(1), Vector3(), Vector3::back()));
}

TEST_F(ShootableBlocks, TheRollUnrollsByDamageAndItsKillingHitOpensItAndDropsTheGift) {
  GameObject* rollObj = Place("RollReward");
  auto* roll = rollObj->GetComponent<RollRewardMaster>();
  ASSERT_TRUE(roll);
  ASSERT_EQ(roll->currentHealth, 30);
  const Vector3 from = roll->rollDeformerPos0;
  // The whole way from the rolled-up position to the end marker.
  const Vector3 full = roll->rollEndReference->position() - from;
  // How far the roll has opened, as a share of that way: 0 is closed, 1 is fully unrolled.
  auto at = [&] { return (roll->rollDeformer->position() - from).magnitude() / full.magnitude(); };

  // Unlike a block, the roll answers true to a hit that does not kill it.
  EXPECT_TRUE(roll->Hit(Arrow(0), Vector3(), Vector3::back()));  // float damage 10
  engine.Simulate(0.1);
  EXPECT_GT(at(), 0.f);
  EXPECT_LT(at(), 0.1f) << "half way through its movement";
  roll->Hit(Arrow(0), Vector3(), Vector3::back());  // again while it moves: on from where it stands
  engine.Simulate(0.3);
  // The two hits add up to 0.2 of the way although 20 of the 30 health is gone. The rest is left
  // for the killing hit.
  EXPECT_NEAR(at(), 0.2f, 0.01f);
  EXPECT_EQ(roll->textMesh->text(), "10");
  EXPECT_TRUE(roll->alive);

  roll->Hit(Arrow(0), Vector3(), Vector3::back());
  // The roll is dead and its collider off at once, while the opening is still to be played.
  EXPECT_FALSE(roll->alive);
  EXPECT_FALSE(roll->col->enabled());
  EXPECT_FALSE(roll->playerCollectible->IsActive) << "the gift waits for the roll to open";
  // The movement needs this time; only when it is done does the gift become active and the number
  // disappear.
  engine.Simulate(0.3);
  EXPECT_NEAR(at(), 1.f, 0.01f);
  EXPECT_TRUE(roll->playerCollectible->IsActive);
  EXPECT_FALSE(roll->textMesh->gameObject()->activeSelf());
  // The strongest arrow would take the health to -30 if the dead roll still counted hits.
  roll->Hit(Arrow(2), Vector3(), Vector3::back());
  EXPECT_EQ(roll->currentHealth, 0) << "hits after the killing one do nothing";
}

}  // namespace
}  // namespace quiver
