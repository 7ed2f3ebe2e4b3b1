/*
 * Simulates emission as counts and ages rather than as individual particles: those dying at the
 * same moment share one batch, and batches stay sorted by time of death. Simulate drives it all,
 * advancing the clock, expiring old batches, using up the start delay, then walking the emission
 * cycle to fire bursts and the steady rate through EmitNow. Play, Pause and Stop only change the
 * flags and counters that Simulate reads. The system is registered with the RenderWorld while
 * enabled.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

// An index out of range gives a default Burst and a warning; SetBurst ignores such a write.
ParticleSystem::Burst ParticleSystem::EmissionModule::GetBurst(int index) const {
  if (index < 0 || index >= burstCount()) {
    Log::Warning("ParticleSystem: burst " + std::to_string(index) + " asked of " + std::to_string(burstCount()));
    return {};
  }
  return bursts[index];
}

void ParticleSystem::EmissionModule::SetBurst(int index, const Burst& burst) {
  if (index < 0 || index >= burstCount()) {
    Log::Warning("ParticleSystem: burst " + std::to_string(index) + " refused; there are " + std::to_string(burstCount()));
    return;
  }
  bursts[index] = burst;
}

// Find may return null, in which case there is no world left to unregister from.
ParticleSystem::~ParticleSystem() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().Register(*this);
  if (main_.playOnAwake) PlaySelf();
}

// Live particles are discarded along with the play state, so enabling again starts empty and plays
// only if playOnAwake is set.
void ParticleSystem::OnDisable() {
  if (RenderWorld* world = RenderWorld::Find()) world->Unregister(*this);
  playing_ = false;
  paused_ = false;
  ClearSelf();
}

void ParticleSystem::ForEach(bool withChildren, void (ParticleSystem::*call)()) {
  if (!withChildren) {
    (this->*call)();
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) (system->*call)();
}

// After a pause only the flag is lifted, so cycle time, delay and fractional emission carry on
// where they were. A system already playing is left alone; otherwise the cycle restarts, without
// clearing particles still alive.
void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  cycleDone_ = false;
  time_ = 0.f;
  rateCarry_ = 0.f;
  delayLeft_ = std::max(0.f, main_.startDelay);
  emittedTotal_ = 0;
}

void ParticleSystem::Play(bool withChildren) { ForEach(withChildren, &ParticleSystem::PlaySelf); }

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  // The unary plus turns each lambda into a plain function pointer, giving both branches of the
  // conditional the same type. Clearing the paused flag matters: otherwise the next Play would
  // merely resume instead of starting over.
  auto stop = behavior == ParticleSystemStopBehavior::StopEmittingAndClear
                  ? +[](ParticleSystem& p) { p.playing_ = false; p.paused_ = false; p.ClearSelf(); }
                  : +[](ParticleSystem& p) { p.playing_ = false; p.paused_ = false; };
  if (!withChildren) {
    stop(*this);
    return;
  }
  for (ParticleSystem* system : GetComponentsInChildren<ParticleSystem>()) stop(*system);
}

void ParticleSystem::Pause(bool withChildren) { ForEach(withChildren, &ParticleSystem::PauseSelf); }
void ParticleSystem::Clear(bool withChildren) { ForEach(withChildren, &ParticleSystem::ClearSelf); }

void ParticleSystem::ClearSelf() {
  batches_.clear();
  particleCount_ = 0;
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  EmitNow(count);
}

bool ParticleSystem::isEmitting() const {
  return playing_ && !paused_ && !cycleDone_ && delayLeft_ <= 0.f && emission_.enabled;
}

// Requests are cut to the room left: with a maximum of 100 and 95 alive, asking for 10 adds 5.
// Particles with no lifetime, or one that is not finite, are never added or counted.
void ParticleSystem::EmitNow(int count) {
  const int room = std::max(0, main_.maxParticles - particleCount_);
  count = std::min(count, room);
  if (count <= 0) return;
  const float lifetime = std::isfinite(main_.startLifetime) ? std::max(0.f, main_.startLifetime) : 0.f;
  if (lifetime <= 0.f) return;  // born dead
  const double deathAt = simTime_ + lifetime;
  // Lifetimes usually repeat, so batches stay sorted by death; keep them sorted when they do not.
  auto it = std::upper_bound(batches_.begin(), batches_.end(), deathAt,
                             [](double t, const Batch& b) { return t < b.deathAt; });
  // The search lands just past any equal death times, so the batch before it is the only one that
  // can match. Merging keeps the list short when many particles are born in one step.
  if (it != batches_.begin() && std::prev(it)->deathAt == deathAt)
    std::prev(it)->count += count;
  else
    batches_.insert(it, Batch{deathAt, count, lifetime});
  particleCount_ += count;
  emittedTotal_ += count;
}

std::vector<ParticleSystem::LiveBatch> ParticleSystem::liveBatches() const {
  std::vector<LiveBatch> live;
  live.reserve(batches_.size());
  for (const Batch& b : batches_) {
    const float left = static_cast<float>(b.deathAt - simTime_);
    // Gives birth time, age, lifetime and count. A batch with lifetime 2 dying at 10 has, at time
    // 8.5, birth time 8 and age 0.5; the clamp absorbs rounding at both ends.
    live.push_back({b.deathAt - b.lifetime, std::clamp(b.lifetime - left, 0.f, b.lifetime), b.lifetime, b.count});
  }
  return live;
}

// Only the front needs checking because the batches are sorted by death. The small tolerance lets
// a batch due right now go despite rounding.
void ParticleSystem::Expire() {
  while (!batches_.empty() && batches_.front().deathAt <= simTime_ + 1e-9) {
    particleCount_ -= batches_.front().count;
    batches_.pop_front();
  }
}

// The range includes `from` but not `to`, so a burst on the border of two steps fires once. With
// time 0.5, interval 1 and from = 2, k starts at ceil(1.5) = 2, firing at 2.5.
void ParticleSystem::FireBursts(float from, float to) {
  if (!emission_.enabled) return;
  for (const Burst& burst : emission_.bursts) {
    // The floor keeps the division below away from zero. A cycle count of 0 or less repeats
    // without limit, ended by the range check in the loop.
    const float interval = burst.repeatInterval > 0.0001f ? burst.repeatInterval : 0.0001f;
    const int cycles = burst.cycleCount > 0 ? burst.cycleCount : std::numeric_limits<int>::max();
    // Repetitions k with from <= time + k * interval < to.
    int k = burst.time >= from ? 0 : static_cast<int>(std::ceil((from - burst.time) / interval - 1e-6f));
    for (; k < cycles; ++k) {
      const float at = burst.time + static_cast<float>(k) * interval;
      if (at >= to) break;
      if (at >= from) EmitNow(burst.count);
    }
  }
}

void ParticleSystem::Simulate(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (paused_ || !(dt > 0.f) || !std::isfinite(dt)) return;
  const float speed = std::isfinite(main_.simulationSpeed) ? std::max(0.f, main_.simulationSpeed) : 0.f;
  float step = dt * speed;
  if (step <= 0.f) return;
  // The clock moves even when the system is not playing, so particles left after Stop still age
  // and expire. Births later in this step use the advanced time.
  simTime_ += step;
  Expire();
  if (!playing_) return;

  if (delayLeft_ > 0.f) {
    const float used = std::min(delayLeft_, step);
    delayLeft_ -= used;
    // Only what remains after the delay reaches the cycle: a delay of 0.1 and a step of 0.25 leave
    // 0.15 for emission.
    step -= used;
    if (step <= 0.f) return;
  }
  // Walk the cycle, wrapping with loop; a step longer than many cycles is bounded.
  for (int guard = 0; step > 0.f && !cycleDone_ && guard < 64; ++guard) {
    const float length = cycleLength();
    const float from = time_;
    const float to = std::min(length, time_ + step);
    const float span = to - from;
    FireBursts(from, to);
    if (emission_.enabled && emission_.rateOverTime > 0.f && std::isfinite(emission_.rateOverTime)) {
      // The fraction carries over between steps, otherwise low rates would never emit. At 10 per
      // second and steps of 0.016, each adds 0.16; the seventh reaches 1.12, emits one and keeps
      // 0.12.
      rateCarry_ += emission_.rateOverTime * span;
      const int whole = static_cast<int>(std::floor(rateCarry_));
      rateCarry_ -= static_cast<float>(whole);
      EmitNow(whole);
    }
    step -= span;
    time_ = to;
    // When looping, the rest of the step continues from the start of the next cycle; otherwise
    // emission ends here.
    if (time_ >= length) {
      if (main_.loop) {
        time_ = 0.f;
      } else {
        cycleDone_ = true;
      }
    }
  }
  // A finished system counts as playing until its last particle has expired.
  if (cycleDone_ && particleCount_ == 0) playing_ = false;
}

}  // namespace engine
