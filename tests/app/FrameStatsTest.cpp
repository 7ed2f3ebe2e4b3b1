// The per-phase frame figures of `quiver play --frame-stats`: nearest-rank median and p99, the
// worst frame by number, phases kept apart and only those with frames printed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FrameStats.h"

namespace quiver {
namespace {

using Phase = FrameStats::Phase;

// One row of the rank test: the times put in and the figures expected back.
struct RankCase {
  const char* name;
  std::vector<double> micros;  // in frame order, frames numbered from 1
  double median, p99, max;
  long long worstFrame;
};

class FrameStatsRanks : public ::testing::TestWithParam<RankCase> {};

TEST_P(FrameStatsRanks, MedianP99AndWorstFrame) {
  const RankCase& c = GetParam();
  FrameStats stats;
  // Frame numbers start at 1, so index 0 is reported as frame 1.
  for (size_t i = 0; i < c.micros.size(); ++i) stats.Add(Phase::Run, c.micros[i], static_cast<long long>(i + 1));
  const FrameStats::Summary s = stats.Summarize(Phase::Run);
  EXPECT_EQ(s.frames, c.micros.size());
  EXPECT_DOUBLE_EQ(s.median, c.median);
  EXPECT_DOUBLE_EQ(s.p99, c.p99);
  EXPECT_DOUBLE_EQ(s.max, c.max);
  EXPECT_EQ(s.worstFrame, c.worstFrame);
}

// Descending order makes the figures depend on sorting: read unsorted, the 99th value would be 2,
// not 99.
std::vector<double> Hundred() {
  std::vector<double> v;
  for (int i = 100; i >= 1; --i) v.push_back(i);  // the worst first
  return v;
}

// Nearest rank takes the value at position ceil(p * n) in sorted order. For 4, 1, 3, 2 the median
// is at ceil(0.5 * 4) = 2, which is 2, and p99 at ceil(0.99 * 4) = 4, which is 4. In the last row
// 9 occurs in frames 2 and 3, and the earlier one is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameStatsRanks,
    ::testing::Values(RankCase{"OneFrame", {7}, 7, 7, 7, 1}, RankCase{"EvenCountTakesTheLowerMiddle", {4, 1, 3, 2}, 2, 4, 4, 1},
                      RankCase{"HundredFrames", Hundred(), 50, 99, 100, 1},
                      RankCase{"FirstOfEqualWorstFrames", {1, 9, 9, 2}, 2, 9, 9, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameStats, PhasesAreKeptApartAndOnlyThoseWithFramesArePrinted) {
  FrameStats stats;
  stats.Add(Phase::Merge, 40, 10);
  stats.Add(Phase::Shooting, 150, 11);
  // The merge phase now holds 40 and 60: its median is the lower value, and its worst frame is 12,
  // the number passed in, not a position within the phase.
  stats.Add(Phase::Merge, 60, 12);
  EXPECT_EQ(stats.Summarize(Phase::Merge).frames, 2u);
  EXPECT_EQ(stats.Summarize(Phase::Loading).frames, 0u);
  const std::vector<std::string> lines = stats.Lines();
  // Loading has no frames and so gets no line. The assertion stops the test before the lines are
  // indexed.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "frame stats: merge: 2 frames, median 40.0 us, p99 60.0 us, max 60.0 us (frame 12)");
  EXPECT_EQ(lines[1], "frame stats: shooting phase: 1 frames, median 150.0 us, p99 150.0 us, max 150.0 us (frame 11)");
}

}  // namespace
}  // namespace quiver
