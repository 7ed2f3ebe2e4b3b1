/*
 * Times the SDK's start-up on one real-time clock: InitStarted keeps the start, module and service
 * times collect in moduleInfos_, and InitCompleted hands listeners a copy of them. InitStarted has
 * to run first, because the total is measured from startTime_, which is 0 until then. Times
 * recorded after InitCompleted reach the map but not the published copy.
 */
#include "sdk/core/InitObserver.h"

#include <cstdio>

#include "sdk/core/Brisvane.h"
#include "sdk/core/CommonUtility.h"
#include "sdk/core/RoutinesUtility.h"

namespace brisvane {

float ModuleInfo::UserDependentTime() const {
  float sum = 0.f;
  for (const auto& r : Records)
    if (r.IsUserDependent) sum += r.Time;
  return sum;
}

double InitObserver::CurrentTime() const { return RoutinesUtility::RealtimeNow(); }

double InitObserver::InitStarted() {
  startTime_ = CurrentTime();
  Brisvane::Logger().LogInfo("Start BrisvaneSDK initialization");
  return startTime_;
}

double InitObserver::InitCompleted() {
  const double now = CurrentTime();
  initTime_ = now - startTime_;
  Brisvane::Logger().LogInfo("BrisvaneSDK initialization time " + CommonUtility::ToStringInvariant(initTime_, 3));
  // The info is a local object, so a listener that needs it after the event must copy it.
  BrisvaneInitInfo info(static_cast<float>(now), static_cast<float>(initTime_), moduleInfos_);
  OnInitDataReady.Invoke(info);
  return now;
}

// Creates the entry on first use, so unit times may arrive before the module's own time.
ModuleInfo& InitObserver::Info(ModuleType module) {
  auto it = moduleInfos_.find(module);
  if (it == moduleInfos_.end()) it = moduleInfos_.emplace(module, ModuleInfo{ToString(module), 0.f, {}}).first;
  return it->second;
}

void InitObserver::SetModuleUnitInitTime(ModuleType module, const std::string& name, double startTime, bool isUserDependent) {
  Info(module).Records.push_back({isUserDependent, name, static_cast<float>(CurrentTime() - startTime)});
}

void InitObserver::SetModuleInitTime(ModuleType module, double startTime) {
  Info(module).InitTime = static_cast<float>(CurrentTime() - startTime);
}

void InitObserver::SubscribeToInitializer(IInitializable& service, ModuleType module, const std::string& serviceName) {
  std::weak_ptr<InitObserver> weak = weak_from_this();
  const IInitializable* key = &service;
  // The start is preset to now, so a service that raises no start event is timed from its
  // subscription.
  watched_[key] = {serviceName, CurrentTime(), module};
  service.OnServiceInitializationStart.Add(weak, [this, key](IInitializable*) { watched_[key].start = CurrentTime(); });
  service.OnServiceInitialized.Add(weak, [this, key](IInitializable*, InitializationStatus) {
    auto it = watched_.find(key);
    if (it == watched_.end()) return;
    SetModuleUnitInitTime(it->second.module, it->second.name, it->second.start, false);
    // Dropping the entry makes a repeated end event a no-op; the status is ignored, so failed
    // services are timed too.
    watched_.erase(it);
  });
}

}  // namespace brisvane
