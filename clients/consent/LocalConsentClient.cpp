/*
 * Simulates a consent library whose answers are scripted through public fields. Requests go
 * through Deliver(), which posts the answer to the main-thread queue and holds it back until the
 * engine clock passes the latency. Forms share one open slot: ShowPrivacyOptionsForm() fills it,
 * and Close() empties it, stores the choice and then queues the callback. Consent keys are written
 * to the preference store, where other code can read them.
 */
#include "clients/consent/LocalConsentClient.h"

#include <cstdint>
#include <memory>

#include "engine/log/Log.h"
#include "engine/net/MainThreadQueue.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"

namespace clients {
namespace {

constexpr const char* kGdprApplies = "IABTCF_gdprApplies";
constexpr const char* kTcString = "IABTCF_TCString";
constexpr const char* kAddtlConsent = "IABTCF_AddtlConsent";

// Writes fields most significant bit first.
class BitWriter {
 public:
  // Put(2, 6) appends 000010; bits of the value above the given width are dropped.
  void Put(uint64_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) bits_.push_back(((value >> i) & 1u) != 0);
  }
  // Unpadded base64url of the bits, zero-filled to whole characters.
  std::string Base64Url() const {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    for (size_t i = 0; i < bits_.size(); i += 6) {
      int sextet = 0;
      // Bits past the end read as 0. The first six bits of a TC string, 000010, make index 2 and
      // so the letter C.
      for (size_t j = 0; j < 6; ++j) sextet = (sextet << 1) | ((i + j < bits_.size() && bits_[i + j]) ? 1 : 0);
      out.push_back(alphabet[sextet]);
    }
    return out;
  }

 private:
  std::vector<bool> bits_;
};

// A pending answer: runs once the engine clock reaches `due`, re-queued each frame until then.
void PostWhenDue(std::shared_ptr<engine::MainThreadQueue> queue, double due, std::function<void()> action) {
  queue->Post([queue, due, action = std::move(action)]() mutable {
    engine::Engine* e = engine::Engine::Current();
    // With no current engine there is no clock to wait for, so the action runs at once.
    if (e && e->clock().Now() < due) {
      PostWhenDue(queue, due, std::move(action));
      return;
    }
    action();
  });
}

}  // namespace

std::string LocalConsentClient::EncodeTcString(bool consent, long long createdDeciseconds) {
  BitWriter w;
  // A negative time would wrap to a huge unsigned value and fill the field with meaningless bits,
  // so it becomes 0.
  const uint64_t stamp = static_cast<uint64_t>(createdDeciseconds < 0 ? 0 : createdDeciseconds);
  w.Put(2, 6);         // version
  w.Put(stamp, 36);    // created
  w.Put(stamp, 36);    // last updated
  w.Put(300, 12);      // CMP id
  w.Put(2, 12);        // CMP version
  w.Put(1, 6);         // consent screen
  // Each letter takes six bits counted from A = 0: E is 4 and N is 13, giving 4 * 64 + 13 = 269.
  w.Put(('E' - 'A') << 6 | ('N' - 'A'), 12);  // consent language "EN"
  w.Put(150, 12);      // vendor list version
  w.Put(4, 6);         // policy version
  w.Put(1, 1);         // service specific
  w.Put(0, 1);         // non-standard texts
  w.Put(0, 12);        // special feature opt-ins
  // Consent gives ten ones and then fourteen zeros; refusal gives 24 zeros.
  for (int purpose = 1; purpose <= 24; ++purpose) w.Put(consent && purpose <= 10 ? 1 : 0, 1);  // purpose consents
  for (int purpose = 1; purpose <= 24; ++purpose) w.Put(0, 1);  // legitimate interests
  w.Put(0, 1);         // purpose one treatment
  w.Put(('A' - 'A') << 6 | ('A' - 'A'), 12);  // publisher country "AA"
  w.Put(0, 16);        // vendor consents: no vendors
  // Selects the bit-field form; as the highest vendor id above is 0, no vendor bits follow.
  w.Put(0, 1);
  w.Put(0, 16);        // vendor legitimate interests: no vendors
  w.Put(0, 1);
  w.Put(0, 12);        // no publisher restrictions
  // The fields add up to 259 bits, so the result has 44 characters, the last holding one real bit
  // and five zeros.
  return w.Base64Url();
}

void LocalConsentClient::Deliver(std::function<void()> action) {
  auto queue = engine::MainThreadQueue::ForCurrentEngine();
  if (!queue) {
    engine::Log::Warning("LocalConsentClient: no engine runs; the answer is dropped");
    return;
  }
  // The actions capture a raw `this`, so the lock below must succeed before one runs, and it keeps
  // the client alive meanwhile. A client not owned by a shared pointer has nothing to lock and
  // never answers.
  std::weak_ptr<ConsentClient> weak = weak_from_this();
  engine::Engine* e = engine::Engine::Current();
  const double due = (e ? e->clock().Now() : 0.0) + latencySeconds;
  PostWhenDue(std::move(queue), due, [weak, action = std::move(action)] {
    if (auto keep = weak.lock()) action();  // a replaced library answers nothing
  });
}

