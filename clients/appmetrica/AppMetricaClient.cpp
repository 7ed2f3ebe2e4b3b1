/*
 * Collects reported events and writes them to the outbox as JSON lines. Both ReportEvent forms end
 * in Report, which flushes by itself at a size limit, while SendEventsBuffer flushes on demand. A
 * flush empties `buffer` but leaves `reported` as the full history.
 */
#include "clients/appmetrica/AppMetricaClient.h"

#include <nlohmann/json.hpp>

#include "clients/outbox/Outbox.h"
#include "engine/context/InstanceSlot.h"

namespace clients {
namespace {
std::shared_ptr<AppMetricaClient>& Slot() {
  // The running engine's instance.
  return engine::InstanceSlot<AppMetricaClient>::Require("AppMetricaClient", [] { return std::make_shared<LocalAppMetrica>(); });
}
}  // namespace

AppMetricaClient& AppMetricaClient::Current() { return *Slot(); }

void AppMetricaClient::Use(std::shared_ptr<AppMetricaClient> client) {
  Slot() = client ? std::move(client) : std::make_shared<LocalAppMetrica>();
}

void LocalAppMetrica::Report(Reported event) {
  reported.push_back(event);
  buffer.push_back(std::move(event));
  // With the default of 50 the 50th buffered event triggers the flush; 0 turns this off.
  if (autoSendSize > 0 && buffer.size() >= autoSendSize) Flush();
}

void LocalAppMetrica::SendEventsBuffer() {
  ++sendEventsBufferCalls;
  Flush();
}

void LocalAppMetrica::Flush() {
  for (const auto& event : buffer) {
    nlohmann::ordered_json line = {{"event", event.name}};
    if (event.json) {
      // The library sends the attributes as the text it was given; shown parsed when it is JSON.
      auto parsed = nlohmann::ordered_json::parse(*event.json, nullptr, false);
      line["attributes"] = parsed.is_discarded() ? nlohmann::ordered_json(*event.json) : parsed;
    }
    // Invalid UTF-8 is replaced because a strict dump would throw midway and leave the buffer
    // uncleared.
    Outbox::Write("appmetrica", line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  }
  buffer.clear();
}

}  // namespace clients
