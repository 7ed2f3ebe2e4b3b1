/*
 * Lets a test run the SDK's advertising facade over a scripted manager and read back the calls
 * that reached it. A test creates SdkAdvertising, sets the fake's availability, calls the facade
 * and inspects the fake's records. The binding sits in global SDK state that construction and
 * destruction both reset, so two of these objects must not be alive at once.
 */
#pragma once
// A stand-in for the SDK's advertising manager behind BrisvaneAdvertising: it answers availability
// from a switch and records what the facade asked it to show or hide.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "sdk/advertising/BrisvaneAdvertising.h"
#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/core/Brisvane.h"

namespace startup_test {

using brisvane::AdType;

class FakeAdvertising final : public brisvane::IAdvertisingManager {
 public:
  bool available = true;
  std::vector<std::pair<AdType, std::string>> shown;
  std::vector<AdType> hidden;
  // Counts refused questions too, so a test can tell a refusal from never having been asked.
  int availabilityQuestions = 0;

  std::shared_ptr<brisvane::IMediationAdsManager> MediationAdsManager() override { return nullptr; }
  std::shared_ptr<brisvane::ICrossPromoAdsManager> CrossPromoAdsManager() override { return nullptr; }
  bool IsInitialized() const override { return true; }
  bool IsFullScreenAdShowing() override { return false; }
  bool IsBannerShowing() override { return false; }
  engine::Routine Initialize() override { co_return; }
  bool IsAdTypeAvailable(AdType, const std::string&) override {
    ++availabilityQuestions;
    return available;
  }
  std::string GetPlacementForAdType(AdType) override { return {}; }
  // The callback is dropped, so a caller that waits for a result gets none from this fake.
  void TryShowAdByModule(AdType type, const std::string& placement, brisvane::AdResultCallback) override {
    shown.emplace_back(type, placement);
  }
  void TryHideAdByModule(AdType type, brisvane::AdResultCallback) override { hidden.push_back(type); }
  void LockAd(AdType, const std::string&) override {}
  void UnlockAd(AdType, const std::string&) override {}

  int Shown(AdType type) const {
    int n = 0;
    for (const auto& s : shown) n += s.first == type ? 1 : 0;
    return n;
  }
};

// Binds the fake and creates the SDK's game-facing facade over it; undone on destruction.
struct SdkAdvertising {
  std::shared_ptr<FakeAdvertising> fake = std::make_shared<FakeAdvertising>();
  std::unique_ptr<brisvane::BrisvaneAdvertising> facade;

  SdkAdvertising() {
    brisvane::Brisvane::Reset();
    // Bound before the facade exists, so a lookup made during its construction already finds the
    // fake.
    brisvane::Brisvane::ServiceLocator().Bind<brisvane::IAdvertisingManager>().FromInstance(fake);
    facade = std::make_unique<brisvane::BrisvaneAdvertising>();
  }
  ~SdkAdvertising() {
    // The facade goes first, while its manager is still bound; the fake itself lives until the
    // members are destroyed.
    facade.reset();
    brisvane::Brisvane::Reset();
    brisvane::BrisvaneAdvertising::ResetStatics();
  }
};

}  // namespace startup_test
