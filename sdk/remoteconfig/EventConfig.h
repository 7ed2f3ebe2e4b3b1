#pragma once
// One service's remote event filter as JSON: {"BlockedEvents": ["name", ...]}. Field names are
// case-sensitive; unknown fields are ignored.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brisvane {

class EventConfig {
 public:
  // Nothing when the list is absent.
  std::optional<std::vector<std::string>> BlockedEvents;

  // The config of a JSON text; nothing (with `*error` set) when the text is no JSON object or
  // "BlockedEvents" is not an array. Entries that are not texts are skipped.
  static std::optional<EventConfig> FromJson(std::string_view json, std::string* error = nullptr);

  // False without a list; the set is built on first use.
  bool IsEventBlocked(const std::string& name) const;

 private:
  mutable std::optional<std::set<std::string>> blocked_;
};

}  // namespace brisvane
