// The game scene's effect pool holds every feature's effects from content, so no spawn is refused.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/pools/ObjectPooler.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/enemies/EnemyDieParticle.h"
#include "game/enemies/EnemyHitParticle.h"
#include "game/scenes/GameScene.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// Builds the real game scene before each test, so the pool is filled the way the game fills it and
// not by hand.
class EffectPoolsRecipeTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    SceneManager::RegisterScene(1, "Game", BuildGameScene);
    SceneManager::LoadScene(1);
    engine.StepFrames(5);
  }
};

TEST_F(EffectPoolsRecipeTest, EveryListedEffectSpawnsFromThePoolWithTheTintItsSpawnerLooksFor) {
  // The test walks the same list the content holds, so a new entry is checked without a change
  // here.
  const nlohmann::json& content = Resources::LoadJson("effects/pools");
  ASSERT_TRUE(content.contains("pools") && content["pools"].is_array());
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(content["pools"].empty());
  for (const auto& entry : content["pools"]) {
    const std::string name = entry["type"].get<std::string>();
    // Finds the type by comparing names, as the content stores text. The search starts at 1 and an
    // unknown name leaves -1, so the check for a value above 0 catches a misspelt entry.
    int value = -1;
    for (int n = 1; n < ObjectPooler::kObjectTypeCount; ++n)
      if (ObjectPooler::ObjectTypeName(static_cast<ObjectPooler::ObjectType>(n)) == name) value = n;
    ASSERT_GT(value, 0) << name << " is an effect type";
    GameObject* effect = ObjectPooler::SpawnFromPool(static_cast<ObjectPooler::ObjectType>(value), Vector3(1, 2, 3),
                                                     Quaternion::identity());
    ASSERT_NE(effect, nullptr) << name;
    EXPECT_TRUE(effect->activeSelf()) << name;
    const std::string tint = entry.value("tint", "");
    // Compares both sides as booleans, so it fails when a tinted entry lacks the component and
    // also when an untinted one has it.
    EXPECT_EQ(effect->GetComponent<EnemyHitParticle>() != nullptr, tint == "enemyHit") << name;
    EXPECT_EQ(effect->GetComponent<EnemyDieParticle>() != nullptr, tint == "enemyDie") << name;

    // One short burst of specks as the content draws it (the entry's look over the shared one),
    // never a stream of the engine's default white squares.
    auto* system = effect->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr) << name;
    nlohmann::json look = content.value("particles", nlohmann::json::object());
    // update() overwrites key by key: a size in the entry replaces the shared size, while keys the
    // entry leaves out keep the shared value.
    look.update(entry.value("particles", nlohmann::json::object()));
    const ParticleSystem::MainModule& main = system->main();
    EXPECT_FALSE(main.loop) << name;
    EXPECT_EQ(system->emission().rateOverTime, 0.f) << name;
    ASSERT_EQ(system->emission().burstCount(), 1) << name;
    // The fallback of -1 matches no real burst count, so a key missing from both places fails the
    // test instead of passing unnoticed.
    EXPECT_EQ(system->emission().GetBurst(0).count, look.value("count", -1)) << name;
    EXPECT_FLOAT_EQ(main.startSize, look.value("size", -1.f)) << name;
    EXPECT_FLOAT_EQ(main.startLifetime, look.value("lifetime", -1.f)) << name;
    EXPECT_FLOAT_EQ(main.fadeOutShare, look.value("fade", -1.f)) << name;
    // Only untinted effects are held to the content's colour; index 1 is the green channel.
    if (tint.empty()) EXPECT_FLOAT_EQ(main.startColor.g, look["color"][1].get<float>()) << name;
    EXPECT_LE(main.startSize, 0.5f) << name << " is a speck";
  }
}

TEST_F(EffectPoolsRecipeTest, TheMergeVisualsStayInTheOnePool) {
  for (auto type : {ObjectPooler::ObjectType::BulletLVL1Merge, ObjectPooler::ObjectType::Poof1,
                    ObjectPooler::ObjectType::GateHit, ObjectPooler::ObjectType::EnemyVanishStart})
    EXPECT_TRUE(ObjectPooler::PoolDictionary.contains(type)) << ObjectPooler::ObjectTypeName(type);
  // The dictionary is static and cannot tell how many poolers filled it, so the poolers in the
  // scene are counted as well.
  EXPECT_EQ(Object::FindObjectsOfType<ObjectPooler>().size(), 1u);
}

}  // namespace
