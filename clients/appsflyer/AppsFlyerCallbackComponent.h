#pragma once
// The component the attribution client calls back: it hands each callback to the components of
// its own object that implement IAppsFlyerConversionData or IAppsFlyerUserInvite. Main thread.
#include <string>

#include "clients/appsflyer/AppsFlyerTypes.h"
#include "engine/scene/Component.h"

namespace clients {

class AppsFlyerCallbackComponent final : public engine::Component {
 public:
  void onConversionDataSuccess(const std::string& data);
  void onConversionDataFail(const std::string& error);
  void onAppOpenAttribution(const std::string& data);
  void onAppOpenAttributionFailure(const std::string& error);
  void onInviteLinkGenerated(const std::string& link);
  void onInviteLinkGeneratedFailure(const std::string& error);
  void onOpenStoreLinkGenerated(const std::string& link);
};

}  // namespace clients
