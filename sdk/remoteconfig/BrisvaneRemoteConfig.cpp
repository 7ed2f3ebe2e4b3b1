/*
 * Puts a cache between the game and the backend. Initialize stores the defaults, subscribes to the
 * backend, fills the data objects and starts a fetch. From then on each backend status change
 * copies the backend's values into the cache, refills the data objects and only then tells the
 * outside. Typed reads look in the cache first and turn to the backend only for a key the cache
 * lacks. The subscriptions hold weak pointers, so the facade must be owned by a shared_ptr before
 * Initialize runs.
 */
#include "sdk/remoteconfig/BrisvaneRemoteConfig.h"

#include <exception>

#include "sdk/analytics/RemoteConfigAnalyticsService.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/TypeName.h"
#include "sdk/remoteconfig/RemoteConfigDefaults.h"
#include "sdk/remoteconfig/RemoteDataFiller.h"
#include "sdk/remoteconfig/StringFormat.h"

namespace brisvane {

std::string BrisvaneRemoteConfig::BackendLabel() const { return backend_ ? backend_->RemoteConfigLabel() : "[RemoteConfig] "; }

void BrisvaneRemoteConfig::Initialize() {
  ILogger& logger = Brisvane::Logger();
  if (isServiceInitialized_) {
    logger.LogWarning(BackendLabel() + " RemoteConfig is initialized already");
    return;
  }
  // The locator given by ResolveDependencies wins; the SDK's own serves when none was given.
  ServiceLocator& locator = locator_ ? *locator_ : Brisvane::ServiceLocator();
  analytics_ = locator.Resolve<IRemoteConfigAnalyticsService>();

  defaults_ = locator.Resolve<IRemoteConfigDefaults>();
  const KeyValueMap defaults = defaults_ ? defaults_->GetDefaults() : KeyValueMap{};
  // Cached before the backend is touched, so reads and the first fill have values even if no fetch
  // ever succeeds.
  cache_.SaveCache(RemoteConfigStatus::Defaults, defaults);

  backend_ = locator.Resolve<IRemoteConfigService>();
  if (backend_) {
    logger.LogInfo(BackendLabel() + " RemoteConfig service is " + TypeNameOf(DynamicTypeOf(backend_)));
    std::weak_ptr<BrisvaneRemoteConfig> weak = weak_from_this();
    // The same weak pointer is the owner of each subscription and is locked again inside each
    // handler, so the backend does not keep the facade alive.
    std::weak_ptr<const void> owner = weak;
    backend_->StatusChanged.Add(owner, [weak](RemoteConfigStatus s) {
      if (auto self = weak.lock()) self->OnBackendStatusChanged(s);
    });
    backend_->ValuesUpdated.Add(owner, [weak] {
      auto self = weak.lock();
      if (self && self->analytics_) self->analytics_->SendRemotesUpdate(self->backend_->ServiceName(), self->BackendValuesAsText());
    });
    backend_->FetchError.Add(owner, [weak](const RemoteConfigError& error) {
      auto self = weak.lock();
      if (!self) return;
      self->Error.Invoke(error);
      if (self->analytics_) self->analytics_->SendRemotesResponseError(self->backend_->ServiceName(), error.Log);
    });
    backend_->Fetched.Add(owner, [weak] {
      auto self = weak.lock();
      if (self && self->analytics_) self->analytics_->SendRemotesResponse(self->backend_->ServiceName(), self->BackendValuesAsText());
    });
    // Runs after the subscriptions, so that a status or error raised during the backend's own
    // initialisation reaches the facade.
    backend_->Initialize(defaults);
    if (analytics_) analytics_->SendRemotesRequested(backend_->ServiceName());
  } else {
    logger.LogWarning(BackendLabel() + " No remote config service is bound; serving the defaults");
  }

  // This first fill does not go through UpdateRemoteData and leaves isFirstUpdate_ set, so
  // permanent data is filled here and once more at the first cache update.
  for (const auto& data : locator.ResolveMany<IRemoteConfigData>()) {
    allData_.push_back(data);
    if (!data->IsPermanent()) nonPermanentData_.push_back(data);
    Fill(*data);
    data->UpdateNotify();
  }

  StartFetch();
  isServiceInitialized_ = true;
  ServiceInitialized.Invoke();

  // With no backend OnBackendStatusChanged never runs, so the events it would raise are raised
  // here; otherwise callers waiting for full initialisation would wait forever.
  if (!backend_) {
    // Nothing will ever change the status: the defaults are all there is.
    isFullyInitialized_ = true;
    FullyInitialized.Invoke();
    StatusChanged.Invoke(cache_.Status());
  }
}

void BrisvaneRemoteConfig::StartFetch() {
  if (!backend_) return;
  // An exception from Fetch is logged and goes no further, so Initialize still finishes and raises
  // ServiceInitialized while the cached values go on being served.
  try {
    backend_->Fetch();
  } catch (const std::exception& e) {
    Brisvane::Logger().LogError(StringFormat("{0} Fetch failed: {1}", {BackendLabel(), e.what()}));
  }
}

void BrisvaneRemoteConfig::OnBackendStatusChanged(RemoteConfigStatus status) {
  Brisvane::Logger().LogInfo(StringFormat("{0} React to new Remote service status {1}", {BackendLabel(), ToString(status)}));
  // The cache and the data objects are refreshed before any event, so handlers of FullyInitialized
  // and StatusChanged read the new values.
  UpdateCache();
  LogAllKeyValues();
  if (!isFullyInitialized_) {
    // Set before the event, so an action registered from inside a handler runs at once instead of
    // waiting for an event that is not raised again.
    isFullyInitialized_ = true;
    FullyInitialized.Invoke();
  }
  StatusChanged.Invoke(status);
}

IRemoteConfig& BrisvaneRemoteConfig::UpdateCache() {
  if (backend_) cache_.SaveCache(backend_->Status(), backend_->GetAllKeyValues());
  UpdateRemoteData();
  return *this;
}

void BrisvaneRemoteConfig::UpdateRemoteData() {
  // Copies: a handler of Updated may read the facade again.
  const auto list = isFirstUpdate_ ? allData_ : nonPermanentData_;
  // Cleared before the loop, so an update started from a handler already takes the shorter list.
  // Permanent data thus changes on the first update and then keeps its values for the session,
  // while the rest follows each update.
  isFirstUpdate_ = false;
  for (const auto& data : list) {
    Fill(*data);
    data->UpdateNotify();
  }
}

void BrisvaneRemoteConfig::Fill(IRemoteConfigData& data) { RemoteDataFiller::FillFromRemote(data, *this); }

IRemoteConfig& BrisvaneRemoteConfig::LockStatus() {
  cache_.SetLocked(true);
  return *this;
}

void BrisvaneRemoteConfig::CheckForUpdates() {
  if (analytics_ && backend_) analytics_->SendRemotesRequested(backend_->ServiceName());
  // The lock set by LockStatus is lifted before the fetch starts, so a status reported from within
  // Fetch already meets an unlocked cache.
  cache_.SetLocked(false);
  StartFetch();
}

void BrisvaneRemoteConfig::StopFetch() {
  if (backend_) backend_->CancelFetch();
}

// Points into the cache's own map, so use the result before the cache is saved again. A key whose
// text does not parse still counts as found: the typed reads then give zero and do not ask the
// backend.
const ConfigValue* BrisvaneRemoteConfig::Cached(const std::string& key) const {
  auto it = cache_.KeyValues().find(key);
  return it == cache_.KeyValues().end() ? nullptr : &it->second;
}

bool BrisvaneRemoteConfig::GetBool(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->BoolValue();
  Brisvane::Logger().LogWarning(StringFormat("{0} {1} was not in bool type using direct from service", {key, ""}));
  return backend_ ? backend_->GetBool(key) : false;
}

float BrisvaneRemoteConfig::GetFloat(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->FloatValue();
  Brisvane::Logger().LogWarning(StringFormat("{0} {1} was not in float type using direct from service", {key, ""}));
  return backend_ ? backend_->GetFloat(key) : 0.f;
}

int32_t BrisvaneRemoteConfig::GetInt(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->IntValue();
  return backend_ ? backend_->GetInt(key) : 0;
}

int64_t BrisvaneRemoteConfig::GetLong(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->LongValue();
  return backend_ ? backend_->GetLong(key) : 0;
}

double BrisvaneRemoteConfig::GetDouble(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->DoubleValue();
  return backend_ ? backend_->GetDouble(key) : 0.0;
}

std::string BrisvaneRemoteConfig::GetString(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->StringValue();
  return backend_ ? backend_->GetString(key) : std::string();
}

std::vector<uint8_t> BrisvaneRemoteConfig::GetBytes(const std::string& key) {
  if (const ConfigValue* v = Cached(key)) return v->BytesValue();
  return backend_ ? backend_->GetBytes(key) : std::vector<uint8_t>{};
}

std::optional<int64_t> BrisvaneRemoteConfig::GetEnum(const std::string& key, const EnumInfo& type) {
  if (const ConfigValue* v = Cached(key)) return v->GetEnum(type);
  if (!backend_) return std::nullopt;
  // The backend's strict parse throws for texts that are no member; a read answers nothing.
  try {
    return backend_->GetEnum(key, type);
  } catch (const std::exception& e) {
    Brisvane::Logger().LogWarning(BackendLabel() + " " + key + " is no " + type.Name + " value: " + e.what());
    return std::nullopt;
  }
}

int64_t BrisvaneRemoteConfig::GetEnumOrZero(const std::string& key, const EnumInfo& type) {
  // A cached text that names no member gives 0 here, where GetEnum gives nothing; use GetEnum when
  // 0 is a real member and the difference matters.
  if (const ConfigValue* v = Cached(key)) return v->GetEnum(type).value_or(0);
  return backend_ ? backend_->GetEnumOrZero(key, type) : 0;
}

void BrisvaneRemoteConfig::InvokeOnServiceInitialized(std::function<void()> action) {
  if (!action) return;
  // Runs the action inside this call when the service is ready, else keeps it for the event;
  // callers must cope with both.
  if (isServiceInitialized_) action();
  else ServiceInitialized.Add(std::weak_ptr<const void>(weak_from_this()), std::move(action));
}

void BrisvaneRemoteConfig::InvokeOnFullyInitialized(std::function<void()> action) {
  if (!action) return;
  if (isFullyInitialized_) action();
  else FullyInitialized.Add(std::weak_ptr<const void>(weak_from_this()), std::move(action));
}

void BrisvaneRemoteConfig::InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) {
  if (!action) return;
  if (isFullyInitialized_) {
    action(cache_.Status());
    return;
  }
  std::weak_ptr<BrisvaneRemoteConfig> weak = weak_from_this();
  FullyInitialized.Add(std::weak_ptr<const void>(weak), [weak, action = std::move(action)] {
    // The status is read when the event fires, not when the action was registered, so the action
    // sees the one that completed initialisation.
    if (auto self = weak.lock()) action(self->cache_.Status());
  });
}

