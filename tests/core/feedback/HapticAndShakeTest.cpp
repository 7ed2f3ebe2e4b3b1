/*
 * Checks haptic playback with its stored on/off switch, and camera shake on its way from preset to
 * shaker to transform. The haptic fixture wipes the stored preferences first, so a test starts
 * with no switch saved. The shake fixture creates a shaker up front, because presets are triggered
 * without being handed one. Shakes are started through the manager by type, straight from a
 * preset, or on the shaker itself, and are judged by the shaker's record or by the camera's local
 * position.
 */
#include <gtest/gtest.h>

#include "clients/haptics/HapticPlayer.h"
#include "core/feedback/CameraShakeManager.h"
#include "core/feedback/CameraShaker.h"
#include "core/feedback/HapticManager.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;
using clients::HapticPlayer;
using clients::HapticTypes;

namespace {

class HapticManagerTest : public ::testing::Test {
 protected:
  HapticManagerTest() {
    // Preferences and player are reached through static calls, so state left by one test could
    // otherwise show up in the next.
    PlayerPrefs::DeleteAll();
    HapticPlayer::Use(nullptr);
  }
  ~HapticManagerTest() override { HapticPlayer::Use(nullptr); }
  Engine engine;

  HapticManager* Make() { return GameObject::Create("haptics")->AddComponent<HapticManager>(); }
};

TEST_F(HapticManagerTest, StoredSwitchIsOnOnlyForOneAndIsWrittenBack) {
  struct Case {
    bool stored;
    int value;
    bool on;
    int writtenBack;
  };
  // Nothing stored counts as on and is saved as 1. The values 2 and -1 count as off although they
  // are non-zero, and are rewritten as 0.
  for (const Case c : {Case{false, 0, true, 1}, Case{true, 1, true, 1}, Case{true, 0, false, 0},
                       Case{true, 2, false, 0}, Case{true, -1, false, 0}}) {
    PlayerPrefs::DeleteAll();
    if (c.stored) PlayerPrefs::SetInt("isHapticEnabled", c.value);
    HapticManager* m = Make();
    EXPECT_EQ(m->isHapticEnabled, c.on) << "stored " << c.value;
    // No case stores or expects 99, so reading it would mean that the manager wrote nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("isHapticEnabled", 99), c.writtenBack) << "stored " << c.value;
    Object::Destroy(m->gameObject());
    engine.Tick();
  }
}

TEST_F(HapticManagerTest, PlayStopsRunningHapticsFirstAndPlaysOnlyWhenOn) {
  HapticManager* m = Make();
  m->PlayHaptic(HapticTypes::Failure);
  const auto& player = HapticPlayer::Current();
  ASSERT_EQ(player.calls().size(), 2u);
  EXPECT_EQ(player.calls()[0], HapticPlayer::Call::StopAll);
  EXPECT_EQ(player.calls()[1], HapticPlayer::Call::Play);
  ASSERT_EQ(player.played().size(), 1u);
  EXPECT_EQ(player.played()[0].type, HapticTypes::Failure);
  EXPECT_FALSE(player.played()[0].defaultToRegularVibrate);
  EXPECT_FALSE(player.played()[0].allowRumble);

  m->ToggleHaptic();
  EXPECT_EQ(PlayerPrefs::GetInt("isHapticEnabled", 99), 0);
  m->PlayHaptic(HapticTypes::HeavyImpact);
  EXPECT_EQ(player.calls().size(), 2u);  // off: nothing at all, not even a stop
  m->SetHaptic(true);
  EXPECT_EQ(PlayerPrefs::GetInt("isHapticEnabled", 99), 1);
}

class CameraShakeTest : public ::testing::Test {
 protected:
  Engine engine;
  CameraShaker* shaker = GameObject::Create("camChild")->AddComponent<CameraShaker>();

