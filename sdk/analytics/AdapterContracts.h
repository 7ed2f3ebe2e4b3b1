#pragma once
// The contracts of the outside-service adapters (their own modules implement them) that the SDK
// core resolves by interface. Derive from IAnalytics virtually (see IAnalytics.h).
#include <functional>
#include <map>
#include <string>

#include "sdk/analytics/AdActionParams.h"
#include "sdk/analytics/IAnalytics.h"

namespace brisvane {

// The OrmAnalytics service.
class IOrmAnalytics {
 public:
  virtual ~IOrmAnalytics() = default;
  virtual void ForceSendEvents() = 0;
  virtual void SetAbProperties(const std::string& remoteServiceAbbreviation, const std::map<std::string, std::string>& properties) = 0;
  virtual void RemoveAbProperties() = 0;
  // Hands the id to the client, then reports it once per change ("appsFlyerUserId").
  virtual void SetAppsFlyerId(const std::string& userId) = 0;
  // Reports the id once per change ("firebaseUserId").
  virtual void SetFirebaseId(const std::string& userId) = 0;
};

// The Firebase analytics service.
class IFirebaseAnalytics : public virtual IAnalytics {
 public:
  // Calls back on the main thread with the app-instance id; no call back when the request fails.
  virtual void GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) = 0;
};

// The AppsFlyer analytics service.
class IAppsFlyerAnalytics {
 public:
  virtual ~IAppsFlyerAnalytics() = default;
  // The attribution SDK's own device id for this installation.
  virtual std::string GetUserId() = 0;
};

// Told by the cross-promotion ads manager when the player taps a cross-promotion advertisement
// (the AppsFlyer module binds one to attribute the click).
class ICrossPromoClickProcessor {
 public:
  virtual ~ICrossPromoClickProcessor() = default;
  virtual void OnClick(const ICrossPromoAdActionParams& adData) = 0;
};

// The audience-network adapter the ad-network module prepares before the mediation starts.
class IFacebookAdsAdapter {
 public:
  virtual ~IFacebookAdsAdapter() = default;
  virtual void Initialize() = 0;
  virtual void SetDataProcessingOptions() = 0;
};

}  // namespace brisvane
