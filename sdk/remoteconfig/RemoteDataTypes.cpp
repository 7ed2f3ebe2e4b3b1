/*
 * Keeps one table for the whole process that maps a class name to the function registering that
 * class's instance, and runs those functions for a list of names. Names come from a text resource,
 * are split by ParseNames and then looked up one after another, so instances are registered in the
 * order of the text. A game's own classes have to be in the table before Install runs, since a
 * name is looked up only at that moment.
 */
#include "sdk/remoteconfig/RemoteDataTypes.h"

#include <map>

#include "engine/resources/Resources.h"
#include "sdk/core/Brisvane.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/FilterData.h"

namespace brisvane {
namespace {
struct Known {
  bool builtIn;
  RemoteDataTypes::Registration registration;
};
// Built on the first call, so a class can be added even while other static objects are still being
// initialised.
std::map<std::string, Known, std::less<>>& Table() {
  static std::map<std::string, Known, std::less<>> table = [] {
    std::map<std::string, Known, std::less<>> t;
    t["FilterData"] = {true, [](ServiceLocator& l) -> std::shared_ptr<IRemoteConfigData> { return FilterData::RegisterInstance(l); }};
    t["AbTestData"] = {true, [](ServiceLocator& l) -> std::shared_ptr<IRemoteConfigData> { return AbTestData::RegisterInstance(l); }};
    return t;
  }();
  return table;
}
}  // namespace

// A second Add under the same name replaces the first. The entry counts as not built in, so
// ResetRegistrations drops it.
void RemoteDataTypes::Add(const std::string& name, Registration registration) { Table()[name] = {false, std::move(registration)}; }

void RemoteDataTypes::ResetRegistrations() { std::erase_if(Table(), [](const auto& entry) { return !entry.second.builtIn; }); }

std::vector<std::string> RemoteDataTypes::ParseNames(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  while (start <= text.size()) {
    // CR and LF each end a line, so "A\r\nB" gives "A", an empty line and "B"; the empty one is
    // dropped below.
    const size_t end = text.find_first_of("\r\n", start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
    if (!line.empty()) names.emplace_back(line);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return names;
}

bool RemoteDataTypes::Install(ServiceLocator& locator) {
  auto text = engine::Resources::LoadText(ResourceName);
  if (!text) return true;  // no resource: no remote data classes
  return Install(locator, ParseNames(*text));
}

bool RemoteDataTypes::Install(ServiceLocator& locator, const std::vector<std::string>& names) {
  for (const auto& name : names) {
    auto it = Table().find(name);
    if (it == Table().end()) {
      Brisvane::Logger().LogWarning("[RemoteConfig] No remote data class named \"" + name + "\"; skipped");
      continue;
    }
    if (!it->second.registration) {
      Brisvane::Logger().LogError(name + " is not a subclass of AbstractRemoteData<T>");
      return false;
    }
    it->second.registration(locator);
  }
  return true;
}

}  // namespace brisvane
