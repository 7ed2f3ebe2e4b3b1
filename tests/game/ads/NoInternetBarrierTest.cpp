#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "game/ads/NoInternetBarrier.h"
#include "support/LogCapture.h"

using namespace quiver;
using engine::GameObject;
using engine::NetworkReachability;
using engine::Reachability;
using engine::Time;

namespace {

class NoInternetBarrierTest : public ::testing::Test {
 protected:
  engine::Engine engine;
  NoInternetBarrier* barrier = nullptr;
  GameObject* panel = nullptr;

  void SetUp() override {
    GameObject* root = GameObject::Create("NoInternetBarrier");
    panel = GameObject::Create("Panel", root->transform());
    panel->SetActive(false);
    barrier = root->AddComponent<NoInternetBarrier>();
    barrier->noConnectionPanel = engine::Ref<GameObject>(panel);
  }
  static void SetOnline(bool online) {
    Reachability::Set(online ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable);
  }
};

TEST_F(NoInternetBarrierTest, OfflineLocksWithPanelAndSlowTimeOnlineReleases) {
  SetOnline(true);
  engine.Simulate(29.5);
  EXPECT_FALSE(panel->activeSelf()) << "no check in the first 30 seconds";
  engine.Simulate(0.6);
  EXPECT_TRUE(barrier->connectionExist);

  testing_support::LogCapture log;
  SetOnline(false);
  engine.Simulate(5.1);  // the next check comes 5 real seconds after an online one
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.1f);
  EXPECT_FALSE(barrier->connectionExist);
  EXPECT_TRUE(log.Contains("Error. Check internet connection!"));

  // While locked the state does not change, so the time scale is left to others.
  Time::SetTimeScale(0.5f);
  engine.Simulate(3.0);  // three offline checks, one real second apart
  EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
  EXPECT_TRUE(panel->activeSelf());

  SetOnline(true);
  engine.Simulate(1.1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
  EXPECT_TRUE(barrier->connectionExist);
}

// The barrier starts as if locked: offline from the start shows the panel but leaves the time
// scale, since the lock state did not change.
TEST_F(NoInternetBarrierTest, OfflineFromTheStartShowsThePanelWithoutWritingTime) {
  SetOnline(false);
  engine.Simulate(30.1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
}

TEST_F(NoInternetBarrierTest, FirstOnlineCheckWritesFullTimeOnceThenLeavesItAlone) {
  SetOnline(true);
  Time::SetTimeScale(2.f);  // 30 scaled seconds pass in 15 real ones
  engine.Simulate(15.1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.f) << "the barrier starts as locked, so the first release writes 1.0";
  EXPECT_FALSE(panel->activeSelf());

  Time::SetTimeScale(2.f);
  engine.Simulate(10.1);  // two more online checks
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.f);
  Time::SetTimeScale(1.f);
}

TEST_F(NoInternetBarrierTest, BarrierAndPanelSurviveSceneLoads) {
  engine::SceneManager::RegisterScene(0, "A", [](engine::Scene&) {});
  engine::Ref<GameObject> kept(panel);
  engine::SceneManager::LoadScene(0);
  engine.StepFrames(1);
  EXPECT_TRUE(kept);
  EXPECT_EQ(kept->scene(), engine.world().persistentScene());
}

}  // namespace
