/*
 * Steps an engine through whole frames of a virtual clock and checks what its tweens write and
 * which callbacks they fire. A typical test ties a tween to a local variable, runs some frames,
 * then compares the value and, where order matters, the journal that Note fills and Take empties.
 * Runs meant to finish a tween go a few frames past its end, so rounding can't leave it one frame
 * short. The locals die before the fixture's engine, so no frame may be stepped once they are gone
 * while their tween is still active.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/TweenManager.h"
#include "support/LogCapture.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tween_test::TweenTest;

namespace {

// A float the tests animate, with a plain getter and setter.
struct Value {
  float v = 0.f;
  // Counts setter calls, so a test can tell "not written at all" from "written with the same
  // number".
  int writes = 0;
  // The lambdas hold `this`, so a Value must stay where it is for as long as its tween lives.
  // Linear ease keeps the expected numbers proportional to time: 0 to 10 over 1 s is 5 after 0.5
  // s.
  TweenRef To(float end, float duration) {
    return Tweens::To<float>([this] { return v; }, [this](float x) { v = x; ++writes; }, end, duration)
        .SetEase(Ease::Linear);
  }
};

TEST_F(TweenTest, RunsOverItsDurationWithCallbacksInOrder) {
  Value value;
  value.To(10.f, 1.f)
      .OnStart(Note("start"))
      .OnStepComplete(Note("step"))
      .OnComplete(Note("complete"))
      .OnKill(Note("kill"));
  EXPECT_EQ(value.writes, 0) << "nothing happens before the first frame";
  // 0.5 s is 30 frames. The 36 frames run further down bring the total to 66, or 1.1 s, just past
  // the 1 s duration.
  Run(0.5);
  EXPECT_NEAR(value.v, 5.f, 1e-4f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start"}));
  Run(0.6);
  EXPECT_FLOAT_EQ(value.v, 10.f) << "lands exactly on the end value";
  EXPECT_EQ(Take(), (std::vector<std::string>{"step", "complete", "kill"}));
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0) << "autokill";
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  Value value;
  Tweens::To<float>([&] { return value.v; }, [&](float x) { value.v = x; }, 1.f, 1.f);
  Run(0.5);
  // Out-quad is 1 - (1 - t)^2, so at t = 0.5 it gives 1 - 0.25 = 0.75, where a linear ease would
  // give 0.5.
  EXPECT_NEAR(value.v, 0.75f, 1e-4f);
}

struct LoopCase {
  LoopType type;
  int loops;
  // Values 1.25 s and 2.25 s in, a quarter into the second and third loops, and after the last
  // loop. For 0 to 10, the second loop is at 2.5 on Restart, 7.5 on Yoyo (running backwards) and
  // 10 + 2.5 on Incremental.
  float at1_25, at2_25, atEnd;
};

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
  const LoopCase cases[] = {
      {LoopType::Restart, 3, 2.5f, 2.5f, 10.f},
      {LoopType::Yoyo, 3, 7.5f, 2.5f, 10.f},
      {LoopType::Yoyo, 4, 7.5f, 2.5f, 0.f},  // an even number of yoyo loops ends at the start
      {LoopType::Incremental, 3, 12.5f, 22.5f, 30.f},
  };
  for (const auto& c : cases) {
    // The tens carry the loop type and the units the loop count, which keeps the two Yoyo rows
    // apart in a failure message.
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    Value value;
    int steps = 0;
    value.To(10.f, 1.f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
    Run(1.25);
    EXPECT_NEAR(value.v, c.at1_25, 1e-3f);
    Run(1.0);
    EXPECT_NEAR(value.v, c.at2_25, 1e-3f);
    // Runs out the rest plus 0.1 s: with 3 loops that is 0.85 s, for 3.1 s in total. The tween has
    // to end inside this iteration, because its callbacks refer to `value` and `steps`, which die
    // here while the engine goes on.
    Run(static_cast<double>(c.loops) - 2.25 + 0.1);
    EXPECT_FLOAT_EQ(value.v, c.atEnd);
    // The last loop counts as a step too, although it also completes the tween.
    EXPECT_EQ(steps, c.loops);
  }
}

TEST_F(TweenTest, EndlessLoopsRunUntilCompletedWhichEndsTheCurrentLoop) {
  Value value;
  bool completed = false;
  // A loop count of -1 means no end, so OnComplete can fire only through an explicit Complete.
  TweenRef tween = value.To(10.f, 1.f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { completed = true; });
  Run(20.25);
  EXPECT_TRUE(tween.IsPlaying());
  // 20.25 s is 20 whole loops and a quarter of the next. An even number of loops is behind it, so
  // this one runs forwards and stands at 2.5.
  EXPECT_EQ(tween.CompletedLoops(), 20);
  EXPECT_NEAR(value.v, 2.5f, 1e-3f);
  tween.Complete();
  EXPECT_TRUE(completed);
  EXPECT_FLOAT_EQ(value.v, 10.f) << "loop 21 ran forwards; its end is the end value";
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
  Value value;
  value.To(10.f, 1.f).SetDelay(0.6f).OnStart(Note("start"));
  // Two runs of 0.25 s stop at 0.5 s, still inside the 0.6 s delay, with the outside write to the
  // value between them.
  Run(0.25);
  value.v = 4.f;  // moved by someone else during the delay
  Run(0.25);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(value.writes, 0);
  // Reaches 1.1 s, which is 0.5 s after the delay: 4 + (10 - 4) * 0.5 = 7. A start value read at
  // creation would give 5.
  Run(0.6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start"}));
  EXPECT_NEAR(value.v, 7.f, 1e-3f) << "halfway from 4, where it was when the delay ended";
}

struct StartCase {
  const char* name;
  bool relative, from;
  // `immediately` is the value right after the set-up calls, before any frame has run. With a
  // start of 2 and an argument of 10, plain runs 2 to 10, relative 2 to 12, from 10 to 2, and
  // relative from 12 to 2.
  float immediately, atMiddle, atEnd;
};

TEST_F(TweenTest, RelativeAndFrom) {
  const StartCase cases[] = {
      {"plain", false, false, 2.f, 6.f, 10.f},
      {"relative", true, false, 2.f, 7.f, 12.f},
      {"from", false, true, 10.f, 6.f, 2.f},
      {"relative from", true, true, 12.f, 7.f, 2.f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Value value{2.f};
    TweenRef t = value.To(10.f, 1.f);
    // From takes the relative flag itself, so SetRelative is called only for the case without
    // From.
    if (c.relative && !c.from) t.SetRelative();
    if (c.from) t.From(c.relative);
    EXPECT_FLOAT_EQ(value.v, c.immediately) << "From jumps to its start at once";
    Run(0.5);
    EXPECT_NEAR(value.v, c.atMiddle, 1e-3f);
    Run(0.6);
    EXPECT_FLOAT_EQ(value.v, c.atEnd);
  }
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  Value value{2.f};
  // With SetSpeedBased the second argument is read as units per second instead of seconds.
  TweenRef t = value.To(12.f, 5.f).SetSpeedBased();  // 10 units at 5 per second
  Run(1.0);
  EXPECT_NEAR(value.v, 7.f, 1e-3f);
  // 10 units / 5 per second = 2 s, so the halfway value 7 is due after 1 s.
  EXPECT_FLOAT_EQ(t.Duration(), 2.f);
  Run(1.1);
  EXPECT_FLOAT_EQ(value.v, 12.f);
}

TEST_F(TweenTest, AnimationCurveEaseSpansTheLoop) {
  // Up to 1 at the middle and back to 0, keyed over [0, 2]: the curve is stretched over the loop.
  AnimationCurve curve{{0.f, 0.f, 0.f, 0.f}, {1.f, 1.f, 0.f, 0.f}, {2.f, 0.f, 0.f, 0.f}};
  Value value;
  // Replaces the linear ease that Value::To has set.
  value.To(10.f, 1.f).SetEase(curve);
  Run(0.5);
  // Half of the loop maps to curve time 1, the middle of [0, 2], where the curve gives 1 and the
  // value is therefore 10.
  EXPECT_NEAR(value.v, 10.f, 1e-3f);
  Run(0.6);
  // The curve's last key is 0, so the finished tween rests on its start value and not on 10.
  EXPECT_NEAR(value.v, 0.f, 1e-4f);
}

// Reads the tweened value from a behaviour's LateUpdate: Normal tweens have moved by then, Late
// tweens not yet.
class LateReader : public Behaviour {
 public:
  explicit LateReader(const float* source) : source_(source) {}
  // -1 lies outside the tweened range, so it shows that LateUpdate hasn't run yet.
  float seen = -1.f;

 protected:
  void LateUpdate() override { seen = *source_; }

 private:
  // Not owned: the float has to outlive every frame in which this behaviour updates.
  const float* source_;
};

TEST_F(TweenTest, UpdateTypesAndTimeScale) {
  Value normal, late, fixed, scaled, unscaled;
  normal.To(1.f, 1.f);
  late.To(1.f, 1.f).SetUpdate(UpdateType::Late);
  fixed.To(1.f, 1.f).SetUpdate(UpdateType::Fixed);
  auto* normalReader = GameObject::Create("n")->AddComponent<LateReader>(&normal.v);
  auto* lateReader = GameObject::Create("l")->AddComponent<LateReader>(&late.v);
  // One single frame, because the order within a frame is what the readers observe.
  engine.Tick();
  EXPECT_GT(normalReader->seen, 0.f) << "Normal tweens move in the Update hooks";
  EXPECT_FLOAT_EQ(lateReader->seen, 0.f) << "Late tweens move after the behaviours' LateUpdate";
  // The reader saw 0 but the value has moved by the end of the tick, so the Late tween ran in the
  // same frame, only later.
  EXPECT_GT(late.v, 0.f);
  // The tick above was one frame, so this adds five more to make 0.1 s.
  Run(0.1 - 1.0 / 60.0);
  EXPECT_NEAR(fixed.v, 0.1f, 1e-4f) << "five physics steps of 0.02 s";

  scaled.To(1.f, 1.f);
  // The bool overload makes the tween ignore the time scale; it doesn't choose an update type.
  unscaled.To(1.f, 1.f).SetUpdate(true);
  Time::SetTimeScale(0.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(scaled.v, 0.f);
  EXPECT_NEAR(unscaled.v, 0.5f, 1e-3f);
  Time::SetTimeScale(1.f);
}

TEST_F(TweenTest, KillCompleteAndRestart) {
  Value value;
  TweenRef t = value.To(10.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.5);
  t.Kill();
  EXPECT_EQ(Take(), (std::vector<std::string>{"kill"})) << "a plain kill doesn't complete";
  EXPECT_NEAR(value.v, 5.f, 1e-3f);
  Run(0.5);
  // Still 5 after another half second: the killed tween neither moves on nor jumps to its end.
  EXPECT_NEAR(value.v, 5.f, 1e-3f);

  t = value.To(20.f, 1.f).OnComplete(Note("complete")).OnKill(Note("kill"));
  Run(0.25);
  // Passing true finishes the tween first: the value jumps from 8.75 to 20 and "complete" is noted
  // ahead of "kill".
  t.Kill(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FLOAT_EQ(value.v, 20.f);

  value.v = 0.f;
  // Without autokill the tween outlives its completion, which is what lets the same handle be
  // restarted below.
  t = value.To(10.f, 1.f).SetAutoKill(false).OnComplete(Note("complete"));
  t.Complete();
  EXPECT_EQ(Take(), (std::vector<std::string>{"complete"})) << "completing before the first frame still starts it";
  EXPECT_FLOAT_EQ(value.v, 10.f);
  EXPECT_TRUE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  t.Restart();
  EXPECT_FLOAT_EQ(value.v, 0.f) << "Restart goes back to the start value";
  Run(0.5);
  EXPECT_NEAR(value.v, 5.f, 1e-3f);
  t.Pause();
  Run(0.5);
  EXPECT_NEAR(value.v, 5.f, 1e-3f);
  EXPECT_FALSE(t.IsPlaying());
  t.Play();
  // Play goes on from the paused middle, so 0.5 s + 0.6 s passes the end, and the restarted run
  // fires "complete" a second time.
  Run(0.6);
  EXPECT_EQ(Take(), (std::vector<std::string>{"complete"}));
}

TEST_F(TweenTest, AHandleOfAKilledTweenDoesNothing) {
  Value value;
  TweenRef t = value.To(10.f, 1.f);
  t.Kill();
  Run(0.1);
  // The setters still return something to chain on when the tween is gone, so callers needn't
  // check IsActive first.
  t.SetLoops(3).SetDelay(1.f).Restart().Play();
  t.Complete();
  t.Kill(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_FALSE(t.IsPlaying());
  EXPECT_EQ(t.Elapsed(), 0.f);
  EXPECT_EQ(value.writes, 0);
  // A default-constructed handle, which has had no tween at all, behaves like the stale one.
  TweenRef never;
  never.SetEase(Ease::Linear).Kill();
  EXPECT_FALSE(never.IsActive());
}

TEST_F(TweenTest, KillByTargetIdAndAll) {
  Transform* a = MakeTransform("a");
  Transform* b = MakeTransform("b");
  Value v1, v2, v3;
  // The tweens overlap on purpose: v1 and v2 share a target, v1 and v3 share an id. Move and Scale
  // below have the Transform itself as target, which is distinct from its GameObject.
  v1.To(1.f, 1.f).SetTarget(a->gameObject()).SetId(7);
  v2.To(1.f, 1.f).SetTarget(a->gameObject()).SetId("pop");
  v3.To(1.f, 1.f).SetTarget(b->gameObject()).SetId(7);
  Tweens::Move(a, Vector3::one(), 1.f);
  Tweens::Scale(b, 2.f, 1.f).Pause();

  EXPECT_TRUE(Tweens::IsTweening(a));
  EXPECT_TRUE(Tweens::IsTweening(b));
  EXPECT_FALSE(Tweens::IsTweening(b, true)) << "paused";
  EXPECT_EQ(Tweens::TotalActiveTweens(), 5);
  // The paused Scale counts as active but not as playing.
  EXPECT_EQ(Tweens::TotalPlayingTweens(), 4);

  EXPECT_EQ(Tweens::Kill(a->gameObject()), 2) << "exact target: the transform's own tween stays";
  EXPECT_TRUE(Tweens::IsTweening(a));
  // v1 had id 7 as well but went with its target, which leaves only v3 to match.
  EXPECT_EQ(Tweens::Kill(7, true), 1);
  EXPECT_FLOAT_EQ(v3.v, 1.f) << "completed on the way out";
  EXPECT_EQ(Tweens::Kill("pop"), 0) << "already gone with its target's kill";
  EXPECT_EQ(Tweens::Complete(a), 1);
  EXPECT_EQ(a->position(), Vector3::one());
  // Only the paused Scale on b is left, so KillAll reaches paused tweens too.
  EXPECT_EQ(Tweens::KillAll(), 1);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensWhileTheyRun) {
  Value first, second, third;
  TweenRef victim;
  // `victim` is captured by reference because it is assigned only after this callback has been
  // made. Its tween is created after `first`, so the pass that fires the callback hasn't come to
  // it yet.
  first.To(1.f, 0.5f).OnComplete([&] {
    // A chained half, as a bump does, and a kill of a tween not yet reached in this pass.
    second.To(1.f, 0.5f).OnComplete([&] { Tweens::KillAll(); });
    victim.Kill();
  });
  victim = third.To(10.f, 5.f);
  Run(0.55);
  EXPECT_FLOAT_EQ(first.v, 1.f);
  EXPECT_FALSE(victim.IsActive());
  // `second` began at about 0.5 s and ends at about 1 s. Its callback then calls KillAll while its
  // own tween is still being finished.
  Run(0.55);
  EXPECT_FLOAT_EQ(second.v, 1.f);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

// A component whose field a tween writes through the generic To with the component as target.
class Gauge : public Behaviour {
 public:
  float fill = 0.f;
};

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsKilledAndNeverTouchesIt) {
  Gauge* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
  int writes = 0;
  // Passing the gauge as target ties the tween to the object's lifetime; the lambdas' raw pointers
  // alone couldn't show that it is gone.
  TweenRef fill = Tweens::To<float>(
                      gauge, [gauge] { return gauge->fill; },
                      [gauge, &writes](float v) {
                        gauge->fill = v;  // would be a use after free once the gauge is gone
                        ++writes;
                      },
                      1.f, 1.f)
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
  Transform* mover = MakeTransform("mover");
  TweenRef move = Tweens::Move(mover, {5.f, 0.f, 0.f}, 1.f);
  Run(0.25);
  const int writesBefore = writes;
  // Destroy is deferred, so the objects stay valid through the next tick and one more write is
  // expected.
  Object::Destroy(gauge->gameObject());
  Object::Destroy(mover->gameObject());
  engine.Tick();  // destroyed at the end of this frame
  Run(1.0);
  EXPECT_FALSE(fill.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(writes, writesBefore + 1) << "the frame of the Destroy itself still ran; none after";
  EXPECT_TRUE(Take().empty()) << "no callbacks for a lost target";
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

TEST_F(TweenTest, ATargetGoneBeforeTheDelayEndsIsNeverRead) {
  Gauge* gauge = GameObject::Create("gauge")->AddComponent<Gauge>();
  int reads = 0;
  TweenRef t = Tweens::To<float>(
                   gauge, [gauge, &reads] { ++reads; return gauge->fill; }, [gauge](float v) { gauge->fill = v; },
                   1.f, 1.f)
                   .SetDelay(0.5f);
  // Destroys at once, before any frame, so the delay is still running and the start value hasn't
  // been read.
  Object::DestroyImmediate(gauge->gameObject());
  Run(1.0);
  // Complete would normally read the start value at this point; with the target gone it must not.
  t.Complete();
  EXPECT_EQ(reads, 0);
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, AnEngineDropsItsTweensWithoutCallbacks) {
  Value value;
  int kills = 0;
  TweenRef t;
  {
    // While this inner engine lives it is the current one, so the tween goes to its manager and
    // not to the fixture's.
    Engine other;
    t = value.To(1.f, 1.f).OnKill([&] { ++kills; });
    other.StepFrames(3);
    EXPECT_TRUE(t.IsActive());
  }
  // The handle outlives the engine that held its tween and must answer without reaching into it.
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(kills, 0);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 0) << "the outer engine has its own, empty manager";
}

// Uses TEST and not TEST_F, since the fixture would create the very engine that has to be absent.
TEST(TweenWithoutEngineTest, FactoriesReportAndReturnAnEmptyHandle) {
  testing_support::LogCapture log;
  float v = 0.f;
  TweenRef t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.f, 1.f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(log.Contains("no engine"));
  EXPECT_EQ(Tweens::KillAll(), 0);
}

TEST_F(TweenTest, GenericValuesOfEveryKind) {
  int i = 0;
  Vector2 v2;
  Vector4 v4;
  Color c = Color::black();
  Quaternion q = Quaternion::identity();
  Tweens::To<int>([&] { return i; }, [&](int x) { i = x; }, 10, 1.f).SetEase(Ease::Linear);
  Tweens::To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2{2.f, 4.f}, 1.f).SetEase(Ease::Linear);
  Tweens::To<Vector4>([&] { return v4; }, [&](Vector4 x) { v4 = x; }, Vector4{1.f, 2.f, 3.f, 4.f}, 1.f)
      .SetEase(Ease::Linear);
  Tweens::To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 1.f).SetEase(Ease::Linear);
  Tweens::To<Quaternion>([&] { return q; }, [&](Quaternion x) { q = x; }, Quaternion::Euler(0.f, 90.f, 0.f), 1.f)
      .SetEase(Ease::Linear);
  Color faded = Color::red();
  // The null first argument means no target, so nothing ties this tween to an object's lifetime.
  Tweens::ToAlpha(nullptr, [&] { return faded; }, [&](Color x) { faded = x; }, 0.f, 1.f).SetEase(Ease::Linear);
  Run(0.5);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(v2, (Vector2{1.f, 2.f}));
  EXPECT_NEAR(v4.w, 2.f, 1e-3f);
  EXPECT_NEAR(c.r, 0.5f, 1e-3f);
  // Black and white are both opaque, so alpha stays at 1 while the colour channels are halfway.
  EXPECT_NEAR(c.a, 1.f, 1e-6f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 45.f, 0.05f);
  EXPECT_NEAR(faded.a, 0.5f, 1e-3f);
  EXPECT_FLOAT_EQ(faded.r, 1.f) << "a fade keeps the colour";
}

}  // namespace
