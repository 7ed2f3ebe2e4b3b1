/*
 * Plays the two review steps from scripted fields: a request yields a ticket or an error, a launch
 * just an error code. Answers run inside the call, before it returns.
 */
#include "clients/storereview/StoreReviewClient.h"

#include "engine/context/InstanceSlot.h"

namespace clients {

namespace {
std::shared_ptr<StoreReviewClient>& Slot() {
  return engine::InstanceSlot<StoreReviewClient>::Require("StoreReviewClient",
                                                          [] { return std::make_shared<StoreReviewClient>(); });
}
}  // namespace

std::string_view ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::Internal: return "Internal";
  }
  return "Unknown";
}

// The count rises even when nothing is answered. A failure passes ticket 0 and uses up no number:
// success, failure, success gives 1, 0, 2.
void StoreReviewClient::RequestReviewFlow(RequestAnswer answer) {
  ++requests;
  if (!answers || !answer) return;
  if (requestError == ReviewErrorCode::NoError)
    answer(nextTicket_++, ReviewErrorCode::NoError);
  else
    answer(0, requestError);
}

void StoreReviewClient::LaunchReviewFlow(int, LaunchAnswer answer) {
  ++launches;
  if (answers && answer) answer(launchError);
}

StoreReviewClient& StoreReviewClient::Current() { return *Slot(); }

// Null is replaced at once with a fresh client, because Current dereferences the slot.
void StoreReviewClient::Use(std::shared_ptr<StoreReviewClient> client) {
  Slot() = client ? std::move(client) : std::make_shared<StoreReviewClient>();
}

}  // namespace clients
