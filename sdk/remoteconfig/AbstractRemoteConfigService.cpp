/*
 * Carries a backend from listener hook-up to status events. Real-time updates and both ends of a
 * fetch bring the values or keys up to date first, then go through SetStatus, and raise their own
 * event last. Subscribers of StatusChanged may therefore read the backend back from inside their
 * handler.
 */
#include "sdk/remoteconfig/AbstractRemoteConfigService.h"

#include "sdk/core/Brisvane.h"
#include "sdk/core/JsonUtility.h"
#include "sdk/remoteconfig/StringFormat.h"

namespace brisvane {

void AbstractRemoteConfigService::Initialize(const KeyValueMap& defaults) {
  (void)defaults;
  // Dropping the old connection first keeps a repeated Initialize from handling each update twice.
  listenerConnection_.Disconnect();
  updateListener = Brisvane::ServiceLocator().Resolve<IRemoteConfigUpdateListener>();
  if (!updateListener) return;
  std::weak_ptr<AbstractRemoteConfigService> weak = weak_from_this();
  listenerConnection_ = updateListener->Updated.Add([weak] {
    if (auto self = weak.lock()) self->OnRemoteUpdated();
  });
}

void AbstractRemoteConfigService::Dispose() {
  if (!updateListener) return;
  listenerConnection_.Disconnect();
  updateListener->StopTracking();
}

void AbstractRemoteConfigService::SetStatus(RemoteConfigStatus status) {
  Brisvane::Logger().LogInfo(StringFormat("{0} new remote service status: {1}, old: {2}", {RemoteConfigLabel(), ToString(status), ToString(status_)}));
  // Stored before the event is raised, because handlers such as the facade's cache refresh call
  // Status() again.
  status_ = status;
  StatusChanged.Invoke(status);
}

void AbstractRemoteConfigService::OnRemoteUpdated() {
  if (status_ == RemoteConfigStatus::NotInitialized) return;
  // Must precede SetStatus: the facade copies GetAllKeyValues() while StatusChanged runs and would
  // otherwise cache the old values.
  UpdateValues();
  SetStatus(RemoteConfigStatus::Remotes);
  ValuesUpdated.Invoke();
  VariantMap values;
  for (const auto& [key, value] : GetAllKeyValues()) values.Set(key, value.StringValue());
  Brisvane::Logger().LogInfo(RemoteConfigLabel() + StringFormat("Remote updated values: {0}", {JsonUtility::Serialize(values)}));
}

void AbstractRemoteConfigService::NotifyFetchCompleted() {
  if (updateListener) updateListener->StartTracking();
  CacheKeys();
  SetStatus(GetActualStatus());
  Fetched.Invoke();
}

void AbstractRemoteConfigService::NotifyFetchFailed(RemoteConfigError::Type type, const std::string& text) {
  // A failed fetch still sets a status, so the facade becomes fully initialised on whatever values
  // the backend has.
  CacheKeys();
  SetStatus(GetActualStatus());
  FetchError.Invoke(RemoteConfigError{type, text});
}

}  // namespace brisvane
