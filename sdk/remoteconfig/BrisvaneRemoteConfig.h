#pragma once
// The SDK's remote configuration: the shipped defaults first, then the backend's values once it
// has fetched and activated them. Serves typed reads from its cache, refreshes the remote data
// classes on every backend status change and reports requests, answers and errors to the
// remote-configuration analytics. Bound as IRemoteConfig, made on first lookup.
#include <memory>
#include <vector>

#include "sdk/core/IResolvable.h"
#include "sdk/remoteconfig/IRemoteConfig.h"
#include "sdk/remoteconfig/IRemoteConfigData.h"
#include "sdk/remoteconfig/IRemoteConfigService.h"

namespace brisvane {

class IRemoteConfigAnalyticsService;
class IRemoteConfigDefaults;
class ServiceLocator;

class BrisvaneRemoteConfig final : public IRemoteConfig, public IResolvable, public std::enable_shared_from_this<BrisvaneRemoteConfig> {
 public:
  // Text fragments a listing part may hold before it is logged and a new part begins.
  static constexpr size_t MaxLogPartLength = 990;

  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }

  // Defaults into the cache, the backend initialised and followed, the remote data filled, the
  // fetch started (not waited for). Without a backend the defaults are served and the facade
  // counts as fully initialised at once.
  void Initialize() override;
  bool IsServiceInitialized() const override { return isServiceInitialized_; }
  bool IsFullyInitialized() const override { return isFullyInitialized_; }

  RemoteConfigStatus Status() const override { return cache_.Status(); }
  const KeyValueMap& KeyValues() const override { return cache_.KeyValues(); }
  KeyValueMap GetAllKeyValues() const override { return cache_.KeyValues(); }
  const RemotesCache& Cache() const override { return cache_; }

  bool GetBool(const std::string& key) override;
  float GetFloat(const std::string& key) override;
  int32_t GetInt(const std::string& key) override;
  int64_t GetLong(const std::string& key) override;
  double GetDouble(const std::string& key) override;
  std::string GetString(const std::string& key) override;
  std::vector<uint8_t> GetBytes(const std::string& key) override;
  std::optional<int64_t> GetEnum(const std::string& key, const EnumInfo& type) override;
  int64_t GetEnumOrZero(const std::string& key, const EnumInfo& type) override;
  using IRemoteConfig::GetEnum;

  void InvokeOnServiceInitialized(std::function<void()> action) override;
  void InvokeOnFullyInitialized(std::function<void()> action) override;
  void InvokeOnFullyInitialized(std::function<void(RemoteConfigStatus)> action) override;

  IRemoteConfig& UpdateCache() override;
  IRemoteConfig& LockStatus() override;
  void CheckForUpdates() override;
  void StopFetch() override;
  // Only at log level Info: "{label} Current values for {status} status:" and one line per pair,
  // in parts of at most about MaxLogPartLength characters.
  void LogAllKeyValues() override;

  const std::shared_ptr<IRemoteConfigService>& Backend() const { return backend_; }

 protected:
  std::string BackendLabel() const override;

 private:
  void OnBackendStatusChanged(RemoteConfigStatus status);
  void UpdateRemoteData();
  void Fill(IRemoteConfigData& data);
  void StartFetch();
  const ConfigValue* Cached(const std::string& key) const;
  VariantMap BackendValuesAsText() const;

  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<IRemoteConfigAnalyticsService> analytics_;
  std::shared_ptr<IRemoteConfigDefaults> defaults_;
  std::shared_ptr<IRemoteConfigService> backend_;
  std::vector<std::shared_ptr<IRemoteConfigData>> allData_;
  std::vector<std::shared_ptr<IRemoteConfigData>> nonPermanentData_;
  bool isFirstUpdate_ = true;
  RemotesCache cache_;
  bool isServiceInitialized_ = false;
  bool isFullyInitialized_ = false;
};

}  // namespace brisvane