// Reads the backend and not the cache, so analytics reports what the backend holds, without
// defaults that live only in the cache.
VariantMap BrisvaneRemoteConfig::BackendValuesAsText() const {
  VariantMap values;
  if (backend_)
    for (const auto& [key, value] : backend_->GetAllKeyValues()) values.Set(key, value.StringValue());
  return values;
}

void BrisvaneRemoteConfig::LogAllKeyValues() {
  ILogger& logger = Brisvane::Logger();
  // Leaves before any text is built when the logger would drop Info lines.
  if (logger.logLevel() > LogLevel::Info) return;
  const std::string header = StringFormat("{0} Current values for {1} status:", {BackendLabel(), ToString(cache_.Status())});
  std::string text = header;
  int part = 1;
  for (const auto& [key, value] : cache_.KeyValues()) {
    text += "\n";
    // Checked before a pair is added: 901 characters so far and a value of 90 make 991, over 990,
    // so the part is logged and a new one begins. The key is not counted, and a value longer than
    // the limit is still written whole.
    if (text.size() + value.StringValue().size() > MaxLogPartLength) {
      logger.LogInfo(text + "\n...");
      ++part;
      text = StringFormat("... {0} part {1}\n", {header, std::to_string(part)});
    }
    text += key + ": " + value.StringValue();
  }
  logger.LogInfo(text);
}

}  // namespace brisvane
