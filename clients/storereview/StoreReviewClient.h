#pragma once
// The store's in-app review flow: request a review ticket, then launch the flow with it. There is
// no store on this machine: the client answers at once with the scripted outcome and records what
// it was asked. Main thread only.
#include <functional>
#include <memory>
#include <string_view>

namespace clients {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, InvalidRequest = 2, Internal = 3 };
std::string_view ToString(ReviewErrorCode code);

class StoreReviewClient {
 public:
  using RequestAnswer = std::function<void(int ticket, ReviewErrorCode error)>;
  using LaunchAnswer = std::function<void(ReviewErrorCode error)>;

  virtual ~StoreReviewClient() = default;
  virtual void RequestReviewFlow(RequestAnswer answer);
  virtual void LaunchReviewFlow(int ticket, LaunchAnswer answer);

  // Scripting: the outcome of each step, and whether the store answers at all.
  ReviewErrorCode requestError = ReviewErrorCode::NoError;
  ReviewErrorCode launchError = ReviewErrorCode::NoError;
  bool answers = true;
  // Record.
  int requests = 0;
  int launches = 0;

  // The running engine's client; a fresh scripted one unless another was installed.
  static StoreReviewClient& Current();
  static void Use(std::shared_ptr<StoreReviewClient> client);

 private:
  int nextTicket_ = 1;
};

}  // namespace clients
