#pragma once
// The local tracking authorisation: every request is answered with the device setting `setting`
// after `latencySeconds` of engine-clock time, from a worker thread through the main-thread queue
// (WorkerDelivery), as the platform's own thread would. Records what it was asked.
#include <memory>

#include "clients/admediation/WorkerDelivery.h"
#include "clients/trackingauthorization/TrackingAuthorizationClient.h"

namespace clients {

class LocalTrackingAuthorizationClient final : public TrackingAuthorizationClient,
                                               public std::enable_shared_from_this<LocalTrackingAuthorizationClient> {
 public:
  LocalTrackingAuthorizationClient();

  // Scripting: the device's setting, and how long the platform takes to answer.
  TrackingAuthorizationStatus setting = TrackingAuthorizationStatus::NotDetermined;
  float latencySeconds = 0.f;
  // Whether the platform answers at all.
  bool answers = true;

  // Record.
  int requests = 0;

  // What the application was last told (NotDetermined before any answer).
  TrackingAuthorizationStatus Status() const override { return status_; }
  void RequestTrackingAuthorization(Answer onAnswered) override;

 private:
  std::shared_ptr<WorkerDelivery> delivery_;
  TrackingAuthorizationStatus status_ = TrackingAuthorizationStatus::NotDetermined;
};

}  // namespace clients
