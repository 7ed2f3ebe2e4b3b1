#pragma once
// Stands in for the AppMetrica client library: activation with a configuration, reported events
// (name only, or name and a JSON text) and the send-now of the event buffer. Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clients {

struct AppMetricaConfig {
  std::string apiKey;
  bool Logs = false;  // the library's own information logs
};

class AppMetricaClient {
 public:
  virtual ~AppMetricaClient() = default;
  virtual void Activate(const AppMetricaConfig& config) = 0;
  virtual void ReportEvent(const std::string& name) = 0;
  virtual void ReportEvent(const std::string& name, const std::string& json) = 0;
  // Sends the queued events at once.
  virtual void SendEventsBuffer() = 0;

  static AppMetricaClient& Current();
  static void Use(std::shared_ptr<AppMetricaClient> client);
};

// The local library: events wait in a buffer and go to the outbox ("appmetrica"), one line each,
// when the buffer is sent. The buffer is also sent on its own once it holds `autoSendSize` events,
// as the library does on its timer.
class LocalAppMetrica final : public AppMetricaClient {
 public:
  struct Reported {
    std::string name;
    std::optional<std::string> json;
  };

  size_t autoSendSize = 50;

  std::optional<AppMetricaConfig> activatedWith;  // never holds the key in any log
  std::vector<Reported> reported;  // every event, in order
  std::vector<Reported> buffer;    // not sent yet
  int sendEventsBufferCalls = 0;

  void Activate(const AppMetricaConfig& config) override { activatedWith = config; }
  void ReportEvent(const std::string& name) override { Report({name, std::nullopt}); }
  void ReportEvent(const std::string& name, const std::string& json) override { Report({name, json}); }
  void SendEventsBuffer() override;

 private:
  void Report(Reported event);
  void Flush();
};

}  // namespace clients
