/*
 * Builds sequences from small tweens on two floats and steps time to check where each nested tween
 * and callback falls on the shared time line. Callbacks leave named notes in a log, and taking the
 * log also empties it, so each check sees only what happened since the last one. Times in the
 * tests add up over successive runs, and many runs stop short of or just past a boundary to stay
 * clear of rounding.
 */
#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "tests/engine/tween/TweenTestSupport.h"

using namespace engine;
using tween_test::TweenTest;
using Steps = std::vector<std::string>;

namespace {

class SequenceTest : public TweenTest {
 protected:
  float x = 0.f, y = 0.f;
  // The tween reads its start value through the getter when it begins, not when it is built, so a
  // later tween on `x` continues from wherever an earlier one left it. Linear easing lets the
  // expected values be worked out by proportion.
  TweenRef X(float end, float duration) {
    return Tweens::To<float>([this] { return x; }, [this](float v) { x = v; }, end, duration).SetEase(Ease::Linear);
  }
  TweenRef Y(float end, float duration) {
    return Tweens::To<float>([this] { return y; }, [this](float v) { y = v; }, end, duration).SetEase(Ease::Linear);
  }
};

TEST_F(SequenceTest, AppendJoinIntervalCallbacksAndInsertKeepTheirTimes) {
  TweenRef a = X(10.f, 1.f);
  TweenRef c = X(20.f, 1.f).OnStart(Note("C start"));
  SequenceRef seq = Tweens::Sequence()
                        .Append(a)                // 0 .. 1
                        .Join(Y(4.f, 0.5f))       // 0 .. 0.5
                        .AppendInterval(0.5f)     // 1 .. 1.5
                        .AppendCallback(Note("cb"))  // 1.5
                        .Append(c)                // 1.5 .. 2.5
                        .InsertCallback(0.25f, Note("quarter"));
  seq.OnComplete(Note("done"));
  // Append extends the end of the time line, while Join shares the start of the tween appended
  // before it: 1 + 0.5 + 1 = 2.5. The callback at 0.25 adds no length.
  EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
  EXPECT_EQ(Tweens::TotalActiveTweens(), 1) << "nested tweens belong to the sequence";

  Run(0.5);
  EXPECT_NEAR(x, 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(y, 4.f);
  EXPECT_EQ(Take(), Steps{"quarter"});
  Run(0.75);  // 1.25: inside the interval
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_TRUE(Take().empty());
  // Both notes fall at 1.5 and come in the order they were added. C is then 0.25 s in, so x is 10
  // + (20 - 10) * 0.25 = 12.5.
  Run(0.5);  // 1.75
  EXPECT_EQ(Take(), (Steps{"cb", "C start"}));
  EXPECT_NEAR(x, 12.5f, 1e-3f) << "C starts from where A left x";
  Run(0.8);
  EXPECT_FLOAT_EQ(x, 20.f);
  EXPECT_EQ(Take(), Steps{"done"});
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(a.IsActive()) << "nested tweens die with their sequence";
}

// The prepended interval and the tween's own delay add up: 0.5 + 0.5 + 1 = 2. Nothing moves before
// 1.0, and at 1.5 the tween is half done.
TEST_F(SequenceTest, NestedDelayAndPrependMoveTweensLater) {
  SequenceRef seq = Tweens::Sequence().Append(X(10.f, 1.f).SetDelay(0.5f)).PrependInterval(0.5f);
  EXPECT_FLOAT_EQ(seq.Duration(), 2.f);
  Run(0.95);
  EXPECT_FLOAT_EQ(x, 0.f);
  Run(0.55);  // 1.5: halfway through the tween
  EXPECT_NEAR(x, 5.f, 1e-3f);
}

// Two loops of a 2 s time line last 4 s. In the second, the position is 4 minus the elapsed time,
// so 2.5 s lands on 1.5 and gives the same values as on the way out.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimeLineBackwards) {
  SequenceRef seq = Tweens::Sequence().Append(X(10.f, 1.f)).Append(Y(10.f, 1.f)).InsertCallback(0.5f, Note("cb"));
  seq.SetLoops(2, LoopType::Yoyo);
  Run(1.5);
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_NEAR(y, 5.f, 1e-3f);
  Run(1.0);  // 2.5: time line at 1.5 on the way back
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_NEAR(y, 5.f, 1e-3f);
  Run(1.0);  // 3.5: time line at 0.5
  EXPECT_NEAR(x, 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(y, 0.f);
  // 4.1 s in total, just past both loops, so x is back at its start and the sequence has ended.
  Run(0.6);
  EXPECT_FLOAT_EQ(x, 0.f);
  EXPECT_FALSE(seq.IsActive());
  EXPECT_EQ(Take(), Steps{"cb"}) << "callbacks run forwards only";
}

TEST_F(SequenceTest, RestartLoopsReplayNestedTweensAndCallbacks) {
  int nestedCompletes = 0;
  SequenceRef seq = Tweens::Sequence()
                        .AppendCallback(Note("begin"))
                        .Append(X(10.f, 1.f).OnComplete([&] { ++nestedCompletes; }))
                        .Append(Y(10.f, 1.f));
  seq.SetLoops(2).OnStepComplete(Note("loop"));
  // Loop 2 must rewind both floats first: x is halfway again and y is back at 0 although loop 1
  // left it at 10.
  Run(2.5);  // loop 2 at 0.5
  EXPECT_NEAR(x, 5.f, 1e-3f);
  EXPECT_FLOAT_EQ(y, 0.f) << "the later tween went back to its start";
  Run(1.6);
  EXPECT_FLOAT_EQ(y, 10.f);
  EXPECT_EQ(nestedCompletes, 2);
  // At the loop boundary the step-complete note comes before the next loop's opening callback.
  EXPECT_EQ(Take(), (Steps{"begin", "loop", "begin", "loop"}));
}

TEST_F(SequenceTest, KillAndCompleteReachTheNestedTweens) {
  TweenRef inner = X(10.f, 1.f);
  SequenceRef seq = Tweens::Sequence().Append(inner).AppendCallback(Note("cb")).Append(Y(5.f, 1.f));
  seq.OnComplete(Note("done")).OnKill(Note("kill"));
  Run(0.5);
  // Completing at 0.5 s jumps to the end but still fires the callback it skips over, and takes the
  // second tween to its end although that had not begun.
  seq.Complete();
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_FLOAT_EQ(y, 5.f);
  EXPECT_EQ(Take(), (Steps{"cb", "done", "kill"}));
  EXPECT_FALSE(inner.IsActive());

  // x is 10 here after the completion above, so half a second of a one-second tween to 0 leaves it
  // at 5.
  SequenceRef other = Tweens::Sequence().Append(X(0.f, 1.f)).OnKill(Note("kill"));
  Run(0.5);
  other.Kill();
  Run(1.0);
  EXPECT_NEAR(x, 5.f, 1e-3f) << "killed where it was";
  EXPECT_EQ(Take(), Steps{"kill"});
}

// The move and the x tween start together. Losing the move's target halfway must neither stop the
// sequence nor shorten it: it still lasts the 2 s of the joined tween.
TEST_F(SequenceTest, ANestedTweenWithADestroyedTargetIsSkippedAndTheRestGoesOn) {
  Transform* doomed = MakeTransform("doomed");
  SequenceRef seq = Tweens::Sequence().Append(Tweens::Move(doomed, {1.f, 0.f, 0.f}, 1.f)).Join(X(10.f, 2.f));
  seq.OnComplete(Note("done"));
  Run(0.5);
  Object::DestroyImmediate(doomed->gameObject());  // freed now: a touch would be a use after free
  Run(1.6);
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_EQ(Take(), Steps{"done"});
}

TEST_F(SequenceTest, RefusesTweensThatCannotBeNested) {
  testing_support::LogCapture log;
  TweenRef running = X(1.f, 5.f);
  // Lets `running` start on its own, which is what makes it unfit for nesting.
  Run(0.1);
  TweenRef fresh = Y(1.f, 1.f);
  // Only the first append of `fresh` counts, so the duration below is 1, not 2 or 6.
  SequenceRef seq = Tweens::Sequence().Append(running).Append(fresh).Append(fresh);
  EXPECT_TRUE(log.Contains("already ran"));
  EXPECT_TRUE(log.Contains("one sequence only"));
  EXPECT_FLOAT_EQ(seq.Duration(), 1.f);
  EXPECT_TRUE(running.IsPlaying()) << "a refused tween runs on its own";
  // This run starts the sequence, so its time line is fixed and the append below is refused.
  Run(0.1);
  seq.Append(Y(2.f, 1.f));
  EXPECT_TRUE(log.Contains("after the sequence started"));
}

TEST_F(SequenceTest, TargetAndIdWorkOnSequencesToo) {
  Transform* owner = MakeTransform();
  Tweens::Sequence().Append(X(1.f, 1.f)).SetTarget(owner->gameObject()).SetId("intro");
  EXPECT_TRUE(Tweens::IsTweening("intro"));
  // Passing true completes before killing, so x reaches 1 without any time passing. The count is 1
  // because the nested tween is not counted apart from its sequence.
  EXPECT_EQ(Tweens::Kill(owner->gameObject(), true), 1);
  EXPECT_FLOAT_EQ(x, 1.f);
}

}  // namespace
