#pragma once
// The records that travel with every advertisement notice to the analytics bases. Plain data:
// the advertising modules fill them, the analytics objects read them.
#include <cstdint>
#include <string>

#include "sdk/core/AdType.h"
#include "sdk/core/Variant.h"

namespace brisvane {

enum class AdActionResultType { Unknown = -1, Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };

struct IAdActionParams {
  virtual ~IAdActionParams() = default;
  brisvane::AdType AdType = brisvane::AdType::None;
  AdActionResultType ActionResultType = AdActionResultType::Unknown;
  int32_t ErrorCode = 0;
  std::string ErrorMessage;
  std::string Placement;
  std::string CreativeId;
  std::string AdTypeName;
};

struct IMediationAdActionParams : IAdActionParams {
  std::string MediationName;
  std::string AdUnitId;
  std::string AdFormatName;
  std::string AdNetworkName;
  std::string CountryCode;
  double Revenue = 0.0;
  VariantMap ImpressionParameters;
  virtual VariantMap GetImpressionParameters() const { return ImpressionParameters; }
};

struct ICrossPromoAdActionParams : IAdActionParams {
  std::string CrossPromoAdType;
  std::string MediationName;
  std::string CreativeName;
  std::string AppName;
  std::string CampaignName;
  std::string PlatformAppId;
  std::string SourceType;
  int Retry = 0;
  float Timeout = 0.f;
};

// A request of a custom ad-network adapter, as the mediation reports it.
struct ICustomAdapterRequestAdData {
  virtual ~ICustomAdapterRequestAdData() = default;
  std::string Mediation;
  std::string Adapter;
  brisvane::AdType AdType = brisvane::AdType::None;
  float Time = 0.f;  // seconds
  int32_t ErrorCode = 0;
  std::string ErrorMessage;
  VariantMap Data;
};

// The consent choice, when the consent form closes.
struct ICmpInfo {
  virtual ~ICmpInfo() = default;
  std::string TcfString;
  std::string AdditionalConsents;
  int Num = 0;     // form number
  float Time = 0.f;  // seconds
};

}  // namespace brisvane
