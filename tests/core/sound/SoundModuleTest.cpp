/*
 * Checks the sound module's rules for when a clip may play, on which source, and at what volume
 * and pitch. A request by type is mapped to an index in the clip list; a request by index skips
 * the mapping and the entry's overrides. Both are refused when sound is off, the clip is still
 * locked or the content is unusable. Accepted ones take the next source of a ring. Start-up reads
 * the stored sound preference, and later changes count after CheckPreferenceChange. The play
 * records show what got through.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/sound/SoundModule.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using namespace quiver;
using Type = SoundModule::SoundPlayableType;

namespace {

class SoundModuleTest : public testing_support::EngineFixture {
 protected:
  testing_support::LogCapture log;
  AudioListener* listener = nullptr;

  void SetUp() override {
    // The listener must exist before a module starts, since start-up searches the scene for it.
    listener = GameObject::Create("Listener")->AddComponent<AudioListener>();
  }

  static SoundModule::PlayableSound Entry(Type type, const std::string& clip) {
    SoundModule::PlayableSound s;
    s.playableType = type;
    s.sound = AudioClip::Create(clip, 0.3f);
    return s;
  }
  // Sources named "Source0".."SourceN-1"; clips named after their type number.
  SoundModule* MakeModule(int sourceCount, std::vector<SoundModule::PlayableSound> clips) {
    GameObject* go = GameObject::Create("SoundModule");
    // Activation starts the module, which builds its type-to-index map from the clips, so sources
    // and clips are filled in first.
    go->SetActive(false);
    auto* module = go->AddComponent<SoundModule>();
    for (int i = 0; i < sourceCount; ++i) {
      auto* source = GameObject::Create("Source" + std::to_string(i))->AddComponent<AudioSource>();
      source->SetPlayOnAwake(false);
      module->sources.push_back(Ref<AudioSource>(source));
    }
    module->clips = std::move(clips);
    go->SetActive(true);
    return module;
  }
  SoundModule* MakeDefault(int sourceCount = 3) {
    // The order fixes the indices used by the tests: EnemyHit1 is 0, Click1 is 1, GateCollect is 2
    // and Splat is 3.
    return MakeModule(sourceCount, {Entry(Type::EnemyHit1, "Hit"), Entry(Type::Click1, "Click"),
                                    Entry(Type::GateCollect, "Gate"), Entry(Type::Splat, "Splat")});
  }
  static std::vector<std::string> PlayedSources() {
    std::vector<std::string> out;
    for (const PlayRecord& r : AudioBackend::Played()) out.push_back(r.source);
    return out;
  }
};

TEST_F(SoundModuleTest, StartUpTakesTheSceneListenerAndBecomesTheInstance) {
  SoundModule* module = MakeDefault();
  EXPECT_EQ(SoundModule::Instance.get(), module);
  EXPECT_EQ(module->listener.get(), listener);
  EXPECT_EQ(module->typeIndexDict.at(Type::GateCollect), 2);
  SoundModule* second = MakeDefault();
  // The latest module to start becomes the instance, unlike the quality manager, where the first
  // one stays.
  EXPECT_EQ(SoundModule::Instance.get(), second);
}

TEST_F(SoundModuleTest, AClipIsLockedForOneHundredthOfASecond) {
  SoundModule* module = MakeDefault();
  // The lock belongs to the clip entry and not to the overload called: index 0 is EnemyHit1, so
  // three requests in one frame yield one sound.
  module->PlayClip(Type::EnemyHit1, 1.f);
  module->PlayClip(Type::EnemyHit1, 1.f);  // same frame: one sound
  module->PlayClip(0);                     // the same clip by index is locked too
  EXPECT_EQ(AudioBackend::Played().size(), 1u);
  engine.StepFrames(2);  // about 0.03 s
  module->PlayClip(Type::EnemyHit1, 1.f);
  EXPECT_EQ(AudioBackend::Played().size(), 2u);
}

TEST_F(SoundModuleTest, WithTimeStoppedAPlayedClipStaysLockedUntilTimeRunsAgain) {
  SoundModule* module = MakeDefault();
  Time::SetTimeScale(0.f);
  module->PlayClip(Type::EnemyHit1, 1.f);
  // The unlock waits in scaled time. Thirty frames at scale 0 add up to zero seconds, so the lock
  // holds; at scale 1, two frames pass the 0.01 s.
  engine.StepFrames(30);
  module->PlayClip(Type::EnemyHit1, 1.f);
  EXPECT_EQ(AudioBackend::Played().size(), 1u);
  Time::SetTimeScale(1.f);
  engine.StepFrames(2);
  module->PlayClip(Type::EnemyHit1, 1.f);
  EXPECT_EQ(AudioBackend::Played().size(), 2u);
}

TEST_F(SoundModuleTest, DeactivatingTheModuleDoesNotLeaveClipsLockedForGood) {
  SoundModule* module = MakeDefault();
  module->PlayClip(Type::EnemyHit1, 1.f);
  // The unlock routine dies with the deactivation, so the lock has to be cleared by other means
  // around the switch, or this clip would stay refused.
  module->gameObject()->SetActive(false);  // ends the unlock routine
  module->gameObject()->SetActive(true);
  engine.StepFrames(2);
  module->PlayClip(Type::EnemyHit1, 1.f);
  EXPECT_EQ(AudioBackend::Played().size(), 2u);
}

TEST_F(SoundModuleTest, SoundOffSilencesEveryCallAndMutesTheListener) {
  PlayerPrefs::SetInt("SoundOn", 0);
  SoundModule* module = MakeDefault();
  // One call for each of the four overloads, because the mute has to be checked on all of these
  // paths.
  module->PlayClip(Type::EnemyHit1, 1.f);
  module->PlayClip(Type::Click1);
  module->PlayClip(2);
  module->PlayClip(3, 0.5f);
  EXPECT_TRUE(AudioBackend::Played().empty());
  EXPECT_FALSE(module->allowedToPlay);
  EXPECT_FALSE(listener->enabled());
  // The volume is a static of AudioListener, so it outlives this module and has to be restored
  // when sound is turned back on.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  module->CheckPreferenceChange();
  // One line comes from start-up and one from the explicit check, which makes two although the
  // state did not change in between.
  int muted = 0;
  for (const auto& line : log.lines) muted += line.text == "Muted audio listener";
  EXPECT_EQ(muted, 2);  // once per check

  PlayerPrefs::SetInt("SoundOn", 1);
  module->CheckPreferenceChange();
  EXPECT_TRUE(listener->enabled());
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  module->PlayClip(Type::EnemyHit1, 1.f);
  EXPECT_EQ(AudioBackend::Played().size(), 1u);
}

TEST_F(SoundModuleTest, CallsGoRoundTheRingOfSources) {
  SoundModule* module = MakeDefault(3);
  module->PlayClip(Type::EnemyHit1, 1.f);
  module->PlayClip(Type::Click1, 1.f);
  module->PlayClip(Type::GateCollect);
  module->PlayClip(3);
  // With three sources the fourth call wraps round to Source0. Typed and index calls share the one
  // counter.
  EXPECT_EQ(PlayedSources(), (std::vector<std::string>{"Source0", "Source1", "Source2", "Source0"}));
  // Refused calls do not move the ring.
  module->PlayClip(Type::EnemyHit1, 1.f);  // locked
  module->PlayClip(Type::LevelFail, 1.f);  // no entry
  // Four accepted plays leave the counter at 4 mod 3 = 1. A refused call must return before it
  // advances, or sources would be skipped.
  EXPECT_EQ(module->sourceCounter, 1);
}

TEST_F(SoundModuleTest, TypedCallsApplyTheEntrysOverridesAndIndexCallsDoNot) {
  auto loud = Entry(Type::EnemyHit1, "Hit");
  loud.overrideVolume = true;
  loud.volume = 0.25f;
  loud.overridePitch = true;
  loud.pitch = 1.5f;
  // A single source makes both calls use the same one, which shows whether the second call changes
  // its pitch.
  SoundModule* module = MakeModule(1, {loud});
  module->PlayClip(Type::EnemyHit1, 0.9f);
  ASSERT_EQ(AudioBackend::Played().size(), 1u);
  EXPECT_FLOAT_EQ(AudioBackend::Played()[0].volume, 0.25f);  // the argument is ignored
  EXPECT_FLOAT_EQ(AudioBackend::Played()[0].pitch, 1.5f);
  // Waits out the clip's lock; without this the index call would be refused.
  engine.StepFrames(2);
  module->PlayClip(0, 0.9f);  // by index: the given volume, and the pitch the typed call left
  ASSERT_EQ(AudioBackend::Played().size(), 2u);
  EXPECT_FLOAT_EQ(AudioBackend::Played()[1].volume, 0.9f);
  EXPECT_FLOAT_EQ(AudioBackend::Played()[1].pitch, 1.5f);
}

TEST_F(SoundModuleTest, PitchVarianceStaysWithinItsRangeAndPoolsPickTheirClips) {
  auto varied = Entry(Type::Splat, "Splat");
  varied.useRandomPitchVariance = true;
  // The pitch is drawn around 1, so a variance of 0.2 allows 0.8 to 1.2.
  varied.randomPitchVariance = 0.2f;
  varied.usePool = true;
  // With the pool in use, the entry's own clip Splat must not appear among the plays.
  varied.soundPool = {AudioClip::Create("SplatA", 0.2f), AudioClip::Create("SplatB", 0.2f)};
  SoundModule* module = MakeModule(2, {varied});
  for (int i = 0; i < 40; ++i) {
    module->PlayClip(Type::Splat, 1.f);
    // One frame is about 0.017 s, longer than the 0.01 s lock, so all 40 requests are accepted.
    engine.StepFrames(1);
  }
  ASSERT_EQ(AudioBackend::Played().size(), 40u);
  for (const PlayRecord& r : AudioBackend::Played()) {
    EXPECT_GE(r.pitch, 0.8f);
    EXPECT_LE(r.pitch, 1.2f);
    EXPECT_TRUE(r.clip == "SplatA" || r.clip == "SplatB") << r.clip;
  }
}

TEST_F(SoundModuleTest, BadContentIsRefusedWithALogLine) {
  // The clip is valid but the source list is empty, so this reaches the check that guards the
  // ring's wrap-around, where a count of zero cannot be a divisor.
  SoundModule* module = MakeModule(0, {Entry(Type::Splat, "Splat")});
  module->PlayClip(Type::Splat, 1.f);  // no sources
  // The bad index gets its own log line even though the module has no sources either.
  module->PlayClip(7);                 // no such index
  module->PlayClip(-1);
  EXPECT_TRUE(AudioBackend::Played().empty());
  EXPECT_TRUE(log.Contains("no audio sources"));
  EXPECT_TRUE(log.Contains("no clip at index 7"));
}

}  // namespace
