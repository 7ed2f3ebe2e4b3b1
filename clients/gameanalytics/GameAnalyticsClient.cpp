/*
 * Records GameAnalytics calls locally. Current() first makes sure the scene object's template is
 * registered, then returns the client in the slot, which Use() can replace. Each call on the local
 * client leaves its name in one ordered list, so tests can check sequence across set-up and
 * events. Business, progression and ad events are also written to the outbox as JSON lines.
 */
#include "clients/gameanalytics/GameAnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "clients/outbox/Outbox.h"
#include "engine/context/InstanceSlot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"

namespace clients {
namespace {
std::shared_ptr<GameAnalyticsClient>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<GameAnalyticsClient>::Require("GameAnalyticsClient", [] { return std::make_shared<LocalGameAnalytics>(); });
}
void Write(const nlohmann::ordered_json& line) {
  // Compact output keeps each record on one line, and invalid UTF-8 is replaced instead of
  // throwing.
  Outbox::Write("gameanalytics", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}
}  // namespace

GameAnalyticsClient& GameAnalyticsClient::Current() {
  RegisterResource();
  return *Slot();
}

void GameAnalyticsClient::Use(std::shared_ptr<GameAnalyticsClient> client) {
  // Null becomes a new local client, since Current() dereferences the slot without a check.
  Slot() = client ? std::move(client) : std::make_shared<LocalGameAnalytics>();
}

void GameAnalyticsClient::RegisterResource() {
  // Current() comes through here on every call, so an already registered name must return early.
  if (engine::Templates::Has(ResourceName)) return;
  engine::Templates::Register(ResourceName, [](engine::GameObject& root) { root.AddComponent<GameAnalyticsObject>(); });
}

void LocalGameAnalytics::SetInfoLogBuild(bool enabled) {
  infoLogBuild = enabled;
  calls.push_back(enabled ? "SetInfoLogBuild(true)" : "SetInfoLogBuild(false)");
}

void LocalGameAnalytics::Initialize() {
  initialized = true;
  calls.push_back("Initialize");
}

void LocalGameAnalytics::SubscribeMediationImpressions() {
  impressionsSubscribed = true;
  calls.push_back("SubscribeMediationImpressions");
}

void LocalGameAnalytics::NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                                    const std::string& itemId, const std::string& cartType,
                                                    const std::string& receipt, const std::string& signature) {
  // The in-memory record keeps the full receipt and signature, unlike the outbox line below, which
  // only says whether each was non-empty.
  businessEvents.push_back({currency, amount, itemType, itemId, cartType, receipt, signature});
  calls.push_back("NewBusinessEventGooglePlay");
  // The receipt and signature travel to the service but are not written out in the clear.
  Write({{"category", "business"},
         {"currency", currency},
         {"amount", amount},
         {"itemType", itemType},
         {"itemId", itemId},
         {"cartType", cartType},
         {"hasReceipt", !receipt.empty()},
         {"hasSignature", !signature.empty()}});
}

void LocalGameAnalytics::NewProgressionEvent(GAProgressionStatus status, const std::string& progression01) {
  calls.push_back("NewProgressionEvent");
  // The status goes out as its number, so Start is written as 1; renumbering the enum changes the
  // output.
  Write({{"category", "progression"}, {"status", static_cast<int>(status)}, {"progression01", progression01}});
}

void LocalGameAnalytics::NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement) {
  // Only the name enters the call list; the arguments are found in the outbox line. Show for a
  // RewardedVideo is written as action 2, type 2.
  calls.push_back("NewAdEvent");
  Write({{"category", "ads"},
         {"action", static_cast<int>(action)},
         {"type", static_cast<int>(type)},
         {"sdkName", sdkName},
         {"placement", placement}});
}

}  // namespace clients
