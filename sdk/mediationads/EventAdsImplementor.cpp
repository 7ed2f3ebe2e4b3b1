/*
 * Fills in ad records and raises the matching notices. A response leaves its creative id and
 * network name behind, and the next try-show record is stamped with them. The watched flag runs
 * from show to hide, where it settles the closing result.
 */
#include "sdk/mediationads/EventAdsImplementor.h"

namespace brisvane {

EventAdsImplementor::Params EventAdsImplementor::CreateAdActionParameters(AdActionResultType result) {
  return CreateAdActionParameters(result, cachedPlacement);
}

EventAdsImplementor::Params EventAdsImplementor::CreateAdActionParameters(AdActionResultType result, const std::string& placement) {
  Params p = NewParams();
  p->MediationName = ServiceName();
  p->AdType = AdType();
  p->AdTypeName = AbstractMediationAdActionParams::AdTypeNameOf(AdType());
  p->ActionResultType = result;
  p->Placement = placement;
  return p;
}

void EventAdsImplementor::Invoke_OnAdRespond(Params p) {
  lastLoadedCreativeId = p->CreativeId;
  lastLoadedAdNetwork = p->AdNetworkName;
  OnAdRespond.Invoke(*p);
}

void EventAdsImplementor::Invoke_OnAdTryShow(Params p) {
  p->CreativeId = lastLoadedCreativeId;
  p->AdNetworkName = lastLoadedAdNetwork;
  OnAdTryShow.Invoke(*p);
}

void EventAdsImplementor::Invoke_OnAdShow(Params p) {
  isFullyWatched = false;
  OnAdOpened.Invoke(*p);
}

void EventAdsImplementor::Invoke_OnAdFullyWatch(Params p) {
  isFullyWatched = true;
  OnAdFullyWatch.Invoke(*p);
}

void EventAdsImplementor::Invoke_OnAdHide(Params p) {
  // A rewarded video closed before it was fully watched yields Skip; any other close yields
  // Success, replacing the result the record came with.
  p->ActionResultType = AdType() == AdType::RewardedVideo && !isFullyWatched ? AdActionResultType::Skip : AdActionResultType::Success;
  OnAdClosed.Invoke(*p);
  // Reset after the notice, so listeners to OnAdClosed can still read IsFullyWatched.
  isFullyWatched = false;
}

}  // namespace brisvane
