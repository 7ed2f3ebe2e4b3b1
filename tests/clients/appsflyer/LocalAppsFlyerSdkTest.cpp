/*
 * Runs the local attribution SDK against a component that notes what it hears. The SDK is given a
 * callback component, and its answers reach the receiver on the same game object when the engine
 * ticks, never inside the SDK call. Conversion results and deep links are scripted before the SDK
 * is started. Requests are also written to the outbox, from which the tests count lines and look
 * for the key.
 */
#include <gtest/gtest.h>

#include "clients/appsflyer/AppsFlyerCallbackComponent.h"
#include "clients/appsflyer/LocalAppsFlyerSdk.h"
#include "clients/outbox/Outbox.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// Keeps the successful answers and the conversion failure as prefixed strings, so one list shows
// both content and order; the other callbacks are ignored.
struct Receiver final : engine::Component, clients::IAppsFlyerConversionData, clients::IAppsFlyerUserInvite {
  std::vector<std::string> heard;
  void onConversionDataSuccess(const std::string& d) override { heard.push_back("conversion " + d); }
  void onConversionDataFail(const std::string& e) override { heard.push_back("fail " + e); }
  void onAppOpenAttribution(const std::string&) override {}
  void onAppOpenAttributionFailure(const std::string&) override {}
  void onInviteLinkGenerated(const std::string& l) override { heard.push_back("invite " + l); }
  void onInviteLinkGeneratedFailure(const std::string&) override {}
  void onOpenStoreLinkGenerated(const std::string& l) override { heard.push_back("store " + l); }
};

class LocalAppsFlyerSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clients::Outbox::Clear();
    // Receiver and callback must share this object: tests hand only the callback to the SDK, and
    // the answers turn up in the receiver.
    auto* go = engine::GameObject::Create("listener");
    receiver = go->AddComponent<Receiver>();
    callback = go->AddComponent<clients::AppsFlyerCallbackComponent>();
  }
  // Waiting first makes sure that pending answers have been queued; a tick before that could run
  // an empty queue and deliver nothing.
  void Deliver() {
    sdk.WaitIdle();
    engine.Tick();
  }
  engine::Engine engine;
  clients::LocalAppsFlyerSdk sdk;
  // Plain pointers to components owned by the game object; they must not be used after that object
  // is destroyed.
  Receiver* receiver = nullptr;
  clients::AppsFlyerCallbackComponent* callback = nullptr;
};

TEST_F(LocalAppsFlyerSdkTest, AnswersComeThroughTheMainThreadQueueAndTheKeyStaysLocal) {
  sdk.ScriptConversionData(R"({"af_status":"Organic"})");
  sdk.initSDK("dev-key-xyz", "app", callback);
  sdk.startSDK();
  sdk.attributeAndOpenStore("com.other", "camp", {{"k", "v"}}, callback);
  EXPECT_TRUE(receiver->heard.empty()) << "nothing is answered inline";
  Deliver();
  // The conversion answer comes first because startSDK was called before the store request, and
  // the store link is built from the application id passed in.
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{R"(conversion {"af_status":"Organic"})",
                                                       "store https://play.google.com/store/apps/details?id=com.other"}));
  for (const auto& line : clients::Outbox::Lines("appsflyer")) EXPECT_EQ(line.find("dev-key-xyz"), std::string::npos);
  // One line each for initSDK, startSDK and attributeAndOpenStore; scripting an answer leaves no
  // record.
  EXPECT_EQ(clients::Outbox::Lines("appsflyer").size(), 3u);
}

TEST_F(LocalAppsFlyerSdkTest, ADestroyedCallbackObjectHearsNothing) {
  sdk.initSDK("k", "app", callback);
  sdk.DeliverInviteLink("https://invite");
  // DestroyImmediate removes the object while the invite link is still undelivered, so the
  // following delivery meets a callback that no longer exists.
  engine::Object::DestroyImmediate(callback->gameObject());
  Deliver();  // must not touch the destroyed receiver
  SUCCEED();
}

TEST_F(LocalAppsFlyerSdkTest, ScriptedFailureAndDeepLinkAfterStart) {
  std::vector<int> statuses;
  // The deep link event is static and belongs to no SDK instance. The returned connection is held
  // for the test's length, as the handler refers to the local list.
  auto connection1 = clients::AppsFlyerSdk::OnDeepLinkReceived().Add([&](const void*, const clients::DeepLinkEventsArgs& a) {
    statuses.push_back(static_cast<int>(a.status));
  });
  sdk.ScriptConversionFailure("timeout");
  sdk.ScriptDeepLink(clients::DeepLinkEventsArgs{clients::DeepLinkStatus::FOUND, nlohmann::ordered_json{{"c", "x"}}, ""});
  sdk.initSDK("k", "app", callback);
  sdk.startSDK();
  Deliver();
  EXPECT_EQ(receiver->heard, (std::vector<std::string>{"fail timeout"}));
  EXPECT_EQ(statuses, (std::vector<int>{0}));
}

}  // namespace
