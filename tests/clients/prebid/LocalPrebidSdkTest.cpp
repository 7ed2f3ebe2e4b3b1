/*
 * Loads ads from the local bidding SDK and collects its success and failure answers in one list. A
 * load before Initialize fails with -1; afterwards a bid queued for a slot decides its outcome,
 * and a slot without one gets a default bid.
 */
#include <gtest/gtest.h>

#include "clients/prebid/LocalPrebidSdk.h"
#include "engine/runtime/Engine.h"

namespace {

using clients::LocalPrebidSdk;

TEST(LocalPrebidSdk, ScriptedBidsAnswerOnceOrNever) {
  engine::Engine engine;
  auto sdk = std::make_shared<LocalPrebidSdk>();
  std::vector<std::string> answers;
  auto ok = [&](const clients::PrebidResponse& r) { answers.push_back("ok:" + r.Payload); };
  auto fail = [&](const clients::PrebidError& e) { answers.push_back("fail:" + std::to_string(e.Code)); };
  sdk->LoadBannerAd("s", 320, 50, ok, fail);
  engine.StepFrames(2);
  EXPECT_EQ(answers, std::vector<std::string>{"fail:-1"}) << "not initialised";
  answers.clear();
  sdk->Initialize("app");
  sdk->QueueBid("v", {LocalPrebidSdk::Outcome::Failure, 0.1f, {3, "no bid"}});
  sdk->QueueBid("n", {LocalPrebidSdk::Outcome::NoAnswer, 0.f, {}});
  sdk->LoadVideoAd("v", 320, 480, ok, fail);
  sdk->LoadInterstitialAd("n", ok, fail);
  sdk->LoadBannerAd("b", 320, 50, ok, fail);
  engine.Simulate(1.f);
  // Three loads give two answers: "n" stays silent as scripted, and "b" had no script, so its
  // payload is the default "bid:b".
  EXPECT_EQ(answers, (std::vector<std::string>{"fail:3", "ok:bid:b"}));
  EXPECT_EQ(sdk->CountCalls("LoadInterstitialAd(n)"), 1u);
}

}  // namespace
