#pragma once
// The run's templates: a bow of every tier ("RunnerBow0".."RunnerBow<n-1>") with its holder,
// string, hands and rest and draw points, the flying arrow ("RunnerArrow") and an arrow visual
// per tier ("RunnerArrowVisual<i>") for the arrow-visual pool.
#include <string>

namespace quiver {

struct RunnerTemplates {
  static constexpr int kBowTiers = 5;
  static constexpr int kArrowTiers = 10;
  static std::string BowName(int tier) { return "RunnerBow" + std::to_string(tier); }
  static std::string VisualName(int tier) { return "RunnerArrowVisual" + std::to_string(tier); }
  static constexpr const char* kArrow = "RunnerArrow";
};

// Registers the templates above (again: a second call replaces them with the same recipes).
void RegisterRunnerTemplates();

}  // namespace quiver
