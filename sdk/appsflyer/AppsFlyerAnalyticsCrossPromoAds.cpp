/*
 * Reports one cross-promotion impression twice: to the AppsFlyer client and to the SDK event log.
 * Both receive the same creative pairs, built once from the action parameters and the product name
 * in the settings.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"

#include "clients/appsflyer/AppsFlyerSdk.h"
#include "sdk/appsflyer/AppsFlyerConstants.h"
#include "sdk/core/Brisvane.h"
#include "sdk/appsflyer/AppsFlyerSettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void AppsFlyerAnalyticsCrossPromoAds::SendAdImpressionReceived(const ICrossPromoAdActionParams& params) {
  AbstractAnalyticsCrossPromoAds::SendAdImpressionReceived(params);
  // The settings section may be absent; a default-constructed AppsFlyerSettings then supplies the
  // product name.
  const auto& section = Brisvane::Settings().appsFlyerSettings;
  const std::string product = section ? section->_productName : AppsFlyerSettings{}._productName;
  const clients::AppsFlyerPairs parameters{{AppsFlyerConstants::AdType, params.AdTypeName},
                                           {AppsFlyerConstants::AdName, params.CreativeName},
                                           {AppsFlyerConstants::AdId, params.CreativeId},
                                           {AppsFlyerConstants::AdSource, product}};
  clients::AppsFlyerSdk::Instance().recordCrossPromoteImpression(params.PlatformAppId, params.CampaignName, parameters);
  // The client takes the app id and campaign as separate arguments, so they are not in the pairs
  // and are added here for the log alone.
  VariantMap logged{{AppsFlyerConstants::PromotedApp, params.PlatformAppId}, {AppsFlyerConstants::AdCampaign, params.CampaignName}};
  for (const auto& [k, v] : parameters) logged.Set(k, v);
  Brisvane::Logger().LogEvent(AppsFlyerConstants::ServiceName, AppsFlyerConstants::CrossPromotionImpression, &logged);
}

}  // namespace brisvane
