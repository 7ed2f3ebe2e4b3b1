/*
 * Keeps the run's counts in short lists searched from the front and extended at the end, which is
 * what holds the order of first appearance.
 */
#include "app/RunTable.h"

namespace quiver {

void RunTable::Count(std::string_view row, std::string_view entry, int times) {
  Row* target = nullptr;
  for (Row& r : rows_)
    if (r.name == row) target = &r;
  // A row name not listed yet goes to the end of the table instead of being dropped.
  if (!target) target = &rows_.emplace_back(Row{std::string(row), {}});
  for (auto& [name, count] : target->entries)
    if (name == entry) {
      count += times;
      return;
    }
  target->entries.emplace_back(std::string(entry), times);
}

int RunTable::CountOf(std::string_view row, std::string_view entry) const {
  for (const Row& r : rows_)
    if (r.name == row)
      for (const auto& [name, count] : r.entries)
        if (name == entry) return count;
  // An unknown row and an unknown entry both read as 0; looking up adds nothing.
  return 0;
}

std::vector<std::string> RunTable::Lines() const {
  std::vector<std::string> lines;
  for (const Row& row : rows_) {
    std::string line = "met: " + row.name + ":";
    if (row.entries.empty()) line += " none";
    for (size_t i = 0; i < row.entries.size(); ++i)
      line += (i ? ", " : " ") + row.entries[i].first + " " + std::to_string(row.entries[i].second);
    lines.push_back(line);
  }
  return lines;
}

}  // namespace quiver
