#pragma once
// The privacy module's service: the stored acceptance flags, the links and the start-up flow
// (consent information, the privacy window, the initial consent form).
#include <string>

#include "engine/time/Routine.h"

namespace brisvane {

class IPrivacyPolicyService {
 public:
  // Preference keys (integers; 0 or missing = not accepted).
  static constexpr const char* GdprKey = "BrisvaneGDPR";
  static constexpr const char* TcfGdprKey = "BrisvaneTcfGDPR";

  virtual ~IPrivacyPolicyService() = default;
  virtual std::string PrivacyPolicyLink() const = 0;
  virtual std::string TermsOfUseLink() const = 0;
  virtual bool IsGdprAccepted() const = 0;
  virtual bool IsTcfGdprAccepted() const = 0;
  // Not accepted under TCF while the consent manager reports the consent mutable.
  virtual bool IsTcfGdprNeeded() const = 0;
  virtual engine::Routine InitializeGDPR() = 0;
  virtual void AcceptPrivacyPolicy() = 0;
  virtual void AcceptTcfPrivacyPolicy() = 0;
  virtual void OpenPrivacyPolicyLink() = 0;
  virtual void OpenTermsOfUseLink() = 0;
};

}  // namespace brisvane
