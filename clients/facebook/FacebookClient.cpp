#include "clients/facebook/FacebookClient.h"

#include <nlohmann/json.hpp>

#include "clients/outbox/Outbox.h"
#include "engine/context/InstanceSlot.h"
#include "engine/net/MainThreadQueue.h"

namespace clients {
namespace {
// The running engine's instances.
std::shared_ptr<FacebookClient>& FacebookSlot() {
  return engine::InstanceSlot<FacebookClient>::Require("FacebookClient", [] { return std::make_shared<LocalFacebookClient>(); });
}
std::shared_ptr<AudienceNetworkClient>& AudienceSlot() {
  return engine::InstanceSlot<AudienceNetworkClient>::Require("AudienceNetworkClient",
                                                              [] { return std::make_shared<LocalAudienceNetwork>(); });
}
void Write(const char* service, const nlohmann::ordered_json& line) {
  // An indent of -1 keeps the JSON on one line, and invalid UTF-8 is replaced instead of making
  // dump() throw.
  Outbox::Write(service, line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
nlohmann::ordered_json OptionsLine(const char* call, const std::vector<std::string>& options, int country, int state) {
  return {{"call", call}, {"options", options}, {"country", country}, {"state", state}};
}
}  // namespace

FacebookClient& FacebookClient::Current() { return *FacebookSlot(); }
void FacebookClient::Use(std::shared_ptr<FacebookClient> client) {
  FacebookSlot() = client ? std::move(client) : std::make_shared<LocalFacebookClient>();
}

void LocalFacebookClient::Init(std::function<void()> onInitComplete) {
  ++initCalls;
  calls.push_back("Init");
  // Taken now, so changing `initializes` while the answer is pending does not alter its outcome.
  const bool succeeds = initializes;
  // The queued answer may outlive this client (a test swaps clients): it holds it weakly.
  std::weak_ptr<LocalFacebookClient> self = weak_from_this();
  if (self.expired()) initialized = succeeds;  // not shared-owned: nothing could find it later
  auto finish = [self, succeeds, onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, so IsInitialized() is already right inside it. The callback runs
    // even if the client is gone.
    if (auto client = self.lock()) client->initialized = succeeds;
    if (onInitComplete) onInitComplete();
  };
  auto queue = answerInline ? nullptr : engine::MainThreadQueue::ForCurrentEngine();
  // Passed as an lvalue, so `finish` is still usable here if Post() returns false. The completion
  // then runs inside Init, as it does with answerInline or without a queue.
  if (!queue || !queue->Post(finish)) finish();
}

void LocalFacebookClient::ActivateApp() {
  ++activateAppCalls;
  calls.push_back("ActivateApp");
  // Written whether or not Init has completed.
  Write("facebook", {{"call", "ActivateApp"}});
}

void LocalFacebookClient::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
  // Keeps just the latest options, while `calls` and the outbox gain an entry for each call.
  dataProcessing = DataProcessingOptions{options, country, state};
  calls.push_back("SetDataProcessingOptions");
  Write("facebook", OptionsLine("SetDataProcessingOptions", options, country, state));
}

void LocalFacebookClient::SetAdvertiserTrackingEnabled(bool enabled) {
  // Being optional, the field tells a switch set to false from one never set.
  advertiserTracking = enabled;
  calls.push_back("SetAdvertiserTrackingEnabled");
  Write("facebook", {{"call", "SetAdvertiserTrackingEnabled"}, {"enabled", enabled}});
}

void LocalFacebookClient::SetAdvertiserIDCollectionEnabled(bool enabled) {
  advertiserIdCollection = enabled;
  calls.push_back("SetAdvertiserIDCollectionEnabled");
  Write("facebook", {{"call", "SetAdvertiserIDCollectionEnabled"}, {"enabled", enabled}});
}

AudienceNetworkClient& AudienceNetworkClient::Current() { return *AudienceSlot(); }
void AudienceNetworkClient::Use(std::shared_ptr<AudienceNetworkClient> client) {
  // The replacement starts with zero counts and no options, so nothing recorded by the former
  // instance carries over.
  AudienceSlot() = client ? std::move(client) : std::make_shared<LocalAudienceNetwork>();
}

void LocalAudienceNetwork::Initialize() {
  ++initializeCalls;
  Write("audiencenetwork", {{"call", "Initialize"}});
}

void LocalAudienceNetwork::SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) {
  // Kept apart from the other client's options; setting one does not change the other.
  dataProcessing = DataProcessingOptions{options, country, state};
  Write("audiencenetwork", OptionsLine("SetDataProcessingOptions", options, country, state));
}

}  // namespace clients
