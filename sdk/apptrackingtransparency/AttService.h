#pragma once
// The tracking-authorisation service over the platform's answer (clients/trackingauthorization).
// The request runs once; a platform that does not answer within CoreSettings'
// ServiceInitializationTimeout leaves tracking off, with a warning.
#include <memory>

#include "clients/trackingauthorization/TrackingAuthorizationClient.h"
#include "sdk/apptrackingtransparency/IAttService.h"

namespace brisvane {

class AttService final : public IAttService, public std::enable_shared_from_this<AttService> {
 public:
  static constexpr const char* Label = "[Att] ";

  bool IsTrackingEnabled() const override { return status_ == clients::TrackingAuthorizationStatus::Authorized; }
  engine::Routine RequestAuthorization() override;
  clients::TrackingAuthorizationStatus Status() const { return status_; }
  bool IsRequested() const { return requested_; }

 private:
  static engine::Routine Run(std::shared_ptr<AttService> self);

  clients::TrackingAuthorizationStatus status_ = clients::TrackingAuthorizationStatus::NotDetermined;
  bool requested_ = false;
  bool answered_ = false;
};

}  // namespace brisvane
