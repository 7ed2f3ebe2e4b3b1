/*
 * Runs an Animator on small JSON controllers with a virtual clock of 0.1 s per frame, so state
 * times, fades and events can be worked out by counting frames. The fixture writes the controller
 * into a temporary content folder and points Resources there before a test creates its animator.
 * Tests then set parameters or call Play and CrossFade, step the engine and read back the state
 * info. Play and zero-length fades are checked without a tick, whereas transitions driven by
 * parameters need one.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/resources/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Many expected numbers below follow from these lengths, so a change here moves them. Only Idle to
// Walk has a duration; the other transitions switch without a fade. Walk lists its events out of
// time order.
constexpr const char* kHero = R"({
  "defaultState": "Idle",
  "parameters": { "collect": "trigger", "walking": "bool" },
  "states": [
    { "name": "Idle", "length": 1.0, "loop": true },
    { "name": "Run", "length": 0.5, "loop": true },
    { "name": "Walk", "length": 1.0, "loop": true, "rootMotion": [0, 0, 2],
      "events": [ { "name": "step", "normalizedTime": 0.5 }, { "name": "start", "normalizedTime": 0.0 } ] },
    { "name": "Collect", "length": 0.3, "loop": false, "events": [ { "name": "grab", "normalizedTime": 0.5 } ] }
  ],
  "transitions": [
    { "from": "Any", "to": "Collect", "trigger": "collect" },
    { "from": "Collect", "to": "Idle", "exitTime": 1.0 },
    { "from": "Idle", "to": "Walk", "bool": "walking", "value": true, "duration": 0.2 },
    { "from": "Walk", "to": "Idle", "bool": "walking", "value": false }
  ]
})";

// Controllers are written to a content folder of the test's own.
class AnimatorTest : public ::testing::Test {
 protected:
  // The process id keeps test processes that run side by side out of each other's folder. The
  // content root is shared state, so the old one is kept and put back by the destructor.
  AnimatorTest() {
    root_ = std::filesystem::path(::testing::TempDir()) / ("quiver_anim_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "anim");
    // The stream is a temporary: it closes at the end of the statement, so the text is on disk
    // before any animator loads it.
    std::ofstream(root_ / "anim" / "Hero.json") << kHero;
    previousRoot_ = Resources::ContentRoot();
    Resources::SetContentRoot(root_);
  }
  ~AnimatorTest() override { Resources::SetContentRoot(previousRoot_); }

  Animator* MakeAnimator(const std::string& controller = "Hero") {
    return GameObject::Create("hero")->AddComponent<Animator>(controller);
  }

  std::filesystem::path root_, previousRoot_;
  std::vector<std::string> events;  // written by handlers: declared before the engine
  Engine engine{std::make_unique<VirtualClock>(0.1)};  // 10 frames per second
};

// The frame count is the number of ticks that end short of the fade's length. A fade of 0.25 s
// still runs at 0.1 and 0.2 and is over at 0.3, giving 2; one of 0.4 s is over on its fourth tick,
// giving 3.
struct FadeCase {
  const char* label;
  bool fixedTime;
  float duration;          // seconds, or passes of the source state (Idle, 1 s)
  int framesInTransition;  // frames of 0.1 s that still read a running fade
};

// Joins the fixture to a case parameter, so each fade runs on a fresh engine and animator.
class CrossFadeEnds : public AnimatorTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(CrossFadeEnds, OnTheTargetWithItsTimeAdvancedByTheFade) {
  const FadeCase c = GetParam();
  Animator* animator = MakeAnimator();
  // Puts Idle at 0.2 before the fade, so source and target times differ.
  engine.StepFrames(2);
  if (c.fixedTime)
    animator->CrossFadeInFixedTime("Run", c.duration);
  else
    animator->CrossFade("Run", c.duration);

  for (int frame = 1; frame <= c.framesInTransition; ++frame) {
    engine.Tick();
    ASSERT_TRUE(animator->IsInTransition(0)) << "frame " << frame;
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
  }
  // One more tick reaches or passes the end of the fade, and the target becomes the current state.
  engine.Tick();
  EXPECT_FALSE(animator->IsInTransition(0));
  // For Fixed025 the fade takes 3 frames, so Run has played 0.3 s of its 0.5 s and reads 0.6.
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Run"));
  EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).IsName("Run"));
  // Run (0.5 s) played through the whole fade.
  EXPECT_NEAR(info.normalizedTime, 0.1f * (c.framesInTransition + 1) / 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
}

// googletest appends the label to the test name, so labels must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Durations, CrossFadeEnds,
                         ::testing::Values(FadeCase{"Fixed025", true, 0.25f, 2}, FadeCase{"Fixed04", true, 0.4f, 3},
                                           FadeCase{"Normalised05OfIdle", false, 0.5f, 4},
                                           FadeCase{"Normalised015OfIdle", false, 0.15f, 1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AnimatorTest, ZeroLengthFadeSwitchesAtOnce) {
  Animator* animator = MakeAnimator();
  animator->CrossFadeInFixedTime("Run", 0.f, 0, 0.25f);
  // No tick has run since the call, so the switch has to happen inside it.
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);  // 0.25 s of 0.5 s
}

TEST_F(AnimatorTest, RepeatingTheSameFadeEveryFrameStillEndsIt) {
  Animator* animator = MakeAnimator();
  for (int i = 0; i < 3; ++i) {
    // A fade restarted by each call would stand at 0.1 s after every tick and never finish.
    // Repeats must leave the running fade alone, which then passes 0.25 s on the third tick.
    animator->CrossFadeInFixedTime("Run", 0.25f);
    engine.Tick();
  }
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, PlayJumpsAndEndsARunningFade) {
  Animator* animator = MakeAnimator();
  animator->CrossFadeInFixedTime("Run", 1.f);
  engine.Tick();
  // The offset here is a fraction of the state and reads back as 0.25, unlike the fixed-time fade
  // above, whose offset is in seconds.
  animator->Play("Walk", 0, 0.25f);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  animator->Play(Animator::StringToHash("Run"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

TEST_F(AnimatorTest, TriggerIsTakenByOneTransitionOnly) {
  Animator* animator = MakeAnimator();
  animator->SetTrigger("collect");
  animator->SetTrigger("collect");  // setting twice is still one trigger
  engine.Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Collect"));
  // GetBool on a trigger tells whether it is still waiting to be taken.
  EXPECT_FALSE(animator->GetBool("collect"));
  // Collect (0.3 s, not looping) returns to Idle at its end and the spent trigger does not bring it back.
  engine.StepFrames(4);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  engine.StepFrames(5);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionTakesItOrItIsReset) {
  Animator* animator = MakeAnimator();
  // A disabled animator evaluates no transitions, so the trigger stays pending through all three
  // frames.
  animator->SetEnabled(false);
  animator->SetTrigger("collect");
  engine.StepFrames(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(animator->GetBool("collect"));
  // Must come before enabling: a trigger still set would send the next tick from Any to Collect.
  animator->ResetTrigger("collect");
  animator->SetEnabled(true);
  engine.Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, BoolDrivesTransitionsBothWays) {
  Animator* animator = MakeAnimator();
  animator->SetBool("walking", true);
  engine.Tick();
  EXPECT_TRUE(animator->IsInTransition(0));
  // The fade into Walk lasts 0.2 s, so it is still running after the first tick and done after two
  // more.
  engine.StepFrames(2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  animator->SetBool("walking", false);
  // The way back has no duration, so a single tick completes it.
  engine.Tick();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, ParametersKeepTheirTypes) {
  testing_support::LogCapture log;
  Animator* animator = MakeAnimator();
  // The controller declares neither "blend" nor "index"; setting an undeclared name creates it
  // with the type of the setter. A declared name keeps its type, so the float write to "walking"
  // is dropped and logged, and reading an unknown name gives 0.
  animator->SetFloat("blend", 0.75f);
  animator->SetInteger("index", 3);
  animator->SetFloat("walking", 1.f);  // declared as a bool
  EXPECT_FLOAT_EQ(animator->GetFloat("blend"), 0.75f);
  EXPECT_EQ(animator->GetInteger("index"), 3);
  EXPECT_FALSE(animator->GetBool("walking"));
  EXPECT_EQ(animator->GetInteger("missing"), 0);
  EXPECT_TRUE(log.Contains("\"walking\""));
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTime) {
  Animator* animator = MakeAnimator();
  std::vector<float> stepTimes;
  auto connection1 = animator->onAnimationEvent.Add([&](const std::string& name) {
    events.push_back(name);
    if (name == "step") stepTimes.push_back(animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
  });
  animator->SetBool("walking", true);  // keeps Walk from going back to Idle
  animator->Play("Walk");
  // Passes begin at 0, 1 and 2, which gives three "start" events, while "step" is passed at 0.5
  // and 1.5 only. Normalized time keeps counting across loops, hence the second reading near 1.55.
  engine.StepFrames(23);  // 2.3 passes
  EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 3);
  ASSERT_EQ(stepTimes.size(), 2u);
  // The range runs from about 0.5 to 0.6 because rounding in the summed frame times may put the
  // crossing on either frame.
  EXPECT_NEAR(stepTimes[0], 0.55f, 0.051f);  // reported on the frame that passed 0.5
  EXPECT_NEAR(stepTimes[1], 1.55f, 0.051f);
}

TEST_F(AnimatorTest, EventOfANonLoopingStateFiresOnce) {
  Animator* animator = MakeAnimator();
  auto connection2 = animator->onAnimationEvent.Add([&](const std::string& name) { events.push_back(name); });
  // Speed is set to zero before Play so that not even the first frame advances the state.
  animator->SetSpeed(0.f);
  animator->Play("Collect");
  engine.StepFrames(3);
  EXPECT_TRUE(events.empty());  // speed 0 holds it
  animator->SetSpeed(1.f);
  // The event lies at 0.15 s and ten frames cover 1 s, more than three lengths of Collect, so a
  // state that wrongly looped would raise it again.
  engine.StepFrames(10);
  EXPECT_EQ(std::count(events.begin(), events.end(), "grab"), 1);
}

TEST_F(AnimatorTest, SpeedDisabledAndUnscaledUpdates) {
  Animator* animator = MakeAnimator();
  animator->SetSpeed(0.5f);
  // Idle lasts 1 s, so normalized time equals seconds: 4 frames of 0.1 s at half speed make 0.2.
  engine.StepFrames(4);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  animator->SetEnabled(false);
  engine.StepFrames(4);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  animator->SetEnabled(true);
  Time::SetTimeScale(0.f);
  engine.StepFrames(2);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.2f, 1e-4f);
  animator->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  // Unscaled time ignores the zero time scale but still obeys the animator's speed: 2 frames add
  // 0.1.
  engine.StepFrames(2);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-4f);
}

TEST_F(AnimatorTest, RootMotionFollowsTheObjectsFacingAndMovesItWhenApplied) {
  Animator* animator = MakeAnimator();
  Transform* t = animator->transform();
  t->SetEulerAngles({0.f, 90.f, 0.f});  // local forward is world +x
  animator->SetBool("walking", true);
  animator->Play("Walk");
  engine.Tick();
  EXPECT_NEAR(animator->deltaPosition().x, 0.2f, 1e-4f);  // 2 units/s for 0.1 s
  EXPECT_NEAR(animator->deltaPosition().z, 0.f, 1e-4f);
  EXPECT_NEAR(t->position().x, 0.f, 1e-6f);  // not applied
  animator->applyRootMotion = true;
  // Five frames of 0.2 units give 1.0; the motion of the earlier frame, when it was not applied,
  // is not made up for.
  engine.StepFrames(5);
  EXPECT_NEAR(t->position().x, 1.f, 1e-3f);
  // With the flag still set, Idle would start fading back to Walk on the next tick and could bring
  // root motion with it.
  animator->SetBool("walking", false);
  animator->Play("Idle");
  engine.Tick();
  EXPECT_NEAR(animator->deltaPosition().magnitude(), 0.f, 1e-6f);
}

TEST_F(AnimatorTest, UnknownStatesAndLayersAreRefusedOnce) {
  testing_support::LogCapture log;
  Animator* animator = MakeAnimator();
  animator->Play("Dance");
  animator->CrossFade("Dance", 0.1f);
  animator->Play("Run", 2);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  // One warning covers both requests for "Dance" and the other is for the layer, so a repeated
  // unknown name is not logged again.
  EXPECT_EQ(log.Count(LogSeverity::Warning), 2);
  EXPECT_TRUE(log.Contains("no state \"Dance\""));
  EXPECT_TRUE(log.Contains("layer 2"));
}

TEST_F(AnimatorTest, MissingControllerGivesOneSecondLoopingStatesByName) {
  testing_support::LogCapture log;
  Animator* animator = MakeAnimator("NoSuchController");
  EXPECT_TRUE(log.Contains("no controller \"NoSuchController\""));
  // With no controller there is no default state, so the name stays empty until Play makes a state
  // up from the name it is given.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).name.empty());
  animator->Play("Death");
  engine.StepFrames(15);
  const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Death"));
  EXPECT_TRUE(info.loop);
  EXPECT_FLOAT_EQ(info.length, 1.f);
  EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, BadStateEntriesAreLoggedAndDefaulted) {
  std::ofstream(root_ / "anim" / "Bad.json") << R"({ "states": [ { "name": "A", "length": -2 }, { "length": 1 } ],
      "transitions": [ { "from": "A", "to": "Nowhere", "trigger": "t" }, { "from": "A", "to": "A" } ] })";
  // Has to be in place before the animator loads the controller, or the warnings it counts would
  // be missed.
  testing_support::LogCapture log;
  Animator* animator = MakeAnimator("Bad");
  // No default state is given, so the first listed state becomes the current one.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, 1.f);
  EXPECT_EQ(log.Count(LogSeverity::Warning), 4);  // length, nameless state, two transitions
  // The refused transitions must not act later either; the second names no condition and no exit
  // time.
  engine.StepFrames(3);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));
}

TEST_F(AnimatorTest, DestroyedAnimatorLeavesTheFrame) {
  Animator* animator = MakeAnimator();
  // The "start" event at time 0 makes the animator's own handler destroy its object. Three frames
  // reach only 0.3, short of "step", so the handler is not called for a second event.
  auto connection3 = animator->onAnimationEvent.Add([&](const std::string&) { Object::Destroy(animator->gameObject()); });
  animator->Play("Walk");
  engine.StepFrames(3);
  EXPECT_EQ(Object::FindObjectOfType<Animator>(), nullptr);
}

}  // namespace
