/*
 * Steps a particle system on a virtual clock and compares particle counts with times worked out by
 * hand. The fixture sets a cycle of 2 s, a lifetime of 1 s and a single burst of 10 at the start;
 * each test changes what it needs and then ticks. Since a tick lasts 0.1 s, frame numbers
 * translate directly into seconds. The tests cover cycles, stopping, pausing, limits, time scaling
 * and the batches of living particles.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// 10 frames per second; the system is configured before the first frame steps it.
class ParticleSystemTest : public ::testing::Test {
 protected:
  Engine engine{std::make_unique<VirtualClock>(0.1)};
  ParticleSystem* ps = nullptr;

  void SetUp() override {
    ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
    auto& main = ps->main();
    main.duration = 2.f;
    main.startLifetime = 1.f;
    // With the steady rate at zero, particles come from the burst alone, which makes the counts
    // exact.
    ps->emission().rateOverTime = 0.f;
    ps->emission().SetBursts({ParticleSystem::Burst{0.f, 10, 1, 0.01f}});
  }
  // Particle count after each of `frames` frames.
  std::vector<int> Counts(int frames) {
    // Entry i is taken after i + 1 ticks, so index 14 means 1.5 s.
    std::vector<int> out;
    for (int i = 0; i < frames; ++i) {
      engine.Tick();
      out.push_back(ps->particleCount());
    }
    return out;
  }
};

TEST_F(ParticleSystemTest, LoopingBurstRepeatsEachCycleAndParticlesDieByLifetime) {
  ASSERT_TRUE(ps->isPlaying());  // playOnAwake
  const auto counts = Counts(35);
  EXPECT_EQ(counts[0], 10);
  EXPECT_EQ(counts[5], 10);
  EXPECT_EQ(counts[14], 0);   // 1.5 s: the first burst has died
  EXPECT_EQ(counts[24], 10);  // 2.5 s: the second cycle's burst
  EXPECT_EQ(counts[34], 0);
  // Bursts come 2 s apart and live 1 s, so two of them never overlap.
  EXPECT_EQ(*std::max_element(counts.begin(), counts.end()), 10);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsOnceItsLastParticleIsGone) {
  ps->main().loop = false;
  ps->main().duration = 1.f;
  ps->main().startLifetime = 2.f;
  // Emission ends with the 1 s cycle, but particles born at the start live to 2 s. At 1.5 s the
  // system therefore still plays without emitting.
  Counts(15);  // 1.5 s
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);
  Counts(15);  // 3 s
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(ParticleSystemTest, RateEmitsOverTimeAndCountSettlesAtRateTimesLifetime) {
  ps->emission().SetBursts({});
  ps->emission().rateOverTime = 20.f;
  ps->main().startLifetime = 0.5f;
  Counts(20);
  // 2 s at 20 per second emits 40, and a lifetime of 0.5 s keeps about 10 alive. The margins allow
  // for births and deaths that fall on a frame boundary.
  EXPECT_NEAR(ps->emittedTotal(), 40, 1);
  EXPECT_NEAR(ps->particleCount(), 10, 2);
}

TEST_F(ParticleSystemTest, StopClearEmitAndTheEmissionSwitch) {
  Counts(2);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 10);  // live out their lifetime
  Counts(12);
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Emit(7);  // works while stopped
  EXPECT_EQ(ps->particleCount(), 7);
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);

  ps->emission().enabled = false;
  ps->Play();
  Counts(5);
  EXPECT_EQ(ps->particleCount(), 0);
  // Stopping with a clear rewinds the system, so the burst times below count from the next Play.
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);

  ps->emission().enabled = true;
  ps->emission().SetBurst(0, ParticleSystem::Burst{0.5f, 3, 2, 0.2f});  // 3 at 0.5 s and at 0.7 s
  ps->Play();
  Counts(6);
  EXPECT_EQ(ps->particleCount(), 3);
  Counts(2);
  EXPECT_EQ(ps->particleCount(), 6);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndPauseFreezes) {
  ps->main().maxParticles = 4;
  Counts(1);
  EXPECT_EQ(ps->particleCount(), 4);
  ps->Pause();
  EXPECT_TRUE(ps->isPaused());
  Counts(20);
  EXPECT_EQ(ps->particleCount(), 4);  // frozen, nothing aged
  ps->Play();
  // These frames bring the system to about 1.6 s: past the lifetime, yet short of the next cycle's
  // burst at 2 s.
  Counts(15);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayWithChildrenAndDeactivationClears) {
  auto* child = GameObject::Create("Sparks", ps->transform())->AddComponent<ParticleSystem>();
  // Stopping the child alone first means that it can play again only if the parent's Play reaches
  // it.
  child->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->Stop(true);
  EXPECT_FALSE(child->isPlaying());
  ps->Play(true);
  EXPECT_TRUE(child->isPlaying());
  Counts(1);
  EXPECT_GT(ps->particleCount(), 0);
  ps->gameObject()->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_EQ(child->particleCount(), 0);
}

TEST_F(ParticleSystemTest, TimeScaleAndSimulationSpeedScaleTheClock) {
  ps->main().simulationSpeed = 2.f;  // 1 s lifetime lasts 0.5 s of frames
  // Seven frames at double speed make 1.4 s of system time, after the particles die and before the
  // next burst at 2 s.
  Counts(7);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  ps->main().simulationSpeed = 1.f;
  Time::SetTimeScale(0.f);
  ps->Play();
  // Even the burst at time 0 waits for a step, so it fires on the first unscaled frame below.
  Counts(5);
  EXPECT_EQ(ps->particleCount(), 0);  // no scaled time, no step
  ps->main().useUnscaledTime = true;
  Counts(1);
  EXPECT_EQ(ps->particleCount(), 10);
  // The scale is set through a static function, so the test puts back 1 instead of leaving it at
  // 0.
  Time::SetTimeScale(1.f);
}

}  // namespace

namespace {

TEST_F(ParticleSystemTest, LiveBatchesTellEachEmissionsAgeAndKeepItsEmissionTime) {
  ps->emission().SetBursts({ParticleSystem::Burst{0.f, 10, 1, 0.01f}, ParticleSystem::Burst{0.5f, 4, 1, 0.01f}});
  Counts(8);  // 0.8 s: both bursts alive
  const auto first = ps->liveBatches();
  ASSERT_EQ(first.size(), 2u);
  int total = 0;
  for (const auto& b : first) {
    total += b.count;
    EXPECT_FLOAT_EQ(b.lifetime, 1.f);
    EXPECT_GE(b.age, 0.f);
    EXPECT_LE(b.age, b.lifetime);
  }
  EXPECT_EQ(total, ps->particleCount());
  // Batches are listed oldest first: the burst from the start comes before the one at 0.5 s.
  EXPECT_GT(first[0].age, first[1].age);  // the older burst dies first
  Counts(1);
  const auto later = ps->liveBatches();
  ASSERT_EQ(later.size(), 2u);
  // The emission time identifies a batch across frames and stays fixed, while its age grows by the
  // 0.1 s of one tick.
  EXPECT_DOUBLE_EQ(later[1].emittedAt, first[1].emittedAt);
  EXPECT_NEAR(later[1].age - first[1].age, 0.1f, 1e-4f);
}

}  // namespace
