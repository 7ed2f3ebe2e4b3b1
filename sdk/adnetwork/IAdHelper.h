#pragma once
// Destroys a loaded full-screen advertisement through the platform's native helper
// ("com.custom.adhelper.max.MaxAdHelper").
#include <string>

namespace brisvane {

struct AdDestroyData {
  std::string AdUnitId;
  bool IsSuccess = false;
  std::string ErrorMessage;
  bool IsCriticalError = false;
};

class IAdHelper {
 public:
  virtual ~IAdHelper() = default;
  virtual AdDestroyData TryDestroyInterstitialAd(const std::string& adUnitId) = 0;
  virtual AdDestroyData TryDestroyRewardedAd(const std::string& adUnitId) = 0;
};

// The native class exists only on Android; on this build every call answers a non-critical
// failure, so the advertisement stays loaded.
class AndroidAdHelper final : public IAdHelper {
 public:
  static constexpr const char* ClassName = "com.custom.adhelper.max.MaxAdHelper";
  AdDestroyData TryDestroyInterstitialAd(const std::string& adUnitId) override { return Call("TryDestroyInterstitialAd", adUnitId); }
  AdDestroyData TryDestroyRewardedAd(const std::string& adUnitId) override { return Call("TryDestroyRewardedAd", adUnitId); }

 private:
  static AdDestroyData Call(const std::string& method, const std::string& adUnitId) {
    return AdDestroyData{adUnitId, false, std::string(ClassName) + "." + method + " is not available on this platform", false};
  }
};

}  // namespace brisvane
