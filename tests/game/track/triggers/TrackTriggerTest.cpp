/*
 * Moves a kinematic player through a trigger volume at the origin and checks the effect: a level
 * counted once for the matching layer, nothing for another layer, and objects shown once while the
 * trigger is active. The fixture registers its own LevelManager before the test body and resets
 * TrackServices afterwards, since one test writes the shared player layer mask.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/levels/LevelManager.h"
#include "game/track/ActivatorTrigger.h"
#include "game/track/TrackServices.h"
#include "game/track/TriggerIncrementLevel.h"
#include "support/EngineFixture.h"

namespace quiver {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kPlayerLayer = 8;

class TrackTriggerTest : public testing_support::EngineFixture {
 protected:
  LevelManager* levels = nullptr;
  GameObject* player = nullptr;

  void SetUp() override {
    levels = GameObject::Create("levels")->AddComponent<LevelManager>();
    LevelManager::SetI(levels);
    player = GameObject::Create("player");
    player->SetLayer(kPlayerLayer);
    player->AddComponent<engine::BoxCollider>();
    player->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    player->transform()->SetPosition(Vector3(0, 0, -10));
  }
  void TearDown() override {
    TrackServices::ResetVariables();
  }

  template <class T>
  T* MakeTrigger(Vector3 at) {
    GameObject* volume = GameObject::Create("trigger");
    volume->transform()->SetPosition(at);
    volume->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
    return volume->AddComponent<T>();
  }
  // Runs the player through the volume at z = 0 and back through it again.
  void RunThroughTwice() {
    // Enters at 0, backs out to -10, enters again and leaves at 10, which makes two separate
    // contacts. Stepping frames after each move lets the engine process that position before the
    // next replaces it.
    for (float z : {0.f, -10.f, 0.f, 10.f}) {
      player->transform()->SetPosition(Vector3(0, 0, z));
      engine.StepFrames(3);
    }
  }
};

TEST_F(TrackTriggerTest, IncrementLevelFiresOnceForItsLayer) {
  auto* trigger = MakeTrigger<TriggerIncrementLevel>(Vector3(0, 0, 0));
  trigger->targetLayerMask = 1 << kPlayerLayer;
  const int before = levels->LevelIndex;
  RunThroughTwice();
  EXPECT_TRUE(trigger->didActivate);
  EXPECT_EQ(levels->LevelIndex, before + 1);
  // The default of -1 tells a key that was not written from a stored count.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("LevelCount", -1), before + 1);
}

TEST_F(TrackTriggerTest, OtherLayersDoNotCount) {
  auto* trigger = MakeTrigger<TriggerIncrementLevel>(Vector3(0, 0, 0));
  trigger->targetLayerMask = 1 << (kPlayerLayer + 1);
  RunThroughTwice();
  EXPECT_FALSE(trigger->didActivate);
  EXPECT_EQ(levels->LevelIndex, 0);
}

TEST_F(TrackTriggerTest, ActivatorShowsItsObjectsOnceWhileActive) {
  TrackServices::Variables().playerLayer = 1 << kPlayerLayer;
  GameObject* shown = GameObject::Create("shown");
  shown->SetActive(false);
  auto* trigger = MakeTrigger<ActivatorTrigger>(Vector3(0, 0, 0));
  // The empty reference checks that a list entry without an object does not stop the others.
  trigger->objectsToActivate = {engine::Ref<GameObject>(shown), engine::Ref<GameObject>()};
  // Contacts while inactive must not use the pad up, or the next run would show nothing.
  trigger->IsActive = false;
  RunThroughTwice();
  EXPECT_FALSE(shown->activeSelf());
  trigger->IsActive = true;
  RunThroughTwice();
  EXPECT_TRUE(shown->activeSelf());
  EXPECT_TRUE(trigger->used);
  // Hidden by hand, so a second activation would be visible.
  shown->SetActive(false);
  RunThroughTwice();
  EXPECT_FALSE(shown->activeSelf()) << "a used pad ignores later contacts";
}

}  // namespace
}  // namespace quiver
