#pragma once
// A particle emitter, simulated by counts: particles are emitted by rate, bursts and Emit, and each
// lives `startLifetime` seconds (the lifetime at its emission). Stepped by the headless backend at
// the Render phase of every frame, by scaled time × simulationSpeed (unscaled with useUnscaledTime).
//
// Lifecycle: Play starts (or resumes) the cycle; a cycle lasts `duration` and repeats with `loop`.
// Without loop, emission ends at `duration` and the system stops once its last particle is gone.
// Stop ends emission (particles alive live out their lifetime, unless StopEmittingAndClear);
// Pause freezes everything; Clear removes every live particle. With playOnAwake the system plays
// each time its object becomes active; deactivating stops and clears it.
#include <deque>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

class ParticleSystem final : public Component {
 public:
  struct MainModule {
    float duration = 5.f;  // seconds of one cycle; below 0.05 is taken as 0.05
    bool loop = true;
    bool playOnAwake = true;
    Color startColor = Color::white();
    float startLifetime = 5.f;  // seconds
    float startSpeed = 5.f;     // units per second
    float startSize = 1.f;
    float startDelay = 0.f;  // seconds before the first cycle begins
    float simulationSpeed = 1.f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;  // emissions beyond it are dropped
    // How a drawn particle ends: it fades out over this last share of its life (0: no fade, 1: over
    // all of it) and shrinks or grows to this share of startSize by the end.
    float fadeOutShare = 1.f / 3.f;
    float endSizeShare = 1.f;
  };
  struct Burst {
    float time = 0.f;  // seconds into the cycle
    int count = 30;
    int cycleCount = 1;          // repeats within one cycle (0: every repeatInterval until the cycle ends)
    float repeatInterval = 0.01f;
  };
  struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10.f;  // particles per second
    int burstCount() const { return static_cast<int>(bursts.size()); }
    // An index outside the bursts gives a default burst (a warning).
    Burst GetBurst(int index) const;
    // An index outside the bursts is refused with a warning.
    void SetBurst(int index, const Burst& burst);
    void SetBursts(std::vector<Burst> list) { bursts = std::move(list); }
    std::vector<Burst> bursts;
  };

  ~ParticleSystem() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }
  EmissionModule& emission() { return emission_; }
  const EmissionModule& emission() const { return emission_; }

  // withChildren: also the particle systems of active children.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Emits `count` particles at once, playing or not (they age while the object is active).
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Not playing and no particle alive.
  bool isStopped() const { return !playing_ && !paused_ && particleCount_ == 0; }
  // Playing, past the start delay, inside a cycle and with emission on.
  bool isEmitting() const;
  int particleCount() const { return particleCount_; }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Particles emitted since the last Play (for the recorder and tests).
  int emittedTotal() const { return emittedTotal_; }

  // The live particles grouped by emission: when they were emitted (simulated seconds, steady for
  // as long as they live), seconds since then, the lifetime they were given, and how many share it.
  // For a backend that draws them.
  struct LiveBatch {
    double emittedAt;
    float age;
    float lifetime;
    int count;
  };
  std::vector<LiveBatch> liveBatches() const;

  // One simulation step of `dt` seconds before simulationSpeed (the backend calls it each frame).
  void Simulate(float dt);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class RenderWorld;
  struct Batch {
    double deathAt;  // in simulated seconds
    int count;
    float lifetime;
  };
  void EmitNow(int count);
  void Expire();
  void FireBursts(float from, float to);
  float cycleLength() const { return main_.duration < 0.05f ? 0.05f : main_.duration; }
  void ForEach(bool withChildren, void (ParticleSystem::*call)());
  void PlaySelf();
  void PauseSelf() { if (playing_) paused_ = true; }
  void ClearSelf();

  MainModule main_;
  EmissionModule emission_;
  std::deque<Batch> batches_;
  double simTime_ = 0.0;
  float time_ = 0.f;
  float delayLeft_ = 0.f;
  float rateCarry_ = 0.f;
  bool playing_ = false;
  bool paused_ = false;
  bool cycleDone_ = false;  // a non-looping cycle has ended
  int particleCount_ = 0;
  int emittedTotal_ = 0;
  int registrySlot_ = -1;
};

}  // namespace engine
