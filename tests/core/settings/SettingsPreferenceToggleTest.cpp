/*
 * Checks that pressing a settings toggle reaches its stored preference, its own display and the
 * system it controls. A press goes through the button's click event; the toggle flips the
 * preference, updates the cross and label, and has the sound module or the haptic manager take
 * over the new state. The fixture supplies a listener and a sound module with one click clip, so
 * the audible response can be read from the audio backend's play records. A last test covers the
 * panel controller that shows and hides the settings panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "clients/haptics/HapticPlayer.h"
#include "core/feedback/HapticManager.h"
#include "core/settings/SettingPanelController.h"
#include "core/settings/SettingsPreferenceToggle.h"
#include "core/sound/SoundModule.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

class SettingsToggleTest : public testing_support::EngineFixture {
 protected:
  SoundModule* module = nullptr;
  AudioListener* listener = nullptr;

  void SetUp() override {
    clients::HapticPlayer::Use(nullptr);
    listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
    GameObject* go = GameObject::Create("SoundModule");
    // Sources and clips are filled in while the object is inactive, so the module finds them when
    // activation starts it.
    go->SetActive(false);
    module = go->AddComponent<SoundModule>();
    auto* source = go->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    module->sources.push_back(Ref<AudioSource>(source));
    SoundModule::PlayableSound click;
    // This is the module's one entry, so a record named Click1 can come from nothing but the click
    // sound.
    click.playableType = SoundModule::SoundPlayableType::Click1;
    click.sound = AudioClip::Create("Click1", 0.1f);
    module->clips.push_back(click);
    go->SetActive(true);
  }

  // The button sits on the same object as the toggle, because Press looks it up there. The key and
  // type are set before activation, as the toggle reads its starting state then.
  SettingsPreferenceToggle* MakeToggle(const std::string& key, PreferenceSettingType type) {
    GameObject* go = GameObject::Create("Toggle");
    go->SetActive(false);
    go->AddComponent<Button>();
    auto* toggle = go->AddComponent<SettingsPreferenceToggle>();
    toggle->preferenceKey = key;
    toggle->settingType = type;
    toggle->textEnabled = "ON";
    toggle->textDisabled = "OFF";
    toggle->cross = Ref<Image>(GameObject::Create("Cross", go->transform())->AddComponent<Image>());
    toggle->settingsText = Ref<Text>(GameObject::Create("Label", go->transform())->AddComponent<Text>());
    go->SetActive(true);
    return toggle;
  }
  static void Press(SettingsPreferenceToggle* toggle) { toggle->GetComponent<Button>()->onClick.Invoke(); }
};

TEST_F(SettingsToggleTest, TheSoundToggleUnmutesAndClicksThenMutesSilently) {
  PlayerPrefs::SetInt("SoundOn", 0);
  // The module has already started, so it must be told to read the changed preference; the toggle
  // made next reads it for itself.
  module->CheckPreferenceChange();
  SettingsPreferenceToggle* toggle = MakeToggle("SoundOn", PreferenceSettingType::SOUND);
  EXPECT_FALSE(toggle->isOpen);
  EXPECT_TRUE(toggle->cross->gameObject()->activeSelf());
  EXPECT_EQ(toggle->settingsText->text(), "OFF");

  // The order matters inside this press: the module must be unmuted before the click is requested,
  // or the click would be refused and no record made.
  Press(toggle);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 1);
  EXPECT_TRUE(module->allowedToPlay);
  EXPECT_TRUE(listener->enabled());
  ASSERT_EQ(AudioBackend::Played().size(), 1u);
  EXPECT_EQ(AudioBackend::Played()[0].clip, "Click1");
  EXPECT_FALSE(toggle->cross->gameObject()->activeSelf());
  EXPECT_EQ(toggle->settingsText->text(), "ON");

  // Two frames let the click clip's short replay lock run out. The silence of the next press is
  // then due to the mute and not to the lock.
  engine.StepFrames(2);
  Press(toggle);
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", -1), 0);
  EXPECT_FALSE(module->allowedToPlay);
  EXPECT_EQ(AudioBackend::Played().size(), 1u);
}

TEST_F(SettingsToggleTest, TheVibrationToggleSwitchesTheHapticManager) {
  auto* haptics = GameObject::Create("Haptics")->AddComponent<HapticManager>();
  SettingsPreferenceToggle* toggle = MakeToggle("vibration", PreferenceSettingType::VIBRATION);
  EXPECT_TRUE(haptics->isHapticEnabled);
  // The first press stores 0, so the toggle began switched on without this test having written the
  // preference.
  Press(toggle);
  EXPECT_EQ(PlayerPrefs::GetInt("vibration", -1), 0);
  EXPECT_FALSE(haptics->isHapticEnabled);
  // The haptic manager keeps its own key beside the toggle's, and both have to follow the press.
  EXPECT_EQ(PlayerPrefs::GetInt("isHapticEnabled", -1), 0);
  EXPECT_TRUE(AudioBackend::Played().empty());  // only the sound toggle clicks
  Press(toggle);
  EXPECT_TRUE(haptics->isHapticEnabled);
}

TEST_F(SettingsToggleTest, ThePanelOpensAndCloses) {
  auto* controller = GameObject::Create("Settings")->AddComponent<SettingPanelController>();
  GameObject* panel = GameObject::Create("Panel");
  panel->SetActive(false);
  controller->settingPanel = Ref<GameObject>(panel);
  controller->OpenSettings();
  EXPECT_TRUE(panel->activeSelf());
  controller->CloseSettings();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
