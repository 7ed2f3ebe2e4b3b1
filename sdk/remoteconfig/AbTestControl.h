#pragma once
// Hands the A/B tests to the analytics services as A/B properties (test name -> group) under the
// preferred backend's label, once the remote configuration is fully initialised and on every
// AbTestData refresh.
#include <memory>

#include "sdk/core/IResolvable.h"
#include "sdk/core/Settings.h"
#include "sdk/remoteconfig/RemoteConfigServiceType.h"

namespace brisvane {

class AbTestData;
class IAnalyticsManager;

class AbTestControl final : public IResolvable, public std::enable_shared_from_this<AbTestControl> {
 public:
  ~AbTestControl() override { Dispose(); }
  void ResolveDependencies(ServiceLocator& serviceLocator) override;
  void Process(const AbTestData& data);
  // "FBS" (Firebase), "GMA" (GameAnalytics), else "Unknown".
  static const char* ServiceLabel(RemoteConfigServiceType type);
  void Dispose();

 private:
  void OnFullyInitialized();

  ServiceLocator* locator_ = nullptr;
  std::shared_ptr<IAnalyticsManager> analyticsManager_;
  RemoteConfigServiceType preferred_ = RemoteConfigServiceType::Firebase;
  std::shared_ptr<AbTestData> data_;
  uint64_t connection_ = 0;
};

}  // namespace brisvane
