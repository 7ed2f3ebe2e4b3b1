#pragma once
// Stands in for the consent-management library: the consent information (status, update from
// the network), a loadable consent form and the privacy-options form. The library keeps the IAB
// TCF keys ("IABTCF_gdprApplies", "IABTCF_TCString", "IABTCF_AddtlConsent") in the platform's
// app-settings cache, which on this platform is the preference store.
//
// Every answer is asynchronous: it arrives through the engine's main-thread queue, never inside
// the asking call. Main thread only. Instances live in a shared pointer (answers check it).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace clients {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ToString(ConsentStatus status);

struct FormError {
  int ErrorCode = 0;
  std::string Message;
};

struct ConsentRequestParameters {
  // Whether the user is tagged as under the age of consent.
  bool TagForUnderAgeOfConsent = false;
};

// A loaded consent form; shown at most once.
class ConsentForm {
 public:
  virtual ~ConsentForm() = default;
  virtual void Show(std::function<void(std::optional<FormError>)> onClosed) = 0;
};

class ConsentClient : public std::enable_shared_from_this<ConsentClient> {
 public:
  using Completion = std::function<void(std::optional<FormError>)>;
  using FormLoaded = std::function<void(std::shared_ptr<ConsentForm>, std::optional<FormError>)>;

  virtual ~ConsentClient() = default;
  virtual std::string Version() const = 0;
  // The library option that delivers its callbacks on the main thread.
  virtual void SetCallbacksOnMainThread(bool onMainThread) = 0;
  // Refreshes the consent information; the status is read afterwards.
  virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, Completion onUpdated) = 0;
  virtual ConsentStatus Status() const = 0;
  virtual bool IsConsentFormAvailable() const = 0;
  virtual void LoadConsentForm(FormLoaded onLoaded) = 0;
  // The form through which the user reviews and changes the choice.
  virtual void ShowPrivacyOptionsForm(Completion onClosed) = 0;
  // Forgets the consent (status Unknown, stored keys removed).
  virtual void Reset() = 0;

  // The instance the SDK calls; a LocalConsentClient until Use() replaces it.
  static ConsentClient& Current();
  // Null restores a fresh default.
  static void Use(std::shared_ptr<ConsentClient> client);
};

}  // namespace clients
