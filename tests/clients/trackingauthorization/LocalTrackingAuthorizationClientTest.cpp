/*
 * Pins down how a local tracking-authorization client answers: not inside the request, but on the
 * main thread once engine time has passed its latency, with the setting it holds at that moment.
 * The tests create an Engine before any client, since an answer arrives only through simulated
 * time or stepped frames. The other cases cover a client released before it could answer, and a
 * current client that is shared within one engine but not with the next.
 */
#include <gtest/gtest.h>

#include <optional>
#include <thread>

#include "clients/trackingauthorization/LocalTrackingAuthorizationClient.h"
#include "engine/runtime/Engine.h"

namespace {

using clients::LocalTrackingAuthorizationClient;
using clients::TrackingAuthorizationStatus;

TEST(LocalTrackingAuthorizationClient, AnswersWithTheDeviceSettingOnTheMainThreadAfterItsLatency) {
  engine::Engine engine;
  auto client = std::make_shared<LocalTrackingAuthorizationClient>();
  client->setting = TrackingAuthorizationStatus::Denied;
  client->latencySeconds = 1.f;
  std::optional<TrackingAuthorizationStatus> answer;
  std::thread::id answeredOn;
  client->RequestTrackingAuthorization([&](TrackingAuthorizationStatus s) {
    answer = s;
    answeredOn = std::this_thread::get_id();
  });
  EXPECT_FALSE(answer) << "never inside the asking call";
  EXPECT_EQ(client->Status(), TrackingAuthorizationStatus::NotDetermined);
  // 0.9 s is short of the 1 s latency; the further 0.2 s below brings the total to 1.1 s.
  engine.Simulate(0.9f);
  EXPECT_FALSE(answer);
  client->setting = TrackingAuthorizationStatus::Authorized;  // the setting is read when the platform answers
  engine.Simulate(0.2f);
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, TrackingAuthorizationStatus::Authorized);
  EXPECT_EQ(answeredOn, std::this_thread::get_id());
  EXPECT_EQ(client->Status(), TrackingAuthorizationStatus::Authorized);
  EXPECT_EQ(client->requests, 1);
}

TEST(LocalTrackingAuthorizationClient, AReplacedClientAnswersNothing) {
  engine::Engine engine;
  auto client = std::make_shared<LocalTrackingAuthorizationClient>();
  bool answered = false;
  client->RequestTrackingAuthorization([&](TrackingAuthorizationStatus) { answered = true; });
  client.reset();
  engine.StepFrames(3);
  EXPECT_FALSE(answered);
}

TEST(LocalTrackingAuthorizationClient, CurrentIsALocalClientPerEngine) {
  // Declared outside the block so the old client outlives its engine. While it is held, a new
  // client cannot reuse its address, so the final inequality really shows a different object.
  std::shared_ptr<clients::TrackingAuthorizationClient> first;
  {
    engine::Engine engine;
    first = clients::TrackingAuthorizationClient::Current();
    ASSERT_TRUE(first);
    EXPECT_EQ(clients::TrackingAuthorizationClient::Current(), first);
  }
  engine::Engine engine;
  EXPECT_NE(clients::TrackingAuthorizationClient::Current(), first) << "dropped at the engine's shutdown";
}

}  // namespace
