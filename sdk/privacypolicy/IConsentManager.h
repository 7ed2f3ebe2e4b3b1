#pragma once
// The consent-manager contract: the IAB TCF consent collected through the consent-management
// library's forms. Bound in the locator only when a consent-manager module is present.
#include <string>

#include "engine/scene/Event.h"
#include "engine/time/Routine.h"

namespace brisvane {

class IConsentManager {
 public:
  virtual ~IConsentManager() = default;
  engine::Event<> OnConsentStatusUpdate;
  engine::Event<> OnConsentFormShowed;
  engine::Event<> OnConsentFormClosed;

  virtual std::string PluginVersion() const = 0;
  // Status Required.
  virtual bool IsUserConsentRequired() const = 0;
  // Status Required or Obtained.
  virtual bool IsUserConsentMutable() const = 0;
  // Status Unknown: the library could not tell (yet) whether consent is needed.
  virtual bool IsConsentStatusUnknown() const = 0;
  // A form is loaded and the library reports a form available.
  virtual bool IsConsentFormAvailable() const = 0;
  virtual engine::Routine Initialize() = 0;
  virtual engine::Routine LoadConsentForm() = 0;
  virtual engine::Routine ShowInitialConsentForm() = 0;
  virtual void TryShowUpdateConsentForm() = 0;
  // The library forgets the consent.
  virtual void ResetConsentStatus() = 0;
};

}  // namespace brisvane
