/*
 * Runs the quality manager on an engine with a virtual clock and checks which target frame rate it
 * settles on. The manager first waits for its start period, then counts frames over a measurement,
 * turns the average into a target and goes back to waiting. The tests follow this through its
 * public flags, ticking until measuring begins or ends. The instance is shared static state, which
 * the survival test reads directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/settings/QualityManager.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;
using namespace quiver;

namespace {

QualityManager* MakeManager(float waitSeconds) {
  GameObject* go = GameObject::Create("Quality");
  // Activation starts the component, so the wait period has to be written while the object is
  // still inactive.
  go->SetActive(false);
  auto* manager = go->AddComponent<QualityManager>();
  manager->measureStartPeriod = waitSeconds;
  go->SetActive(true);
  return manager;
}

// Runs one wait and one 900-frame measurement at `frameLength` seconds per frame.
int MeasuredTarget(double frameLength, float timeScale) {
  Engine engine{std::make_unique<VirtualClock>(frameLength)};
  Time::SetTimeScale(timeScale);
  QualityManager* manager = MakeManager(0.5f);
  Time::SetTargetFrameRate(120);  // what the level start sets; the measurement overrides it
  while (!manager->isMeasuring) engine.Tick();
  EXPECT_EQ(Time::targetFrameRate(), -1);  // measured at the platform default
  while (manager->isMeasuring) engine.Tick();
  // A finished measurement leaves the manager waiting again with its samples dropped, so the next
  // average starts from zero.
  EXPECT_TRUE(manager->checking);
  EXPECT_EQ(manager->collectedCount, 0);
  return Time::targetFrameRate();
}

struct RateCase {
  double fps;
  float timeScale;
  int target;
};

class QualityTarget : public ::testing::TestWithParam<RateCase> {};

TEST_P(QualityTarget, FollowsTheMeasuredRealRate) {
  const RateCase c = GetParam();
  EXPECT_EQ(MeasuredTarget(1.0 / c.fps, c.timeScale), c.target) << c.fps << " fps at scale " << c.timeScale;
}

// The switch lies at 100 measured fps: 99.9 gives 60 and 100.0 gives 120, while 144 stays at 120.
INSTANTIATE_TEST_SUITE_P(Cases, QualityTarget,
                         ::testing::Values(RateCase{99.9, 1.f, 60}, RateCase{100.0, 1.f, 120}, RateCase{60.0, 1.f, 60},
                                           RateCase{144.0, 1.f, 120},
                                           // slow motion must not make a 60 fps device look fast
                                           RateCase{60.0, 0.25f, 60}));

TEST(QualityManagerTest, TheFirstInstanceSurvivesAndASecondDestroysItself) {
  Engine engine;
  QualityManager* first = MakeManager(120.f);
  EXPECT_EQ(QualityManager::Instance.get(), first);
  EXPECT_TRUE(first->main);
  EXPECT_TRUE(first->checking);
  EXPECT_FLOAT_EQ(first->measureCounter, 120.f);
  // Held through a Ref because the next tick destroys the object; the Ref then tests false, where
  // a raw pointer would dangle.
  Ref<QualityManager> second(MakeManager(120.f));
  EXPECT_FALSE(second->main);
  engine.Tick();
  EXPECT_FALSE(second);
  EXPECT_EQ(QualityManager::Instance.get(), first);
}

TEST(QualityManagerTest, TheCycleRepeatsAfterEachMeasurement) {
  Engine engine;
  QualityManager* manager = MakeManager(1.f);
  // 0.9 s falls short of the 1 s wait and 0.9 + 0.2 = 1.1 s passes it.
  engine.Simulate(0.9);
  EXPECT_FALSE(manager->isMeasuring);
  engine.Simulate(0.2);
  EXPECT_TRUE(manager->isMeasuring);
  engine.StepFrames(900);
  EXPECT_FALSE(manager->isMeasuring);
  EXPECT_NEAR(manager->averageFramerate, 60.f, 0.5f);
  engine.Simulate(1.1);
  EXPECT_TRUE(manager->isMeasuring);
  manager->SetFrameRate30();
  EXPECT_EQ(Time::targetFrameRate(), 30);
}

}  // namespace
