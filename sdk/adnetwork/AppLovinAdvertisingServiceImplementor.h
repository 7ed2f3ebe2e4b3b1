#pragma once
// The ad network's advertising service over the outside ad-mediation SDK. Its start ends when the
// SDK reports its initialisation, or at once (Warning) when the device is offline at that moment.
#include <memory>
#include <vector>

#include "engine/scene/Event.h"
#include "sdk/adnetwork/IAppLovinCustomAdapter.h"
#include "sdk/core/IResolvable.h"
#include "sdk/mediationads/IAdvertisingService.h"
#include "sdk/adnetwork/AppLovinSdkSettings.h"

namespace brisvane {

class AdvertisingSettings;
class AppLovinSdkSettings;
class ServiceLocator;

class AppLovinAdvertisingServiceImplementor final : public AbstractAdvertisingService, public IResolvable {
 public:
  ~AppLovinAdvertisingServiceImplementor() override;
  void ResolveDependencies(ServiceLocator& serviceLocator) override { locator_ = &serviceLocator; }
  std::string ServiceName() const override { return "AppLovin"; }
  std::string ServiceVersion() const override { return "8.0.1"; }
  void Initialize(bool isTrackingEnabled) override;
  void ValidateIntegration() override;
  bool IsInitializedFlag() const { return _isInitialized; }

  std::vector<std::shared_ptr<IAppLovinCustomAdapter>> CustomAdapters;

 private:
  void OnSdkInitialized(bool success);
  ServiceLocator& Locator() const;

  ServiceLocator* locator_ = nullptr;
  bool _isInitialized = false;
  engine::EventConnection sdkConnection_ = 0;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace brisvane
