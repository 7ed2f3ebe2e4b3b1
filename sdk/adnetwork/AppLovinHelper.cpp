/*
 * Lets a caller destroy a loaded advertisement without knowing the module behind it. A helper
 * looks its module up in the locator, checks that the settings permit destroying this type and
 * then calls the module, which reports the outcome through the helper's notices.
 */
#include "sdk/adnetwork/AppLovinHelper.h"

#include "sdk/adnetwork/AppLovinFullScreenModules.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/SingletonSettingsAsset.h"
#include "sdk/core/TypeName.h"

namespace brisvane {
namespace {
// Checks for existence first, so a project without this asset gets an empty optional, which
// DestroyLoadedAd treats as not permitted.
std::optional<AppLovinAdditionalSettings> LoadAdditional() {
  if (!SingletonSettingsAsset<AppLovinAdditionalSettings>::DoesInstanceExist()) return std::nullopt;
  return SingletonSettingsAsset<AppLovinAdditionalSettings>::Instance();
}
template <class M>
void Destroy(M& module) {
  // Resolved at compile time, because each module type has just one of the two methods.
  if constexpr (std::is_same_v<M, AppLovinInterstitialModuleImplementor>) module.DestroyInterstitial();
  else module.DestroyRewarded();
}
}  // namespace

template <class TModule, AdType Type>
void AppLovinModuleHelper<TModule, Type>::DestroyLoadedAd() {
  // Looked up again whenever the weak reference is empty, so a helper created before its module
  // still finds it later.
  auto module = module_.lock();
  if (!module) {
    module = Brisvane::ServiceLocator().Resolve<TModule>();
    module_ = module;
  }
  if (!module) {
    Brisvane::Logger().LogError(TypeName<TModule>() + " is not initialised.");
    return;
  }
  if (!settings_ || !settings_->IsAdDestroyEnabled(Type)) {
    Brisvane::Logger().LogError(TypeNameOf(typeid(*this)) + ": Not allowed to destroy ad for type: " + ToString(Type) + ".");
    return;
  }
  Destroy(*module);
}

// The method body lives in this source file, so both variants must be instantiated here for other
// sources to link.
template class AppLovinModuleHelper<AppLovinInterstitialModuleImplementor, AdType::Interstitial>;
template class AppLovinModuleHelper<AppLovinRewardedVideoModuleImplementor, AdType::RewardedVideo>;

AppLovinHelper::AppLovinHelper()
    : interstitial_(std::make_shared<AppLovinInterstitialModuleHelper>(LoadAdditional())),
      rewarded_(std::make_shared<AppLovinRewardedModuleHelper>(LoadAdditional())) {}

}  // namespace brisvane
