#pragma once
// Base of the reporters of mediation start-up ("med_sdk_init...", forced) and of the requests of
// custom ad-network adapters ("custom_ad_<type>_...").
#include <memory>
#include <string>

#include "sdk/analytics/AnalyticsInterfaces.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

class AbstractAnalyticsAdMediations : public IAnalyticsAdMediations, public IAnalyticsAdMediationsWithCustomAdapters {
 public:
  explicit AbstractAnalyticsAdMediations(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

  virtual std::string InitEventName() const { return "med_sdk_init"; }
  virtual std::string InitSuccessEventName() const { return "med_sdk_init_success"; }
  virtual std::string InitFailEventName() const { return "med_sdk_init_error"; }
  virtual std::string MediationParameter() const { return "med"; }
  virtual std::string AdapterParameter() const { return "adapter"; }
  virtual std::string TimeParameter() const { return "time"; }
  virtual std::string ErrorCodeParameter() const { return "errcode"; }
  virtual std::string ErrorMessageParameter() const { return "errtext"; }
  virtual std::string VersionParameter() const { return "ver"; }

  // med, adapter, then the request's data; "custom_ad_{0}_request".
  void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) override;
  // med, adapter, time (3 decimals), data; "custom_ad_{0}_response".
  void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) override;
  // med, adapter, errcode, errtext, time, data; "custom_ad_{0}_response_error".
  void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) override;
  // med, adapter, time, data; "custom_ad_{0}_response_timeout".
  void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) override;
  void SendMediationInit(const std::string& mediation, const std::string& version) override;
  void SendMediationInitSuccess(const std::string& mediation, const std::string& version) override;
  void SendMediationInitFail(const std::string& mediation, const std::string& version) override;

  // `format` with {0} replaced by "reward", "inter", "banner", "ingameads" or "unknown".
  static std::string GetAdEventName(const std::string& format, AdType adType);

 protected:
  std::shared_ptr<IAnalytics> analytics;

 private:
  void SendInit(const std::string& eventName, const std::string& mediation, const std::string& version);
  VariantMap Head(const ICustomAdapterRequestAdData& data) const;
  void SendCustom(const std::string& pattern, const ICustomAdapterRequestAdData& data, VariantMap properties);
};

}  // namespace brisvane