  // Activation comes last so that the manager wakes with its presets already in place.
  CameraShakeManager* MakeManager(std::vector<CameraShakePreset> presets) {
    GameObject* go = GameObject::Create("shakes");
    go->SetActive(false);
    auto* m = go->AddComponent<CameraShakeManager>();
    m->cameraShakePresets = std::move(presets);
    go->SetActive(true);
    return m;
  }
};

TEST_F(CameraShakeTest, TypeWithoutPresetDoesNothingAndLaterPresetWins) {
  CameraShakePreset first;
  first.cameraShakeType = CameraShakeType::Hard;
  first.magnitude = 3.f;
  // Copying keeps the type Hard, so the magnitude, 3 or 7, is what tells which preset was used.
  CameraShakePreset second = first;
  second.magnitude = 7.f;
  CameraShakeManager* m = MakeManager({first, second});

  m->ShakeCamera(CameraShakeType::Nuke);
  EXPECT_TRUE(shaker->started().empty());
  m->ShakeCamera(CameraShakeType::Hard);
  ASSERT_EQ(shaker->started().size(), 1u);
  EXPECT_FLOAT_EQ(shaker->started()[0].magnitude, 7.f);
}

TEST_F(CameraShakeTest, PresetPassesItsValuesAndInfluencesOnlyWhenShown) {
  CameraShakePreset plain;  // defaults 15, 1, 0.6, 0.6
  plain.posInfluence = {5.f, 5.f, 5.f};
  plain.rotInfluence = {6.f, 6.f, 6.f};
  // Both presets carry the same influences and differ only in the flag. Without it the shaker
  // receives 0.15 and 1 per axis instead of 5 and 6.
  CameraShakePreset shown = plain;
  shown.showInfluenceSettings = true;
  plain.ShakeOnce();
  shown.ShakeOnce();
  ASSERT_EQ(shaker->started().size(), 2u);
  const auto& a = shaker->started()[0];
  EXPECT_FLOAT_EQ(a.magnitude, 15.f);
  EXPECT_FLOAT_EQ(a.roughness, 1.f);
  EXPECT_FLOAT_EQ(a.fadeInDuration, 0.6f);
  EXPECT_FLOAT_EQ(a.fadeOutDuration, 0.6f);
  EXPECT_EQ(a.positionInfluence, Vector3(0.15f, 0.15f, 0.15f));
  EXPECT_EQ(a.rotationInfluence, Vector3(1.f, 1.f, 1.f));
  EXPECT_EQ(shaker->started()[1].positionInfluence, Vector3(5.f, 5.f, 5.f));
  EXPECT_EQ(shaker->started()[1].rotationInfluence, Vector3(6.f, 6.f, 6.f));
}

TEST_F(CameraShakeTest, ShakeMovesTheCameraThenFadesBackToRest) {
  GameObject* go = GameObject::Create("camChild2");
  go->transform()->SetLocalPosition({1.f, 2.f, 3.f});
  CameraShaker* s = go->AddComponent<CameraShaker>();
  // The newer shaker has replaced the fixture's as the instance.
  ASSERT_EQ(CameraShaker::Instance(), s);
  s->ShakeOnce(2.f, 3.f, 0.2f, 0.3f);
  float furthest = 0.f;
  for (int i = 0; i < 12; ++i) {  // 0.2 s at 60 fps: into the shake
    engine.Tick();
    furthest = std::max(furthest, (go->transform()->localPosition() - Vector3(1.f, 2.f, 3.f)).magnitude());
  }
  EXPECT_GT(furthest, 0.f);
  // Per axis the limit is 2 x 0.15 = 0.3; with all three axes at that limit the length is 0.3 x
  // 1.7321, about 0.52.
  EXPECT_LE(furthest, 2.f * 0.15f * 1.7321f + 1e-4f);  // never beyond magnitude x influence per axis
  // Fade-in and fade-out take 0.2 + 0.3 = 0.5 s, and 0.7 s have passed after this call.
  engine.Simulate(0.5);
  EXPECT_EQ(s->activeShakeCount(), 0);
  EXPECT_EQ(go->transform()->localPosition(), Vector3(1.f, 2.f, 3.f));
}

// Uses no fixture, since CameraShakeTest would create the shaker that has to be absent here.
TEST(CameraShakePresetNoShaker, WarnsAndDoesNothing) {
  Engine engine;
  testing_support::LogCapture log;
  CameraShakePreset{}.ShakeOnce();
  EXPECT_TRUE(log.Contains("no active camera shaker"));
}

}  // namespace
