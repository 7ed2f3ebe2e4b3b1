#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/loading/LoadingMaster.h"
#include "sdk/core/Brisvane.h"
#include "support/LogCapture.h"

using namespace quiver;
using engine::GameObject;
using engine::SceneManager;

namespace {

// The loading scene without the SDK's bootstrap: the test announces the SDK's start-up itself.
struct LoadingObjects {
  engine::Ref<LoadingMaster> master;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> label;
  engine::Ref<engine::Animator> animator;
};

// Each start runs on a fresh engine: a held load of an earlier start would hold every load behind it.
// The preference store lasts across the starts, as a player's does.
class LoadingMasterTest : public ::testing::Test {
 protected:
  std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
  LoadingObjects objects;
  std::unique_ptr<engine::Engine> engine;

  struct Frame {
    double time;
    float fill;
    std::string label;
    bool gameActive;
  };
  std::vector<Frame> frames;
  double start = 0.0;

  void TearDown() override { Stop(); }

  // Opens the loading scene on a fresh engine (its first frame runs).
  void Boot(int asyncLoadFrames = 10) {
    Stop();
    frames.clear();
    engine = std::make_unique<engine::Engine>();
    engine::PlayerPrefs::Use(store.get());
    brisvane::Brisvane::Reset();
    engine->world().asyncLoadFrames = asyncLoadFrames;
    SceneManager::RegisterScene(0, "Loading", [this](engine::Scene&) {
      GameObject::Create("AdManager")->AddComponent<AdManager>();
      auto* bar = GameObject::Create("Bar")->AddComponent<engine::Image>();
      auto* label = GameObject::Create("Label")->AddComponent<engine::Text>();
      auto* animator = GameObject::Create("Logo")->AddComponent<engine::Animator>();
      auto* master = GameObject::Create("LoadingMaster")->AddComponent<LoadingMaster>();
      master->loadFill = bar;
      master->textMeshProUGUI = label;
      master->animators.push_back(engine::Ref<engine::Animator>(animator));
      objects = {master, bar, label, animator};
    });
    SceneManager::RegisterScene(1, "Game", [](engine::Scene&) { GameObject::Create("GameRoot"); });
    SceneManager::LoadScene(0);
    engine->StepFrames(1);
    start = Now();
  }
  void Stop() {
    if (!engine) return;
    brisvane::Brisvane::Reset();
    engine.reset();
  }

  static double Now() { return engine::Time::realtimeSinceStartup(); }
  // Stored consent, as a start finds it (or as the player gives it while the engine runs).
  void Consent() { store->SetInt("BrisvaneGDPR", 1); }
  static void SdkInitialised() { brisvane::Brisvane::OnInitialized.Invoke(); }
  static bool GameActive() { return SceneManager::GetActiveScene()->buildIndex() == 1; }

