/*
 * Puts the tracking question to the platform client and keeps the status it reports. The first
 * caller does the work in a coroutine, and later callers wait for its end or return at once if it
 * has ended. With no client, a timeout or a failure, the status stays NotDetermined, which reads
 * as tracking off.
 */
#include "sdk/apptrackingtransparency/AttService.h"

#include <optional>

#include "sdk/core/Brisvane.h"
#include "sdk/core/InitObserver.h"
#include "sdk/core/Settings.h"
#include "sdk/core/TaskExtensions.h"

namespace brisvane {

engine::Routine AttService::RequestAuthorization() { return Run(shared_from_this()); }

engine::Routine AttService::Run(std::shared_ptr<AttService> self) {
  if (self->requested_) {
    // A second caller waits for the first request's end.
    engine::WaitUntil first{[self] { return self->answered_; }};
    co_await std::move(first);
    co_return;
  }
  // Set before the first suspension, so a caller arriving while the question is open takes the
  // waiting branch.
  self->requested_ = true;
  auto client = clients::TrackingAuthorizationClient::Current();
  if (!client) {
    Brisvane::Logger().LogWarning(std::string(Label) + "No tracking authorisation on this platform: tracking stays off");
    self->answered_ = true;
    co_return;
  }
  auto observer = std::dynamic_pointer_cast<InitObserver>(Brisvane::ServiceLocator().Resolve<IInitObserver>());
  const double start = observer ? observer->CurrentTime() : 0.0;
  Brisvane::Logger().LogInfo(std::string(Label) + "Request tracking authorization");

  // Shared with the callback, which may still fire after the timeout: a late status then lands in
  // this slot and leaves status_ alone.
  auto answer = std::make_shared<std::optional<clients::TrackingAuthorizationStatus>>();
  client->RequestTrackingAuthorization([answer](clients::TrackingAuthorizationStatus status) { *answer = status; });
  TaskExtensions::Outcome outcome;
  engine::Routine wait = TaskExtensions::TaskWithTimeoutAndException([answer] { return answer->has_value(); },
                                                                     Brisvane::Settings().coreSettings.ServiceInitializationTimeout,
                                                                     CancellationToken::None(), &outcome);
  co_await std::move(wait);
  try {
    // Must come before the dereference: a stored failure jumps to the handler, so an empty answer
    // is not read.
    outcome.Rethrow();
    self->status_ = **answer;
    Brisvane::Logger().LogInfo(std::string(Label) + "Tracking authorization: " + clients::ToString(self->status_));
  } catch (const std::exception& e) {
    Brisvane::Logger().LogWarning(std::string(Label) + "Tracking authorization request failed: " + e.what() + " Tracking stays off");
  }
  if (observer) observer->TrackingAuthorizationTime = static_cast<float>(observer->CurrentTime() - start);
  // Set last, so that callers released by it see the final status.
  self->answered_ = true;
}

}  // namespace brisvane
