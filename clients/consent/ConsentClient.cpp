/*
 * Gives access to the consent client in the engine's slot and names its statuses. Use() replaces
 * the shared pointer; a client that nobody else owns is then destroyed, and LocalConsentClient
 * drops its pending answers.
 */
#include "clients/consent/ConsentClient.h"

#include "clients/consent/LocalConsentClient.h"
#include "engine/context/InstanceSlot.h"

namespace clients {
namespace {
std::shared_ptr<ConsentClient>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<ConsentClient>::Require("ConsentClient", [] { return std::make_shared<LocalConsentClient>(); });
}
}  // namespace

const char* ToString(ConsentStatus status) {
  switch (status) {
    case ConsentStatus::Unknown: return "Unknown";
    case ConsentStatus::NotRequired: return "NotRequired";
    case ConsentStatus::Required: return "Required";
    case ConsentStatus::Obtained: return "Obtained";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Unknown";
}

ConsentClient& ConsentClient::Current() { return *Slot(); }

void ConsentClient::Use(std::shared_ptr<ConsentClient> client) {
  Slot() = client ? std::move(client) : std::make_shared<LocalConsentClient>();
}

}  // namespace clients
