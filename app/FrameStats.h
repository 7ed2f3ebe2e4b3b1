#pragma once
// `quiver play --frame-stats`: the CPU time of every frame, grouped by what the game was doing,
// and per group the median, the 99th percentile, the worst and the worst frame's number.
#include <array>
#include <string>
#include <vector>

#include "game/common/GameState.h"

namespace quiver {

class FrameStats {
 public:
  enum class Phase { Loading, SdkStartup, SceneBuild, Merge, Run, Shooting, LevelEnd };
  static constexpr int kPhases = 7;
  static const char* Name(Phase phase);
  // The phase of a frame that ends in `state` (the level's own phases; the rest is its end).
  static Phase OfGameState(GameState state);

  // The calling thread's CPU time, in microseconds.
  static double ThreadCpuMicros();

  void Add(Phase phase, double micros, long long frame);
  // One line per phase that had frames, in phase order:
  // "frame stats: merge: 812 frames, median 41.2 us, p99 88.0 us, max 120.5 us (frame 640)".
  std::vector<std::string> Lines() const;

  struct Summary {
    size_t frames = 0;
    double median = 0, p99 = 0, max = 0;
    long long worstFrame = 0;
  };
  Summary Summarize(Phase phase) const;

 private:
  struct Sample {
    double micros;
    long long frame;
  };
  std::array<std::vector<Sample>, kPhases> samples_;
};

}  // namespace quiver
