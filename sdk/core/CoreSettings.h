#pragma once
// The kernel's section of the settings asset "BrisvaneSDKSettings".
#include <nlohmann/json_fwd.hpp>

#include "engine/scene/Event.h"

namespace brisvane {

class CoreSettings {
 public:
  static engine::Event<bool>& OnDebugAvailabilityStatusChanged();

  bool IsPrivacyPolicyEnabled = true;
  bool IsAttEnabled = true;
  bool IsAnalyticsEnabled = true;
  bool IsAdvertisingEnabled = true;
  bool UseInAppWebPresenter = true;
  // Bounded waits on outside parties: a service that has not reported after this many real
  // seconds counts as failed; a module initialiser still running after its limit is left
  // behind. 0 or less waits for ever.
  float ServiceInitializationTimeout = 10.f;
  float ModuleInitializationTimeout = 30.f;

  bool IsDebugEnabled() const { return isDebugEnabled_; }
  // A different value raises OnDebugAvailabilityStatusChanged.
  void SetIsDebugEnabled(bool enabled);

  void Apply(const nlohmann::json& json);

 private:
  bool isDebugEnabled_ = false;
};

}  // namespace brisvane
