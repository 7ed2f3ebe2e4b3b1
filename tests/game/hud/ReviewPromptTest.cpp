/*
 * Drives the review prompt against a store client that counts requests and launches and can be
 * told to stay silent or fail. SetUp installs that client before it creates the manager, then
 * makes the panel on an inactive object for a test to show. A review goes from the panel or the
 * manager to a store request and from there to a launch, spread over frames, so the tests step the
 * engine before reading the counters.
 */
#include <gtest/gtest.h>

#include "clients/storereview/StoreReviewClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "game/hud/InAppReviewManager.h"
#include "game/hud/ReviewCallPanel.h"
#include "support/EngineFixture.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace quiver;

namespace {

class ReviewPromptTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    store = std::make_shared<clients::StoreReviewClient>();
    clients::StoreReviewClient::Use(store);
    reviews = GameObject::Create("InAppReviewManager")->AddComponent<InAppReviewManager>();
    GameObject* go = GameObject::Create("ReviewPanel");
    go->SetActive(false);
    panel = go->AddComponent<ReviewCallPanel>();
  }
  std::shared_ptr<clients::StoreReviewClient> store;
  InAppReviewManager* reviews = nullptr;
  ReviewCallPanel* panel = nullptr;
};

TEST_F(ReviewPromptTest, RatingRunsTheReviewOnceAndThePanelNeverShowsAgain) {
  panel->gameObject()->SetActive(true);
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  panel->CallReview();
  // The request and the launch don't finish inside the call; three frames are enough for both.
  engine.StepFrames(3);
  EXPECT_EQ(store->requests, 1);
  EXPECT_EQ(store->launches, 1);
  EXPECT_EQ(PlayerPrefs::GetInt("made_review"), 1);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  panel->gameObject()->SetActive(true);  // shown again by a later level
  // One tick is enough for the panel to hide itself again, since made_review is now 1.
  engine.Tick();
  EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(ReviewPromptTest, OneRequestAtATimeAndAStoreThatNeverAnswersFreesTheManager) {
  store->answers = false;
  reviews->RequestReview();
  // Ignored because the first request is still waiting, which is why the count stays at 1.
  reviews->RequestReview();
  EXPECT_EQ(store->requests, 1);
  EXPECT_TRUE(reviews->busy);
  // One second past the manager's own timeout, so the test still holds if that value changes.
  engine.Simulate(reviews->answerTimeout + 1.0);
  EXPECT_FALSE(reviews->busy);
  store->answers = true;
  reviews->RequestReview();
  engine.StepFrames(3);
  EXPECT_EQ(store->requests, 2);
  EXPECT_FALSE(reviews->busy);
}

TEST_F(ReviewPromptTest, LaunchErrorIsLoggedByNameAndRequestErrorSkipsTheLaunch) {
  {
    testing_support::LogCapture log;
    store->launchError = clients::ReviewErrorCode::PlayStoreNotFound;
    reviews->RequestReview();
    engine.StepFrames(3);
    EXPECT_TRUE(log.Contains("PlayStoreNotFound"));
  }
  store->requestError = clients::ReviewErrorCode::Internal;
  reviews->RequestReview();
  engine.StepFrames(3);
  // The single launch is the one that failed above, since a failed launch is counted too. The
  // request error ends the second attempt before it adds another.
  EXPECT_EQ(store->launches, 1);
  EXPECT_FALSE(reviews->busy);
}

}  // namespace
