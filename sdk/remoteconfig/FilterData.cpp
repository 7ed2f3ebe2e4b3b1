/*
 * Holds the built-in block list text and the table that ties each service's filter member to its
 * names for remote filling.
 */
#include "sdk/remoteconfig/FilterData.h"

namespace brisvane {

// The pieces join into one JSON object of the form EventConfig::FromJson reads, so keep the commas
// between them. Names match exactly: "ad_banner_request" is blocked, "ad_banner_response" is not.
const char* const FilterData::DefaultOrmFilter =
    "{\"BlockedEvents\":[\"ad_banner_request\",\"ad_inter_request\",\"ad_inter_response\",\"ad_inter_try_show\",\"ad_inter_needed\","
    "\"ad_reward_request\",\"ad_reward_response\",\"ad_reward_try_show\",\"custom_ad_banner_request\",\"custom_ad_banner_response\","
    "\"custom_ad_reward_request\",\"custom_ad_reward_response\",\"custom_ad_inter_request\",\"custom_ad_inter_response\",\"screen_show\","
    "\"screen_action\",\"cmp_choice\",\"anr_detected\",\"anr_false_positive_detected\",\"remote_config_request\",\"remote_config_response\","
    "\"remote_config_response_error\",\"remote_config_update\"]}";

// Each entry passes the member's own name, the member and a second, different name, such as
// "AMEventsFilter"; a new filter member needs its own entry here.
std::vector<RemoteField> FilterData::Fields() {
  return {
      RemoteField::Of("AppMetricaAnalyticsFilter", AppMetricaAnalyticsFilter, "AMEventsFilter"),
      RemoteField::Of("AppsFlyerAnalyticsFilter", AppsFlyerAnalyticsFilter, "AFEventsFilter"),
      RemoteField::Of("FirebaseAnalyticsFilter", FirebaseAnalyticsFilter, "FBSEventsFilter"),
      RemoteField::Of("OrmAnalyticsFilter", OrmAnalyticsFilter, "OrmEventsFilter"),
  };
}

}  // namespace brisvane
