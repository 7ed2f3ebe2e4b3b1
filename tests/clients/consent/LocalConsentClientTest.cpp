/*
 * Plays the consent flow against a local client: ask for the consent state, open the form, answer
 * or fail it, then read the status and the keys stored in PlayerPrefs. Callbacks and status
 * changes take effect on an engine frame, so each request is followed by a tick before it is
 * checked. A form must be open before it can be answered or failed. PlayerPrefs is shared by the
 * tests and is emptied around each one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "clients/consent/LocalConsentClient.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

namespace {

using clients::ConsentStatus;
using clients::FormError;
using clients::LocalConsentClient;

class LocalConsentClientTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::PlayerPrefs::DeleteAll(); }
  void TearDown() override { engine::PlayerPrefs::DeleteAll(); }

  std::shared_ptr<LocalConsentClient> client = std::make_shared<LocalConsentClient>();
  engine::Engine engine;
};

// Bit `index` (0 = most significant of the first character) of an unpadded base64url text.
int Bit(const std::string& text, size_t index) {
  // A character's position in this alphabet is its six-bit value, so the order of the letters must
  // not change.
  static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const auto sextet = alphabet.find(text.at(index / 6));
  // Bit 152 lies in character 152 / 6 = 25 at offset 2, so the value is shifted right by 3. A text
  // too short for the index makes at() throw instead of giving a wrong bit.
  return static_cast<int>((sextet >> (5 - index % 6)) & 1u);
}

TEST_F(LocalConsentClientTest, AnswersArriveThroughTheQueueNeverInsideTheCall) {
  client->inConsentRegion = true;
  bool updated = false;
  client->RequestConsentInfoUpdate({}, [&](std::optional<FormError> error) {
    EXPECT_FALSE(error);
    updated = true;
  });
  EXPECT_FALSE(updated);
  // The status changes together with the answer: until the tick it still reads Unknown, even
  // though the request has been made.
  EXPECT_EQ(client->Status(), ConsentStatus::Unknown);
  engine.Tick();
  EXPECT_TRUE(updated);
  EXPECT_EQ(client->Status(), ConsentStatus::Required);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("IABTCF_gdprApplies", -1), 1);
}

TEST_F(LocalConsentClientTest, LatencyIsCountedInEngineTime) {
  client->latencySeconds = 0.5;
  int answers = 0;
  client->RequestConsentInfoUpdate({}, [&](std::optional<FormError>) { ++answers; });
  engine.StepFrames(20);  // a third of a second
  EXPECT_EQ(answers, 0);
  // 20 + 15 = 35 frames are about 0.58 s, which is past the 0.5 s latency.
  engine.StepFrames(15);
  EXPECT_EQ(answers, 1);
  EXPECT_EQ(client->Status(), ConsentStatus::NotRequired);
}

TEST_F(LocalConsentClientTest, FormAnswersWriteTheTcStringAndErrorsChangeNothing) {
  client->inConsentRegion = true;
  client->RequestConsentInfoUpdate({}, nullptr);
  engine.Tick();
  // The outer optional tells whether the callback ran at all, the inner one whether it brought an
  // error. A single optional couldn't tell "not called" from "closed without error".
  std::optional<std::optional<FormError>> closed;
  client->ShowPrivacyOptionsForm([&](std::optional<FormError> e) { closed = e; });
  ASSERT_TRUE(client->IsFormOpen());
  ASSERT_TRUE(client->FailForm({2, "cancelled"}));
  engine.Tick();
  ASSERT_TRUE(closed.has_value());
  EXPECT_EQ((*closed)->ErrorCode, 2);
  // A form that fails leaves the status at Required and stores no string, so the user can still be
  // asked again.
  EXPECT_EQ(client->Status(), ConsentStatus::Required);
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("IABTCF_TCString"));

  // The form is opened anew for each answer, and the second answer overwrites the first string.
  // Refusing counts as an answer too: the status is Obtained both times.
  for (bool consent : {true, false}) {
    client->ShowPrivacyOptionsForm(nullptr);
    ASSERT_TRUE(client->AnswerForm(consent));
    engine.Tick();
    const std::string tc = engine::PlayerPrefs::GetString("IABTCF_TCString");
    EXPECT_EQ(tc.front(), 'C');                   // version 2
    EXPECT_EQ(Bit(tc, 152), consent ? 1 : 0);     // purpose 1
    EXPECT_EQ(Bit(tc, 152 + 9), consent ? 1 : 0);  // purpose 10
    EXPECT_EQ(Bit(tc, 152 + 10), 0);              // purpose 11 is never asked
    EXPECT_EQ(client->Status(), ConsentStatus::Obtained);
  }
  EXPECT_FALSE(client->AnswerForm(true));  // no form open
}

TEST_F(LocalConsentClientTest, AReplacedLibraryAnswersNothing) {
  int answers = 0;
  client->RequestConsentInfoUpdate({}, [&](std::optional<FormError>) { ++answers; });
  // The request is still pending when the last owner lets go of the client; the tick must then
  // drop the answer and not call into a destroyed object.
  client.reset();
  engine.Tick();
  EXPECT_EQ(answers, 0);
}

TEST_F(LocalConsentClientTest, ResetForgetsTheStatusAndTheStoredKeys) {
  client->inConsentRegion = true;
  // With autoAnswer the form needs no AnswerForm call: one tick after it is shown the string is
  // already stored.
  client->autoAnswer = true;
  client->RequestConsentInfoUpdate({}, nullptr);
  engine.Tick();
  client->ShowPrivacyOptionsForm(nullptr);
  engine.Tick();
  ASSERT_TRUE(engine::PlayerPrefs::HasKey("IABTCF_TCString"));
  client->Reset();
  EXPECT_EQ(client->Status(), ConsentStatus::Unknown);
  EXPECT_FALSE(client->IsConsentFormAvailable());
  for (const char* key : {"IABTCF_TCString", "IABTCF_AddtlConsent", "IABTCF_gdprApplies"}) EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key;
}

}  // namespace
