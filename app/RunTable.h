#pragma once
// What a run met, counted by row (game states, pieces, kills, gates, rewarded flows, panels) and
// printed as a table at the end of the run. Rows and entries keep the order they first appeared
// in, so the same run prints the same table.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quiver {

class RunTable {
 public:
  // The rows, in the order the table prints them.
  static constexpr const char* kStates = "game states";
  static constexpr const char* kPieces = "pieces";
  static constexpr const char* kEnemiesKilled = "enemies killed";
  static constexpr const char* kBossesKilled = "bosses killed";
  static constexpr const char* kGates = "gates passed";
  static constexpr const char* kRewarded = "rewarded";
  static constexpr const char* kPanels = "panels";

  void Count(std::string_view row, std::string_view entry, int times = 1);
  int CountOf(std::string_view row, std::string_view entry) const;
  // One line per row, "met: gates passed: FireRate 4, X2 1"; a row with nothing says "none".
  std::vector<std::string> Lines() const;

 private:
  struct Row {
    std::string name;
    std::vector<std::pair<std::string, int>> entries;
  };
  std::vector<Row> rows_ = {{kStates, {}}, {kPieces, {}},  {kEnemiesKilled, {}}, {kBossesKilled, {}},
                            {kGates, {}},  {kRewarded, {}}, {kPanels, {}}};
};

}  // namespace quiver