  // One frame, recording the screen after it.
  void Step() {
    engine->StepFrames(1);
    frames.push_back({Now() - start, objects.bar ? objects.bar->fillAmount() : -1.f,
                      objects.label ? objects.label->text() : "", GameActive()});
  }
  void Run(double seconds) {
    const double end = Now() + seconds;
    while (Now() < end) Step();
  }
  // Seconds after the start at which the game scene became active; -1: not yet.
  double ActivationTime() const {
    for (const Frame& f : frames)
      if (f.gameActive) return f.time;
    return -1.0;
  }
};

TEST_F(LoadingMasterTest, GameSceneWaitsForConsentThenSdkThenThreeSeconds) {
  struct Case {
    const char* name;
    double consentAt;  // seconds after start; < 0: given before the start
    double sdkAt;
    double earliest;   // no activation before this
    double latest;     // and by this
  };
  // The minimum counts whole seconds from when the bar is full, so a fast start lands in [3, 4).
  const Case cases[] = {
      {"fast start waits for the 3 seconds", -1, 0.5, 3.0, 4.0},
      {"consent given late", 5.0, 0.5, 5.0, 5.5},
      {"SDK late", -1, 6.0, 6.0, 6.5},
      {"SDK before consent", 7.0, 4.0, 7.0, 7.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Stop();
    store = engine::PreferenceStore::InMemory();
    if (c.consentAt < 0) Consent();
    Boot();
    bool consented = c.consentAt < 0, announced = false;
    while (!GameActive() && Now() - start < 12.0) {
      if (!consented && Now() - start >= c.consentAt) consented = (Consent(), true);
      if (!announced && Now() - start >= c.sdkAt) announced = (SdkInitialised(), true);
      Step();
    }
    ASSERT_TRUE(GameActive());
    EXPECT_GE(ActivationTime(), c.earliest);
    EXPECT_LT(ActivationTime(), c.latest);
  }
}

TEST_F(LoadingMasterTest, WithoutConsentTheBarStopsNearEightyNineAndAnimationsStandStill) {
  testing_support::LogCapture log;
  Boot();  // a first start: no consent stored
  EXPECT_FALSE(objects.animator->enabled());
  Run(20.0);
  EXPECT_FALSE(GameActive());
  EXPECT_GE(frames.back().fill, 0.88f);
  EXPECT_LT(frames.back().fill, 0.89f);
  EXPECT_EQ(frames.back().label, "89%");
  EXPECT_FALSE(objects.animator->enabled());

  SdkInitialised();
  EXPECT_TRUE(objects.animator->enabled());
  EXPECT_TRUE(log.Contains("SDK initialized "));
  Run(2.0);
  EXPECT_FALSE(GameActive()) << "the SDK alone does not open the gate";
  Consent();
  Run(1.0);
  EXPECT_TRUE(GameActive());
}

TEST_F(LoadingMasterTest, OnceTheGateOpensTheBarCreepsToFullInAboutElevenFrames) {
  Boot();  // no consent yet: the bar waits at its creep point
  Run(5.0);
  const float waiting = frames.back().fill;
  SdkInitialised();
  Consent();
  frames.clear();
  Run(0.5);
  std::vector<float> fills;
  float last = waiting;
  for (const Frame& f : frames) {
    if (f.gameActive || f.fill >= 1.f) break;
    EXPECT_NEAR(f.fill, last + (1.f - last) * 0.2f, 1e-5f) << "each frame closes a fifth of the gap";
    last = f.fill;
    fills.push_back(f.fill);
  }
  EXPECT_GE(fills.size(), 9u);
  EXPECT_LE(fills.size(), 11u);
  EXPECT_TRUE(GameActive());
}

TEST_F(LoadingMasterTest, MinimumDurationCountsWholeSecondsAndLongLoadsAreNotProlonged) {
  Consent();
  Boot();
  // The bar passes 0.99 at about 1.6 s: one whole second counts, so two more are waited.
  while (Now() - start < 1.4) Step();
  SdkInitialised();
  double full = -1.0;
  while (!GameActive() && Now() - start < 10.0) {
    Step();
    if (full < 0 && objects.master && objects.master->waitedExtra) full = Now() - start;
  }
  ASSERT_TRUE(GameActive());
  ASSERT_GT(full, 1.0);
  ASSERT_LT(full, 2.0);
  EXPECT_NEAR(ActivationTime() - full, 2.0, 0.05);

  // A load of 5 seconds: the bar fills once the load is through and the scene follows at once,
  // well before the 3 seconds could have been waited again.
  Boot(5 * 60);
  SdkInitialised();
  while (!GameActive() && Now() - start < 10.0) Step();
  ASSERT_TRUE(GameActive());
  EXPECT_GT(ActivationTime(), 5.0);
  EXPECT_LT(ActivationTime(), 5.6);
}

TEST(LoadingMasterLabelTest, WholePercentWithHalvesToEven) {
  struct Case {
    float fill;
    const char* label;
  };
  const Case cases[] = {{0.f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"}, {0.625f, "62%"}, {0.5f, "50%"}, {1.f, "100%"}};
  for (const Case& c : cases) EXPECT_EQ(LoadingMaster::PercentLabel(c.fill), c.label) << c.fill;
}

}  // namespace
