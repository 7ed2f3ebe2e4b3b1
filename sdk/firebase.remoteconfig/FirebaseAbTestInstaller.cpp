/*
 * Rebuilds the A/B test list from remote config by joining two key families on the id that follows
 * their prefix. Each run that finds its services replaces the whole list, with an empty one when
 * there are no fetched values or the key lookup fails, so tests from an earlier run do not linger.
 */
#include "sdk/firebase.remoteconfig/FirebaseAbTestInstaller.h"

#include <map>
#include <string>
#include <vector>

#include "clients/remoteconfig/RemoteConfigClient.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/StringFormat.h"

namespace brisvane {

void FirebaseAbTestInstaller::UpdateABTestData() {
  auto& locator = ServiceLocator();
  auto data = locator.Resolve<AbTestData>();
  auto remoteConfig = locator.Resolve<IRemoteConfig>();
  if (!data || !remoteConfig) return;
  const RemoteConfigStatus status = remoteConfig->Status();
  if (status == RemoteConfigStatus::NotInitialized || status == RemoteConfigStatus::Defaults) {
    data->SetAbTestData({});
    return;
  }
  ILogger& logger = Brisvane::Logger();
  logger.LogInfo("[RemoteConfig] [Firebase] Ab test check");

  std::vector<std::string> nameKeys, groupKeys;
  try {
    // Thrown here so that a missing library shares the handler below, which logs it as
    // information; other exceptions are logged as errors.
    auto library = clients::RemoteConfigClient::Current();
    if (!library) throw clients::MissingObjectError("no remote config library");
    nameKeys = library->GetKeysByPrefix(NamePrefix);
    groupKeys = library->GetKeysByPrefix(GroupPrefix);
  } catch (const clients::MissingObjectError& e) {
    logger.LogInfo(StringFormat("{0} No AB test name/group detected : {1}", {LogLabel, e.what()}));
    data->SetAbTestData({});
    return;
  } catch (const std::exception& e) {
    logger.LogError(StringFormat("{0} Error occurs during name/group request {1}", {LogLabel, e.what()}));
    data->SetAbTestData({});
    return;
  }

  std::vector<std::string> ids;  // in the order first met, names first
  std::map<std::string, std::string> names, groups;
  auto collect = [&](const std::vector<std::string>& keys, const std::string& prefix, std::map<std::string, std::string>& into) {
    for (const auto& key : keys) {
      // Matches only at position 0, so the cut below leaves just the id: "AbTestName7" gives "7".
      if (key.rfind(prefix, 0) != 0) continue;
      const std::string id = key.substr(prefix.size());
      // Tested before the value is stored; afterwards the id would count as known and never enter
      // the list.
      if (!names.contains(id) && !groups.contains(id)) ids.push_back(id);
      into[id] = remoteConfig->GetString(key);
    }
  };
  collect(nameKeys, NamePrefix, names);
  collect(groupKeys, GroupPrefix, groups);

  std::vector<ABTest> tests;
  for (const auto& id : ids) {
    auto name = names.find(id);
    auto group = groups.find(id);
    // With names for 7 and 8 but a group only for 7, id 8 is dropped here without a warning.
    // Values that exist but are empty are warned about below.
    if (name == names.end() || group == groups.end()) continue;
    if (name->second.empty()) logger.LogWarning("[RemoteConfig] [Firebase] Test name for id " + id + " is null or empty");
    else if (group->second.empty()) logger.LogWarning("[RemoteConfig] [Firebase] Test group for id " + id + " is null or empty");
    else tests.push_back({name->second, group->second});
  }
  data->SetAbTestData(std::move(tests));
}

}  // namespace brisvane
