/*
 * Plays sounds through AudioSource and checks what AudioBackend has recorded and what it still
 * counts as playing. Clip lengths come from a list in a temporary content folder, and frames last
 * 0.1 s, so the end of a sound can be counted in ticks. The backend's record of started sounds
 * grows with each accepted play, while its playing count falls as sounds end or are stopped.
 * Listener volume and pause are global to the running engine, so the last test checks that a new
 * engine resets them.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Clip lengths come from a content folder of the test's own.
class ContentRoot {
 public:
  // Redirects the global content root for as long as the object lives. The list holds a negative
  // length, and tests also ask for clips it does not name.
  ContentRoot() {
    root_ = std::filesystem::path(::testing::TempDir()) / ("quiver_audio_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "audio");
    std::ofstream(root_ / "audio" / "clips.json") << R"({ "clips": { "Click1": 0.25, "Long": 2.0, "Broken": -1 } })";
    previous_ = Resources::ContentRoot();
    Resources::SetContentRoot(root_);
  }
  ~ContentRoot() { Resources::SetContentRoot(previous_); }

 private:
  std::filesystem::path root_, previous_;
};

class AudioTest : public ::testing::Test {
 protected:
  AudioSource* MakeSource(const std::string& name = "speaker") {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    return source;
  }

  // Comes before the engine, so the folder is in place when the engine starts and the old root
  // returns only after the engine is gone.
  ContentRoot content;
  Engine engine{std::make_unique<VirtualClock>(0.1)};  // 10 frames per second
  // Members are initialised in declaration order, so this object is created while the engine
  // exists.
  AudioListener* listener = GameObject::Create("camera")->AddComponent<AudioListener>();
};

// The count is the number of ticks that end before length divided by pitch. Click1 lasts 0.25 s
// and is heard after 2 ticks; at pitch 2 it lasts 0.125 s, so 1. Long at pitch 0.5 lasts 4 s and
// ends on tick 40, so 39.
struct LengthCase {
  const char* clip;
  float pitch;
  int framesPlaying;  // frames of 0.1 s after the start that still hear it
};

class OneShotLengths : public AudioTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(OneShotLengths, EndAfterClipLengthOverPitch) {
  const LengthCase c = GetParam();
  AudioSource* source = MakeSource();
  source->SetPitch(c.pitch);
  source->PlayOneShot(AudioClip::Find(c.clip));
  EXPECT_TRUE(source->isPlaying());
  for (int frame = 1; frame <= c.framesPlaying; ++frame) {
    engine.Tick();
    ASSERT_TRUE(source->isPlaying()) << "frame " << frame;
  }
  engine.Tick();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioBackend::PlayingCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Clips, OneShotLengths,
                         ::testing::Values(LengthCase{"Click1", 1.f, 2}, LengthCase{"Click1", 2.f, 1},
                                           LengthCase{"Long", 1.f, 19}, LengthCase{"Long", 0.5f, 39},
                                           LengthCase{"Broken", 1.f, 9},  // a bad length is 1 s
                                           LengthCase{"Unlisted", 1.f, 9}));

TEST_F(AudioTest, UnlistedClipIsOneSecondWithOneLogLine) {
  EXPECT_FLOAT_EQ(AudioClip::Find("Long")->length(), 2.f);  // reads the list (and reports "Broken")
  // Opened after the list has been read, so the warning about "Broken" is not in the count.
  testing_support::LogCapture log;
  auto a = AudioClip::Find("Mystery");
  auto b = AudioClip::Find("Mystery");
  // Both lookups return the same clip object, and the second adds no warning.
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a->length(), 1.f);
  EXPECT_EQ(log.Count(LogSeverity::Warning), 1);
  EXPECT_TRUE(log.Contains("\"Mystery\""));
}

TEST_F(AudioTest, OneShotsOverlapAndStopEndsThemAll) {
  AudioSource* source = MakeSource();
  source->PlayOneShot(AudioClip::Find("Click1"));
  source->PlayOneShot(AudioClip::Find("Long"));
  EXPECT_EQ(AudioBackend::PlayingCount(), 2);
  // 0.3 s is past the end of Click1 at 0.25 s but well within Long, so one sound is left.
  engine.StepFrames(3);
  EXPECT_EQ(AudioBackend::PlayingCount(), 1);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(AudioBackend::PlayingCount(), 0);
}

TEST_F(AudioTest, RecordsVolumeThroughTheGlobalListenerVolume) {
  AudioSource* source = MakeSource("hit");
  source->SetVolume(0.8f);
  AudioListener::SetVolume(0.5f);
  engine.StepFrames(2);
  source->PlayOneShot(AudioClip::Find("Click1"), 0.5f);
  source->SetMute(true);
  // A muted shot is still recorded, with a heard volume of 0.
  source->PlayOneShot(AudioClip::Find("Click1"));
  AudioListener::SetVolume(7.f);  // clamped
  source->SetMute(false);
  source->SetClip("Long");
  source->Play();

  const auto& played = AudioBackend::Played();
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[0].frame, 2);
  EXPECT_EQ(played[0].clip, "Click1");
  EXPECT_EQ(played[0].source, "hit");
  EXPECT_TRUE(played[0].oneShot);
  // The source volume times the shot's scale gives 0.8 * 0.5 = 0.4; the listener's 0.5 then brings
  // what is heard to 0.2.
  EXPECT_FLOAT_EQ(played[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(played[0].heardVolume, 0.2f);
  EXPECT_FLOAT_EQ(played[1].heardVolume, 0.f);  // muted
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  EXPECT_FALSE(played[2].oneShot);
  EXPECT_FLOAT_EQ(played[2].heardVolume, 0.8f);
}

TEST_F(AudioTest, WithoutAnEnabledListenerNothingIsHeard) {
  // Looked up before the capture starts, since the first lookup also reports the bad entry in the
  // list.
  const auto click = AudioClip::Find("Click1");
  testing_support::LogCapture log;
  listener->SetEnabled(false);
  AudioSource* source = MakeSource();
  source->PlayOneShot(click);
  source->PlayOneShot(click);
  ASSERT_EQ(AudioBackend::Played().size(), 2u);
  EXPECT_FLOAT_EQ(AudioBackend::Played()[0].heardVolume, 0.f);
  // Two unheard shots give a single warning, yet both are recorded.
  EXPECT_EQ(log.Count(LogSeverity::Warning), 1);
  listener->SetEnabled(true);
  source->PlayOneShot(AudioClip::Find("Click1"));
  EXPECT_FLOAT_EQ(AudioBackend::Played().back().heardVolume, 1.f);
}

TEST_F(AudioTest, LoopPauseAndListenerPause) {
  AudioSource* source = MakeSource();
  source->SetClip(AudioClip::Find("Click1"));
  source->SetLoop(true);
  source->Play();
  engine.StepFrames(6);  // 0.6 s: two loops and a bit
  EXPECT_TRUE(source->isPlaying());
  // Playback time wraps at the clip's length: 0.6 - 2 * 0.25 = 0.1.
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  engine.StepFrames(3);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  source->UnPause();
  // The listener's pause is separate from the source's: the source has been resumed, yet its time
  // stands still.
  AudioListener::SetPause(true);
  engine.StepFrames(3);
  EXPECT_NEAR(source->time(), 0.1f, 1e-4f);
  AudioListener::SetPause(false);
  engine.Tick();
  EXPECT_NEAR(source->time(), 0.2f, 1e-4f);
  // Takes effect on the pass under way: the next tick would reach 0.3, past 0.25, so the sound
  // ends and its time returns to 0.
  source->SetLoop(false);
  engine.Tick();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->time(), 0.f);
}

TEST_F(AudioTest, SoundsRunOnUnscaledTime) {
  AudioSource* source = MakeSource();
  Time::SetTimeScale(0.f);
  source->PlayOneShot(AudioClip::Find("Click1"));
  // With the time scale at 0 the 0.25 s clip still ends, within 0.3 s of real frame time.
  engine.StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, DisabledSourcesRefuseAndStop) {
  testing_support::LogCapture log;
  AudioSource* source = MakeSource();
  source->SetClip("Long");
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(AudioClip::Find("Click1"));
  // The refused shot leaves no record; the one entry is the earlier Play.
  EXPECT_EQ(AudioBackend::Played().size(), 1u);
  EXPECT_TRUE(log.Contains("refused"));
  // Enabling again starts the clip (play on awake).
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(AudioBackend::Played().size(), 2u);
  // Deactivating the object silences its source just as disabling the component does.
  source->gameObject()->SetActive(false);
  EXPECT_EQ(AudioBackend::PlayingCount(), 0);
}

TEST_F(AudioTest, DestroyedSourceLeavesNoSound) {
  AudioSource* source = MakeSource();
  source->SetClip("Long");
  source->Play();
  Object::Destroy(source->gameObject());
  // Long lasts 2 s, so one frame cannot have ended it; only the destruction can.
  engine.Tick();
  EXPECT_EQ(AudioBackend::PlayingCount(), 0);
}

TEST(AudioEngineTest, EachEngineStartsWithItsOwnListenerState) {
  ContentRoot content;
  {
    // The inner scope ends this engine before the next is built, so whatever the second one reads
    // cannot come from a first that is still running.
    Engine first;
    AudioListener::SetVolume(0.25f);
    AudioListener::SetPause(true);
    GameObject::Create("s")->AddComponent<AudioSource>()->PlayOneShot(AudioClip::Create("x", 1.f));
    // There is no listener in this scene, but the shot is recorded all the same.
    EXPECT_EQ(AudioBackend::Played().size(), 1u);
  }
  Engine second;
  EXPECT_FLOAT_EQ(AudioListener::volume(), 1.f);
  EXPECT_FALSE(AudioListener::pause());
  EXPECT_TRUE(AudioBackend::Played().empty());
}

}  // namespace
