#include "clients/trackingauthorization/LocalTrackingAuthorizationClient.h"

#include "engine/context/InstanceSlot.h"
#include "engine/log/Log.h"

namespace clients {

const char* ToString(TrackingAuthorizationStatus status) {
  switch (status) {
    case TrackingAuthorizationStatus::NotDetermined: return "NotDetermined";
    case TrackingAuthorizationStatus::Denied: return "Denied";
    case TrackingAuthorizationStatus::Authorized: return "Authorized";
  }
  return "Unknown";
}

LocalTrackingAuthorizationClient::LocalTrackingAuthorizationClient() : delivery_(WorkerDelivery::Create()) {
  if (!delivery_) engine::Log::Error("LocalTrackingAuthorizationClient needs a running engine");
}

void LocalTrackingAuthorizationClient::RequestTrackingAuthorization(Answer onAnswered) {
  ++requests;
  if (!answers || !delivery_) return;
  std::weak_ptr<LocalTrackingAuthorizationClient> weak = weak_from_this();
  // The setting is read when the platform answers, as a device setting would be.
  delivery_->Schedule(latencySeconds, [weak, onAnswered = std::move(onAnswered)] {
    auto self = weak.lock();
    if (!self) return;  // a replaced client answers nothing
    self->status_ = self->setting;
    if (onAnswered) onAnswered(self->status_);
  });
}

// --- the current client: the running engine's, made on first use ---
std::shared_ptr<TrackingAuthorizationClient> TrackingAuthorizationClient::Current() {
  auto* slot = engine::InstanceSlot<TrackingAuthorizationClient>::Get([] { return std::make_shared<LocalTrackingAuthorizationClient>(); });
  return slot ? *slot : nullptr;
}

void TrackingAuthorizationClient::Use(std::shared_ptr<TrackingAuthorizationClient> client) {
  // Empty goes back to a fresh local stand-in on the next use.
  if (auto* slot = engine::InstanceSlot<TrackingAuthorizationClient>::Get([] { return std::shared_ptr<TrackingAuthorizationClient>(); })) *slot = std::move(client);
}

}  // namespace clients
