/*
 * Sorts CPU time samples into one list per phase and sums them up on demand. The caller measures
 * with ThreadCpuMicros, picks the phase and calls Add; Summarize then works on a sorted copy, so
 * the samples stay in the order they came, and Lines turns each summary into text.
 */
#include "app/FrameStats.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quiver {

const char* FrameStats::Name(Phase phase) {
  switch (phase) {
    case Phase::Loading: return "loading";
    case Phase::SdkStartup: return "SDK start-up";
    case Phase::SceneBuild: return "scene build";
    case Phase::Merge: return "merge";
    case Phase::Run: return "run";
    case Phase::Shooting: return "shooting phase";
    case Phase::LevelEnd: return "level end";
  }
  return "?";
}

// The phases before a level is played are not returned here; the caller has to choose those
// itself. States without a case, such as Win or Restart, fall to the level's end.
FrameStats::Phase FrameStats::OfGameState(GameState state) {
  switch (state) {
    case GameState::Merge:
    case GameState::MergeToCollect: return Phase::Merge;
    case GameState::CollectToRunner:
    case GameState::Runner: return Phase::Run;
    case GameState::RunnerToFPS:
    case GameState::FPS: return Phase::Shooting;
    default: return Phase::LevelEnd;
  }
}

// Time spent asleep or blocked is not counted. Only the difference of two readings taken on the
// same thread is a duration.
double FrameStats::ThreadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

void FrameStats::Add(Phase phase, double micros, long long frame) {
  samples_[static_cast<size_t>(phase)].push_back({micros, frame});
}

FrameStats::Summary FrameStats::Summarize(Phase phase) const {
  const std::vector<Sample>& samples = samples_[static_cast<size_t>(phase)];
  Summary s;
  s.frames = samples.size();
  if (samples.empty()) return s;
  std::vector<double> times;
  times.reserve(samples.size());
  for (const Sample& sample : samples) {
    times.push_back(sample.micros);
    // The first sample is taken even at 0 us, so worstFrame is a real frame; on a tie the earlier
    // frame stays.
    if (sample.micros > s.max || times.size() == 1) {
      s.max = sample.micros;
      s.worstFrame = sample.frame;
    }
  }
  std::sort(times.begin(), times.end());
  // Nearest rank: the smallest time that at least p of the frames do not exceed.
  auto rank = [&](double p) {
    const size_t n = times.size();
    // With 10 frames the median is rank 5, times[4], and p99 is ceil(9.9) = 10, the maximum. The
    // clamp keeps the rank within 1 to n.
    const size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(n)));
    return times[std::clamp<size_t>(index, 1, n) - 1];
  };
  s.median = rank(0.5);
  s.p99 = rank(0.99);
  return s;
}

std::vector<std::string> FrameStats::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < kPhases; ++i) {
    const Phase phase = static_cast<Phase>(i);
    const Summary s = Summarize(phase);
    if (s.frames == 0) continue;
    char text[192];
    std::snprintf(text, sizeof text, "frame stats: %s: %zu frames, median %.1f us, p99 %.1f us, max %.1f us (frame %lld)",
                  Name(phase), s.frames, s.median, s.p99, s.max, s.worstFrame);
    lines.emplace_back(text);
  }
  return lines;
}

}  // namespace quiver
