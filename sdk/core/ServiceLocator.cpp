/*
 * Keeps the bindings of types and runs the installers that are given this locator to work on. An
 * installer of Instant priority runs as soon as it is added; the others wait for
 * ProcessInstallers, which runs them by priority. OnStrategySet hands a binding to the callback
 * waiting for its type, and Dispose drops the bindings and the waiting callbacks.
 */
#include "sdk/core/ServiceLocator.h"

#include <algorithm>

#include "sdk/core/Brisvane.h"

namespace brisvane {

const char* ToString(InstallerPriority priority) {
  switch (priority) {
    case InstallerPriority::Instant: return "Instant";
    case InstallerPriority::ModulesInitializer: return "ModulesInitializer";
    case InstallerPriority::Module: return "Module";
    case InstallerPriority::Service: return "Service";
    case InstallerPriority::AnalyticsService: return "AnalyticsService";
    case InstallerPriority::AdvertisingService: return "AdvertisingService";
    case InstallerPriority::Default: return "Default";
    case InstallerPriority::Debug: return "Debug";
  }
  return "Unknown";
}

// The first match is returned, still owned by dependencies_; null means the type is not bound.
IBindInfo* ServiceLocator::Find(std::type_index type) const {
  for (const auto& entry : dependencies_)
    if (entry.first == type) return entry.second.get();
  return nullptr;
}

void ServiceLocator::AddInstaller(std::shared_ptr<IServiceInstaller> installer) {
  if (!installer) {
    Brisvane::Logger().LogError("Installer cannot be null.");
    return;
  }
  const std::type_index type = DynamicTypeOf(installer);
  for (const auto& record : installers_) {
    // Compared by type, so a second object of the same installer class is refused as well.
    if (record.type == type) {
      Brisvane::Logger().LogWarning("Installer already added: " + TypeNameOf(DynamicTypeOf(installer)));
      return;
    }
  }
  installers_.push_back({installer, type, false});
  if (installer->Priority() == InstallerPriority::Instant) Install(installers_.back());
}

void ServiceLocator::Install(InstallerInfo& record) {
  if (record.IsInstalled) return;
  record.IsInstalled = true;  // set first: an installer that adds installers never re-enters itself
  // This copy keeps the installer alive, and the record is not touched after the Install call,
  // since a nested AddInstaller may move the vector and leave the reference dangling.
  auto installer = record.installer;
  Brisvane::Logger().LogInfo("Installing " + TypeNameOf(DynamicTypeOf(installer)) + " (priority " +
                             ToString(installer->Priority()) + ")");
  installer->Install(*this);
}

void ServiceLocator::ProcessInstallers() {
  struct Pending {
    std::shared_ptr<IServiceInstaller> installer;
    size_t order;
  };
  // A snapshot: an installer added during the loop that is not Instant waits for the next call.
  std::vector<Pending> pending;
  for (size_t i = 0; i < installers_.size(); ++i)
    if (!installers_[i].IsInstalled) pending.push_back({installers_[i].installer, i});
  // Stable, so equal priorities keep the order of adding: A, B, C with priorities 2, 0, 2 run as
  // B, A, C.
  std::stable_sort(pending.begin(), pending.end(), [](const Pending& a, const Pending& b) {
    return static_cast<int>(a.installer->Priority()) < static_cast<int>(b.installer->Priority());
  });
  for (const auto& p : pending) {
    // Look the record up again: installing may add records and move the vector.
    for (auto& record : installers_) {
      if (record.installer == p.installer) {
        Install(record);
        break;
      }
    }
  }
}

void ServiceLocator::OnStrategySet(const std::shared_ptr<IBindInfo>& info) {
  for (auto it = bindSubscribers_.begin(); it != bindSubscribers_.end(); ++it) {
    if (it->first == info->BoundType()) {
      // Taken out and erased before the call, so it fires once and may itself change
      // bindSubscribers_ without upsetting this loop.
      auto callback = std::move(it->second);
      bindSubscribers_.erase(it);
      callback(info);
      return;
    }
  }
}

// Installer records stay with their flags, so a later ProcessInstallers does not run the same ones
// again.
void ServiceLocator::Dispose() {
  dependencies_.clear();
  bindSubscribers_.clear();
}

void ServiceLocator::WarnAlreadyBound(const std::string& typeName) {
  Brisvane::Logger().LogWarning(typeName + " is already binded! Skipped.");
}

void ServiceLocator::ErrorSubscriberReplaced(const std::string& typeName) {
  Brisvane::Logger().LogError("Subscriber for type bind already added - overriding: " + typeName);
}

void ServiceLocator::WarnNullCallback() { Brisvane::Logger().LogWarning("Callback cannot be null."); }

}  // namespace brisvane
