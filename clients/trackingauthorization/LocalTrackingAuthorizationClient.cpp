#include "clients/trackingauthorization/LocalTrackingAuthorizationClient.h"

#include "engine/log/Log.h"
#include "engine/scene/Engine.h"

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

namespace {
engine::Engine* clientEngine = nullptr;
std::shared_ptr<TrackingAuthorizationClient> currentClient;
void DropAtShutdown(engine::Engine* engine) {
  engine->AddShutdownHook([engine] {
    if (clientEngine == engine) {
      clientEngine = nullptr;
      currentClient.reset();
    }
  });
}
}  // namespace

std::shared_ptr<TrackingAuthorizationClient> TrackingAuthorizationClient::Current() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return currentClient;
  if (clientEngine != engine || !currentClient) {
    clientEngine = engine;
    currentClient = std::make_shared<LocalTrackingAuthorizationClient>();
    DropAtShutdown(engine);
  }
  return currentClient;
}

void TrackingAuthorizationClient::Use(std::shared_ptr<TrackingAuthorizationClient> client) {
  engine::Engine* engine = engine::Engine::Current();
  currentClient = std::move(client);
  if (!currentClient || !engine) {
    clientEngine = nullptr;
    return;
  }
  if (clientEngine != engine) {
    clientEngine = engine;
    DropAtShutdown(engine);
  }
}

}  // namespace clients
