#pragma once
// Stands in for the Facebook client and the Audience Network library: initialisation with a
// completion callback (through the engine's main-thread queue, so at the next frame), app
// activation, the limited-data-use options and the advertiser switches. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace clients {

struct DataProcessingOptions {
  std::vector<std::string> options;
  int country = 0;
  int state = 0;
};

class FacebookClient {
 public:
  virtual ~FacebookClient() = default;
  // The client takes its application id and token from its own settings.
  virtual void Init(std::function<void()> onInitComplete) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;

  static FacebookClient& Current();
  static void Use(std::shared_ptr<FacebookClient> client);
};

// The local client: records every call and writes the activation and the privacy switches to the
// outbox ("facebook").
class LocalFacebookClient final : public FacebookClient, public std::enable_shared_from_this<LocalFacebookClient> {
 public:
  // Scripting: whether Init leaves the client initialised; answer inside Init instead of queued.
  bool initializes = true;
  bool answerInline = false;

  int initCalls = 0;
  bool initialized = false;
  int activateAppCalls = 0;
  std::optional<DataProcessingOptions> dataProcessing;
  std::optional<bool> advertiserTracking;
  std::optional<bool> advertiserIdCollection;
  std::vector<std::string> calls;

  void Init(std::function<void()> onInitComplete) override;
  bool IsInitialized() const override { return initialized; }
  void ActivateApp() override;
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  void SetAdvertiserIDCollectionEnabled(bool enabled) override;
};

class AudienceNetworkClient {
 public:
  virtual ~AudienceNetworkClient() = default;
  virtual std::string BuildVersion() const = 0;
  virtual void Initialize() = 0;
  virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) = 0;

  static AudienceNetworkClient& Current();
  static void Use(std::shared_ptr<AudienceNetworkClient> client);
};

class LocalAudienceNetwork final : public AudienceNetworkClient {
 public:
  std::string buildVersion = "6.16.0-local";
  int initializeCalls = 0;
  std::optional<DataProcessingOptions> dataProcessing;

  std::string BuildVersion() const override { return buildVersion; }
  void Initialize() override;
  void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
};

}  // namespace clients
