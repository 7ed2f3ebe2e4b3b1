#pragma once
// Stands in for the GameAnalytics client library: its scene object (the resource "GameAnalytics"),
// the information-log switch, initialisation, the subscription to the mediation's impression-level
// revenue, and the business, progression and ad events. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace clients {

enum class GAProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class GAAdAction { Undefined = 0, Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };
enum class GAAdType { Undefined = 0, Video = 1, RewardedVideo = 2, Playable = 3, Interstitial = 4, OfferWall = 5, Banner = 6 };

// The library's own object; the library runs from it.
class GameAnalyticsObject final : public engine::Behaviour {};

class GameAnalyticsClient {
 public:
  static constexpr const char* ResourceName = "GameAnalytics";

  virtual ~GameAnalyticsClient() = default;
  virtual void SetInfoLogBuild(bool enabled) = 0;
  virtual void Initialize() = 0;
  virtual void SubscribeMediationImpressions() = 0;
  virtual void NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType,
                                          const std::string& itemId, const std::string& cartType, const std::string& receipt,
                                          const std::string& signature) = 0;
  virtual void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01) = 0;
  virtual void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement) = 0;

  // The instance the SDK calls; a LocalGameAnalytics until Use() replaces it. Also makes sure the
  // library's resource is known to the engine's templates (it ships with the library).
  static GameAnalyticsClient& Current();
  static void Use(std::shared_ptr<GameAnalyticsClient> client);
  static void RegisterResource();
};

// The local library: records every call; each business, progression and ad event goes to the
// outbox ("gameanalytics").
class LocalGameAnalytics final : public GameAnalyticsClient {
 public:
  struct BusinessEvent {
    std::string currency;
    int amount = 0;
    std::string itemType, itemId, cartType, receipt, signature;
  };

  std::vector<std::string> calls;  // "SetInfoLogBuild(true)", "Initialize", ...
  bool infoLogBuild = false;
  bool initialized = false;
  bool impressionsSubscribed = false;
  std::vector<BusinessEvent> businessEvents;

  void SetInfoLogBuild(bool enabled) override;
  void Initialize() override;
  void SubscribeMediationImpressions() override;
  void NewBusinessEventGooglePlay(const std::string& currency, int amount, const std::string& itemType, const std::string& itemId,
                                  const std::string& cartType, const std::string& receipt, const std::string& signature) override;
  void NewProgressionEvent(GAProgressionStatus status, const std::string& progression01) override;
  void NewAdEvent(GAAdAction action, GAAdType type, const std::string& sdkName, const std::string& placement) override;
};

}  // namespace clients
