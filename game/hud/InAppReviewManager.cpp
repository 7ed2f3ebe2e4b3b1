/*
 * Runs one store review at a time as a coroutine in two steps: ask for a ticket, then launch the
 * flow with it. The busy flag is taken in RequestReview and released when the routine ends,
 * whatever the store answered.
 */
#include "game/hud/InAppReviewManager.h"

#include <memory>
#include <string>

#include "clients/storereview/StoreReviewClient.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

using namespace engine;

namespace quiver {

void InAppReviewManager::Awake() {
  Instance = Ref<InAppReviewManager>(this);
  Object::DontDestroyOnLoad(gameObject());
}

void InAppReviewManager::RequestReview() {
  if (busy) return;
  busy = true;
  // If the routine does not start, nothing else would clear busy and later requests would be
  // ignored.
  if (!StartRoutine(ReviewRoutine(), "Review")) busy = false;
}

Routine InAppReviewManager::ReviewRoutine() {
  clients::StoreReviewClient& store = clients::StoreReviewClient::Current();
  struct Answer {
    bool came = false;
    int ticket = 0;
    clients::ReviewErrorCode error = clients::ReviewErrorCode::NoError;
  };
  // Shared with the callback, so an answer that arrives after the timeout still writes to live
  // memory.
  auto request = std::make_shared<Answer>();
  store.RequestReviewFlow([request](int ticket, clients::ReviewErrorCode error) {
    *request = {true, ticket, error};
  });
  double deadline = Time::realtimeSinceStartup() + answerTimeout;
  co_await WaitUntil{[request, deadline] { return request->came || Time::realtimeSinceStartup() >= deadline; }};
  if (request->came && request->error == clients::ReviewErrorCode::NoError) {
    playReviewInfo = request->ticket;
    auto launch = std::make_shared<Answer>();
    store.LaunchReviewFlow(playReviewInfo, [launch](clients::ReviewErrorCode error) { *launch = {true, 0, error}; });
    // The launch gets a fresh deadline: with 30 seconds per answer, busy can last about 60
    // seconds.
    deadline = Time::realtimeSinceStartup() + answerTimeout;
    co_await WaitUntil{[launch, deadline] { return launch->came || Time::realtimeSinceStartup() >= deadline; }};
    if (launch->came && launch->error != clients::ReviewErrorCode::NoError)
      Log::Warning(std::string(clients::ToString(launch->error)));
    playReviewInfo = 0;
  }
  busy = false;
}

}  // namespace quiver
