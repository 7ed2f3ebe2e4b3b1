/*
 * Plays looping sounds through a sound manager whose pool holds a single player, and checks when
 * the module starts, stops and lets go of that player. A fixture builds the listener, manager and
 * pool registry, and a virtual clock moves time in steps of 0.1 s, so scheduled stops fall on
 * known frames. Because the one player passes from user to user, a stop that arrives late would
 * show up as silence for whoever holds it next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/modules/EffectModulePlaySoundLoop.h"
#include "core/pools/ObjectPoolModule.h"
#include "core/sound/SoundManager.h"
#include "core/sound/SoundPlayerPool.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace quiver;

namespace {

// The clip takes the same name as the sound object, so a test can tell from a player's current
// preset which sound it holds.
std::shared_ptr<SoundObject> Loop(const std::string& name) {
  auto object = std::make_shared<SoundObject>();
  object->Name = name;
  object->clip.push_back({name, AudioClip::Create(name, 0.1f), 1.f, 1.f});
  object->OnValidate();
  return object;
}

class SoundLoopModuleTest : public testing_support::EngineFixture {
 protected:
  SoundLoopModuleTest() : EngineFixture(std::make_unique<VirtualClock>(0.1)) {}
  UtilityRoutines* host = GameObject::Create("host")->AddComponent<UtilityRoutines>();
  SoundManager* manager = nullptr;

  void SetUp() override {
    Templates::Register("SoundPlayer", [](GameObject& root) {
      root.AddComponent<AudioSource>();
      root.AddComponent<SoundPlayer>();
    });
    GameObject::Create("Listener")->AddComponent<AudioListener>();
    GameObject* go = GameObject::Create("SoundManager");
    // The object stays off until its fields are set, so the manager first becomes active with its
    // tickets and pool settings in place.
    go->SetActive(false);
    manager = go->AddComponent<SoundManager>();
    manager->defaultSoundPlayer = "SoundPlayer";
    for (const auto key : {Sounds::BarLoop, Sounds::SaberSwipeLoop}) {
      SoundManager::SoundObjectTicket t;
      t.key = key;
      t.soundObject = Loop(key == Sounds::BarLoop ? "Bar" : "Saber");
      manager->soundObjectTickets.push_back(t);
    }
    manager->customPlayerPoolType = Pool::poolType::Static;
    manager->customPlayerPoolAmount = 1;  // one player: every user gets the same one
    go->SetActive(true);
    GameObject::Create("Pools")->AddComponent<ObjectPoolModule>();
  }

  EffectModulePlaySoundLoop* Module(bool fixedDuration) {
    auto* m = GameObject::Create("loop")->AddComponent<EffectModulePlaySoundLoop>();
    m->soundModuleKey = Sounds::BarLoop;
    m->playForFixedDuration = fixedDuration;
    return m;
  }
  // Frames on the 10 fps clock.
  void Seconds(float s) { engine.StepFrames(static_cast<int>(s * 10.f + 0.5f)); }
};

TEST_F(SoundLoopModuleTest, EachActivationTogglesTheLoop) {
  EffectModulePlaySoundLoop* m = Module(false);
  m->ActivateModule();
  ASSERT_TRUE(m->soundPlayer);
  EXPECT_TRUE(m->soundPlayer->audioSource->isPlaying());
  EXPECT_TRUE(m->isPlaying);
  Seconds(1.f);
  m->ActivateModule();
  EXPECT_FALSE(m->isPlaying);
  EXPECT_FALSE(m->soundPlayer);
  // The handle is empty at once, but the pool is checked a frame later, when the player must be
  // back.
  engine.StepFrames(1);
  EXPECT_TRUE(manager->customPlayerPool->busyInstances.empty());
}

TEST_F(SoundLoopModuleTest, TheFirstScheduledStopAlsoEndsALoopStartedAgain) {
  EffectModulePlaySoundLoop* m = Module(true);
  m->ActivateModule();  // 0 s: stop scheduled for 2 s
  Seconds(1.f);
  m->ActivateModule();  // 1 s: stopped
  Seconds(0.5f);
  m->ActivateModule();  // 1.5 s: started again, its own stop due at 3.5 s
  // The clock now reads 1.9 s, just before the first stop; the next step takes it to 2.1 s, well
  // short of the second stop at 3.5 s.
  Seconds(0.4f);
  EXPECT_TRUE(m->isPlaying);
  Seconds(0.2f);  // past 2 s
  EXPECT_FALSE(m->isPlaying);
}

TEST_F(SoundLoopModuleTest, ALateStopNeverCutsTheSoundOfThePlayersNextUser) {
  EffectModulePlaySoundLoop* m = Module(true);
  m->ActivateModule();  // 0 s: stop scheduled for 2 s
  Seconds(1.f);
  m->ActivateModule();  // 1 s: stopped, the player goes back to its pool
  Seconds(0.5f);
  SoundPlayerHandle other = manager->PlayLooped(Sounds::SaberSwipeLoop);  // the same player, someone else's
  ASSERT_TRUE(other);
  Seconds(1.f);  // the module's old schedule fires at 2 s
  ASSERT_TRUE(other);
  EXPECT_TRUE(other->audioSource->isPlaying());
  // The pool has one player, so the name proves that it still carries the new user's sound and was
  // not merely left running.
  EXPECT_EQ(other->currentPreset.name, "Saber");
}

TEST_F(SoundLoopModuleTest, PitchRoutineEndsOnTheEndPitch) {
  for (const float endPitch : {1.f, 2.f}) {
    EffectModulePlaySoundLoop* m = Module(false);
    m->changePitchActive = true;
    m->endPitch = endPitch;
    m->changePitchDuration = 0.5f;
    m->ActivateModule();
    ASSERT_TRUE(m->soundPlayer);
    Seconds(0.3f);
    // At 0.3 s of a 0.5 s change the pitch must lie strictly between start and end. With an end
    // pitch of 1 there is no such gap to test, so that pass checks the final value alone.
    if (endPitch > 1.f) {
      EXPECT_GT(m->soundPlayer->audioSource->pitch(), 1.f);
      EXPECT_LT(m->soundPlayer->audioSource->pitch(), 2.f);
    }
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(m->soundPlayer->audioSource->pitch(), endPitch);
    EXPECT_FALSE(m->changePitchRoutine.IsRunning());
    // Stopping hands back the pool's one player, so the next pass can take it for a new module.
    m->StopPlaying();
    engine.StepFrames(1);
  }
}

}  // namespace
