#pragma once
// Passes the attribution client's conversion data to the SDK's user analytics only when they
// changed since the last time (a stable hash kept in "BrisvaneSDK.AppsFlyer.ConversionHash";
// "is_first_launch" does not count), without "idfa" and "advertising_id", sorted by key ignoring
// case.
#include <cstdint>
#include <optional>

#include "sdk/analytics/IConversionSource.h"

namespace brisvane {

class AppsFlyerConversionSource final : public IConversionSource {
 public:
  static constexpr const char* ConversionHashKey = "BrisvaneSDK.AppsFlyer.ConversionHash";

  // Subscribes to the hub's ConversionDataSuccess.
  AppsFlyerConversionSource();
  ~AppsFlyerConversionSource() override;
  std::string ServiceName() const override { return "AppsFlyer"; }
  void Dispose();

  static std::optional<int32_t> LastReceivedConversionHash();
  // The change-test hash of the data as received.
  static int32_t ConversionHash(const VariantMap& data);

 private:
  void OnConversionDataSuccess(const VariantMap& data);
  uint64_t subscription_ = 0;
};

}  // namespace brisvane
