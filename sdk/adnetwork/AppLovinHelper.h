/*
 * Declares the helpers that stand between callers and the full-screen modules. AppLovinHelper
 * creates one for each format and hands out the same two objects for its whole life, so
 * subscriptions to their notices stay valid.
 */
#pragma once
#include <memory>
#include <optional>

#include "sdk/adnetwork/AppLovinAdditionalSettings.h"
#include "sdk/adnetwork/IAppLovinHelper.h"

namespace brisvane {

// One helper per full-screen type; finds its module in the locator on first use.
template <class TModule, AdType Type>
class AppLovinModuleHelper final : public IAppLovinAdModuleHelper {
 public:
  explicit AppLovinModuleHelper(std::optional<AppLovinAdditionalSettings> settings) : settings_(std::move(settings)) {}
  void DestroyLoadedAd() override;

 private:
  // Empty when the settings asset does not exist; destroying is then refused.
  std::optional<AppLovinAdditionalSettings> settings_;
  // Weak, so that the helper does not extend the module's life.
  std::weak_ptr<TModule> module_;
};

// Declarations are enough here: weak_ptr accepts an incomplete type, and the code that needs the
// full classes is in the source file.
class AppLovinInterstitialModuleImplementor;
class AppLovinRewardedVideoModuleImplementor;
using AppLovinInterstitialModuleHelper = AppLovinModuleHelper<AppLovinInterstitialModuleImplementor, AdType::Interstitial>;
using AppLovinRewardedModuleHelper = AppLovinModuleHelper<AppLovinRewardedVideoModuleImplementor, AdType::RewardedVideo>;

class AppLovinHelper final : public IAppLovinHelper {
 public:
  AppLovinHelper();
  std::shared_ptr<IAppLovinAdModuleHelper> Interstitial() override { return interstitial_; }
  std::shared_ptr<IAppLovinAdModuleHelper> Rewarded() override { return rewarded_; }

 private:
  std::shared_ptr<IAppLovinAdModuleHelper> interstitial_, rewarded_;
};

}  // namespace brisvane
