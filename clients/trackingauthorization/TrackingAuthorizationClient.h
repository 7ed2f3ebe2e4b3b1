#pragma once
// Stands in for the platform's app-tracking authorisation: whether the player lets this
// application track them across other companies' applications. On this platform the answer is a
// device setting (not determined, denied, authorised), read when the application asks.
//
// The answer comes from the platform's own thread and is brought back through the engine's
// main-thread queue, never inside the asking call. Main thread only.
#include <functional>
#include <memory>

namespace clients {

enum class TrackingAuthorizationStatus { NotDetermined = 0, Denied = 2, Authorized = 3 };
const char* ToString(TrackingAuthorizationStatus status);

class TrackingAuthorizationClient {
 public:
  using Answer = std::function<void(TrackingAuthorizationStatus)>;

  virtual ~TrackingAuthorizationClient() = default;
  // The answer as the platform holds it now.
  virtual TrackingAuthorizationStatus Status() const = 0;
  // Asks the platform; `onAnswered` runs on the main thread with its answer.
  virtual void RequestTrackingAuthorization(Answer onAnswered) = 0;

  // The client of the running engine: a LocalTrackingAuthorizationClient made on first use and
  // dropped at the engine's shutdown, unless Use() put another one in.
  static std::shared_ptr<TrackingAuthorizationClient> Current();
  // Null returns to the local one.
  static void Use(std::shared_ptr<TrackingAuthorizationClient> client);
};

}  // namespace clients
