#pragma once
// The remote-configuration backend over the remote-config library: hands it the shipped defaults,
// fetches with the settings' cache expiration (bounded by RemoteConfigSettings
// .FetchTimeoutInSeconds), activates, and reports Remotes for values fetched within the last
// 3 seconds, Cached for older ones and Defaults when the device never fetched. Main thread.
#include <memory>
#include <set>
#include <string>

#include "clients/remoteconfig/RemoteConfigClient.h"
#include "sdk/remoteconfig/AbstractRemoteConfigService.h"
#include "sdk/remoteconfig/RemoteConfigSettings.h"

namespace brisvane {

class FirebaseRemoteConfigService final : public AbstractRemoteConfigService {
 public:
  static constexpr int FetchThresholdSeconds = 3;

  std::string ServiceName() const override { return "FBS"; }
  std::string RemoteConfigLabel() const override { return "[RemoteConfig] [Firebase] "; }

  // Base initialisation, the default keys as the readable keys, the defaults to the library.
  void Initialize(const KeyValueMap& defaults) override;
  void Fetch() override;
  // Cancels the running fetch, which then fails with Cancelled.
  void CancelFetch() override;

  bool GetBool(const std::string& key) override;
  std::string GetString(const std::string& key) override;
  // The 64-bit reading cut to its low 32 bits.
  int32_t GetInt(const std::string& key) override;
  int64_t GetLong(const std::string& key) override;
  float GetFloat(const std::string& key) override;
  double GetDouble(const std::string& key) override;
  std::vector<uint8_t> GetBytes(const std::string& key) override;
  int64_t GetEnum(const std::string& key, const EnumInfo& type) override;
  int64_t GetEnumOrZero(const std::string& key, const EnumInfo& type) override;
  KeyValueMap GetAllKeyValues() override;

  const std::set<std::string>& remoteKeys() const { return remoteKeys_; }
  // The library (the running engine's, on first use).
  std::shared_ptr<clients::RemoteConfigClient> Library();

 protected:
  // Starts an activation; its completion sets the actual status again.
  void UpdateValues() override;
  void CacheKeys() override;
  RemoteConfigStatus GetActualStatus() override;

 private:
  // One fetch and its activation. Cancelling it (by hand or by the time-out) drops every later
  // answer of it.
  struct Attempt {
    bool cancelled = false;
    bool finished = false;
  };
  void OnFetchCompleted(const clients::TaskResult& result, const std::shared_ptr<Attempt>& attempt);
  void Activate(const std::shared_ptr<Attempt>& attempt);
  void Fail(const std::shared_ptr<Attempt>& attempt, RemoteConfigError::Type type, const std::string& text);
  void ArmTimeout(const std::shared_ptr<Attempt>& attempt);
  bool HasKey(const std::string& key);
  static std::string FormatLocalTime(double unixSeconds);

  std::shared_ptr<clients::RemoteConfigClient> library_;
  std::set<std::string> remoteKeys_;
  bool fetchCancelled_ = false;
  std::shared_ptr<Attempt> attempt_;
};

}  // namespace brisvane
