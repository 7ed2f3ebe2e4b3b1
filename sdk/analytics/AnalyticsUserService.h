#pragma once
// The fan-out of user reports (device profile, background and foreground, SDK initialised,
// consent form) and of conversion data from the registered sources.
#include <functional>
#include <memory>
#include <vector>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IConversionSource.h"
#include "sdk/analytics/Registry.h"
#include "sdk/core/IResolvable.h"

namespace brisvane {

class IAnalyticsUserService {
 public:
  virtual ~IAnalyticsUserService() = default;
  virtual void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> user) = 0;
  virtual void AddAnalyticsConversion(std::shared_ptr<IAnalyticsConversion> conversion) = 0;
  virtual void RegisterConversionSource(std::shared_ptr<IConversionSource> source) = 0;
  // Asks for the device profile; it is built and sent on the main thread once the native
  // source has answered.
  virtual void SendUserInfo() = 0;
  virtual void SendAppBackground() = 0;
  virtual void SendAppForeground() = 0;
  virtual void SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) = 0;
  virtual void SendCmpClosed(const ICmpInfo& info) = 0;
  virtual void SendTryShowUpdateCmp(int formNumber) = 0;
  virtual void Initialize() = 0;
  virtual void Dispose() = 0;
};

class AnalyticsUserService final : public IAnalyticsUserService, public IResolvable, public std::enable_shared_from_this<AnalyticsUserService> {
 public:
  // Whether a consent manager is bound (the consent module sets this); "is_gdpr_zone" is in the
  // profile only then.
  static inline std::function<bool()> IsConsentManagerBound;

  ~AnalyticsUserService() override;
  void ResolveDependencies(ServiceLocator& serviceLocator) override;

  void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> user) override { users_.Add(std::move(user), this); }
  void AddAnalyticsConversion(std::shared_ptr<IAnalyticsConversion> conversion) override { conversions_.Add(std::move(conversion), this); }
  void RegisterConversionSource(std::shared_ptr<IConversionSource> source) override;
  void SendUserInfo() override;
  void SendAppBackground() override;
  void SendAppForeground() override;
  void SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) override;
  void SendCmpClosed(const ICmpInfo& info) override;
  void SendTryShowUpdateCmp(int formNumber) override;
  // Follows the application's foreground and background (AppState).
  void Initialize() override;
  void Dispose() override;

  // The profile's dictionary, in its fixed key order.
  static VariantMap BuildUserInfo(const IUserAnalyticsInfo& info);

 private:
  void SendProfile();

  ServiceLocator* locator_ = nullptr;
  Registry<IAnalyticsUser> users_;
  Registry<IAnalyticsConversion> conversions_;
  std::vector<std::pair<std::shared_ptr<IConversionSource>, engine::Connection>> sources_;
  engine::EventConnection foreground_ = 0, background_ = 0;
};

}  // namespace brisvane
