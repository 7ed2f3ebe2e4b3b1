/*
 * Builds two analytics events from the records handed in and sends them through the inherited
 * analytics sender; without a sender they are dropped. The start-up event is a nested map: totals
 * at the top and one entry per module, keyed by the module's name.
 */
#include "sdk/ormanalytics/OrmAnalyticsUser.h"

#include "sdk/core/CommonUtility.h"
#include "sdk/core/InitObserver.h"
#include "sdk/ormanalytics/OrmAnalyticsConstants.h"

namespace brisvane {

using P = OrmAnalyticsConstants::ParameterName;

void OrmAnalyticsUser::SendBrisvaneSdkInited(const IBrisvaneInitInfo& initInfo) {
  VariantMap properties{{P::TimeSinceStartup, initInfo.TimeSinceStartup()}, {P::SdkInitTime, initInfo.InitTime()}};
  VariantMap modules;
  float userDependentSum = 0.f;
  for (const auto& [type, module] : initInfo.ModuleInfos()) {
    (void)type;
    VariantMap info;
    for (const auto& record : module.Records) info.Set(record.Name, record.Time);
    info.Set(P::InitTime, module.InitTime);
    const float userTime = module.UserDependentTime();
    // Time spent waiting on the player is taken out only where there is some: a module with
    // InitTime 4 and user time 3 also reports 1, while one with user time 0 lacks the key.
    if (userTime > 0.f) {
      info.Set(P::WithoutUserInitTime, module.InitTime - userTime);
      userDependentSum += userTime;
    }
    modules.Set(module.Name, std::move(info));
  }
  // The total gets the same correction from the sum over all modules.
  if (userDependentSum > 0.f) properties.Set(P::WithoutUserSdkInitTime, initInfo.InitTime() - userDependentSum);
  if (!modules.empty()) properties.Set(P::ModulesInfo, std::move(modules));
  if (analytics) analytics->SendEvent(OrmAnalyticsConstants::EventName::BvSdkInit, properties, true);
}

void OrmAnalyticsUser::SendCmpClosed(const ICmpInfo& info) {
  VariantMap properties{{P::Num, info.Num},
                        {P::TcfString, info.TcfString},
                        {P::AdditionalConsents, info.AdditionalConsents},
                        {P::Time, CommonUtility::ToStringInvariant(info.Time, 2)}};
  if (analytics) analytics->SendEvent(OrmAnalyticsConstants::EventName::CmpChoice, properties, true);
}

}  // namespace brisvane