void LocalConsentClient::RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onUpdated) {
  ++updateRequests;
  lastParameters = parameters;
  // The scripted fields are read when the answer runs, so changes made while it is pending still
  // count. An error leaves both status and stored key as they were.
  Deliver([this, onUpdated = std::move(onUpdated)] {
    if (updateError) {
      if (onUpdated) onUpdated(updateError);
      return;
    }
    engine::PlayerPrefs::SetInt(kGdprApplies, inConsentRegion ? 1 : 0);
    // Being outside the region overrides even an obtained consent, while inside it an obtained
    // consent survives further updates.
    if (!inConsentRegion) status_ = ConsentStatus::NotRequired;
    else if (status_ != ConsentStatus::Obtained) status_ = ConsentStatus::Required;
    if (onUpdated) onUpdated(std::nullopt);
  });
}

bool LocalConsentClient::IsConsentFormAvailable() const {
  // False until an update has set the status, but still true after an answer, so the choice can be
  // changed.
  return formAvailable && (status_ == ConsentStatus::Required || status_ == ConsentStatus::Obtained);
}

namespace {
class LocalConsentForm final : public ConsentForm {
 public:
  explicit LocalConsentForm(std::weak_ptr<ConsentClient> client) : client_(std::move(client)) {}
  void Show(std::function<void(std::optional<FormError>)> onClosed) override {
    // Goes through the client's single open slot, so a loaded form and the privacy options cannot
    // be open together.
    if (auto client = client_.lock()) client->ShowPrivacyOptionsForm(std::move(onClosed));
  }

 private:
  std::weak_ptr<ConsentClient> client_;
};
}  // namespace

void LocalConsentClient::LoadConsentForm(FormLoaded onLoaded) {
  ++formLoads;
  Deliver([this, onLoaded = std::move(onLoaded)] {
    if (!onLoaded) return;
    if (loadError) onLoaded(nullptr, loadError);
    else onLoaded(std::make_shared<LocalConsentForm>(weak_from_this()), std::nullopt);
  });
}

void LocalConsentClient::ShowPrivacyOptionsForm(Completion onClosed) {
  if (openForm_) {
    // The second request gets error 1 through the queue; the form already open keeps its callback.
    Deliver([onClosed = std::move(onClosed)] {
      if (onClosed) onClosed(FormError{1, "A form is already being shown"});
    });
    return;
  }
  ++formsShown;
  // A non-empty openForm_ is what marks a form as open, so a null callback is replaced by one that
  // does nothing. Otherwise AnswerForm() and FailForm() would find no form.
  openForm_ = onClosed ? std::move(onClosed) : [](std::optional<FormError>) {};
  // autoAnswer wins over closeWithoutChoice. With neither set, the form stays open until it is
  // answered, failed or reset.
  if (autoAnswer) AnswerForm(*autoAnswer);
  else if (closeWithoutChoice) Close(std::nullopt, std::nullopt);
}

bool LocalConsentClient::AnswerForm(bool consent) {
  if (!openForm_) return false;
  Close(std::nullopt, consent);
  return true;
}

bool LocalConsentClient::FailForm(FormError error) {
  if (!openForm_) return false;
  Close(std::move(error), std::nullopt);
  return true;
}

void LocalConsentClient::Close(std::optional<FormError> error, std::optional<bool> consent) {
  Completion callback = std::move(openForm_);
  // A moved-from std::function has an unspecified state, so it is cleared explicitly to mark the
  // form closed.
  openForm_ = nullptr;
  if (consent) {
    engine::Engine* e = engine::Engine::Current();
    // Clock seconds become whole tenths: 12.34 gives 123.
    const long long stamp = e ? static_cast<long long>(e->clock().Now() * 10.0) : 0;
    engine::PlayerPrefs::SetString(kTcString, EncodeTcString(*consent, stamp));
    engine::PlayerPrefs::SetString(kAddtlConsent, *consent ? "2~2072.70.89~dv." : "2~~dv.");
    status_ = ConsentStatus::Obtained;
  }
  // Queued after the keys and status are written, so the callback sees the new choice.
  Deliver([callback = std::move(callback), error = std::move(error)] { callback(error); });
}

void LocalConsentClient::Reset() {
  ++resets;
  status_ = ConsentStatus::Unknown;
  // Drops the open form without calling its callback. Scripted fields and the other counters are
  // kept.
  openForm_ = nullptr;
  engine::PlayerPrefs::DeleteKey(kGdprApplies);
  engine::PlayerPrefs::DeleteKey(kTcString);
  engine::PlayerPrefs::DeleteKey(kAddtlConsent);
}

}  // namespace clients
