#pragma once
// The local consent library: answers as scripted, after `latencySeconds` of engine clock time,
// through the main-thread queue. The player's answer to a form comes from `autoAnswer`, or from
// AnswerForm() / FailForm() while a form is open. An accepted or rejected form writes a TC string
// (version 2 core segment: purposes 1-10 all consented, or none) and the additional consents.
#include <optional>
#include <string>
#include <vector>

#include "clients/consent/ConsentClient.h"

namespace clients {

class LocalConsentClient final : public ConsentClient {
 public:
  // Scripting.
  // Whether the device counts as inside the consent region (status Required until answered).
  bool inConsentRegion = false;
  std::optional<FormError> updateError;
  std::optional<FormError> loadError;
  bool formAvailable = true;
  // Answer every form at once with this choice (true: consent to all purposes).
  std::optional<bool> autoAnswer;
  // Without autoAnswer: close every form at once without a choice (the player's "later").
  bool closeWithoutChoice = false;
  double latencySeconds = 0.0;

  // Record.
  bool callbacksOnMainThread = false;
  int updateRequests = 0;
  int formLoads = 0;
  int formsShown = 0;
  int resets = 0;
  std::optional<ConsentRequestParameters> lastParameters;

  std::string Version() const override { return "local-consent-2.2.0"; }
  void SetCallbacksOnMainThread(bool onMainThread) override { callbacksOnMainThread = onMainThread; }
  void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onUpdated) override;
  ConsentStatus Status() const override { return status_; }
  bool IsConsentFormAvailable() const override;
  void LoadConsentForm(FormLoaded onLoaded) override;
  void ShowPrivacyOptionsForm(Completion onClosed) override;
  void Reset() override;

  // The player's answer to the open form; false when none is open.
  bool AnswerForm(bool consent);
  // The open form closes with an error (the choice is not changed).
  bool FailForm(FormError error);
  bool IsFormOpen() const { return static_cast<bool>(openForm_); }

  // The TC string the library writes for that choice.
  static std::string EncodeTcString(bool consent, long long createdDeciseconds);

 private:
  void Deliver(std::function<void()> action);
  void Close(std::optional<FormError> error, std::optional<bool> consent);

  ConsentStatus status_ = ConsentStatus::Unknown;
  Completion openForm_;
};

}  // namespace clients
