/*
 * Forwards static calls to the consent manager or the privacy service, and re-raises the manager's
 * form-closed event as its own. Both are found through Cached, and a call whose target is not
 * bound does nothing or returns false.
 */
#include "sdk/privacypolicy/BrisvanePrivacyPolicy.h"

#include <memory>

#include "sdk/core/Brisvane.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"

namespace brisvane {
namespace {

// Kept weakly: a new SDK run (its locator dropped) resolves its own.
template <class T>
std::shared_ptr<T> Cached() {
  // One slot per service type. A failed lookup leaves it empty, so a service bound later is still
  // found by the next call.
  static std::weak_ptr<T> cached;
  auto live = cached.lock();
  if (!live) {
    live = Brisvane::ServiceLocator().Resolve<T>();
    cached = live;
  }
  return live;
}

}  // namespace

bool BrisvanePrivacyPolicy::IsConsentFormAvailable() {
  auto manager = Cached<IConsentManager>();
  return manager && manager->IsConsentFormAvailable();
}

void BrisvanePrivacyPolicy::ShowUpdateConsentForm() {
  if (auto manager = Cached<IConsentManager>()) manager->TryShowUpdateConsentForm();
}

void BrisvanePrivacyPolicy::ResetConsentFormStatus() {
  if (auto manager = Cached<IConsentManager>()) manager->ResetConsentStatus();
}

void BrisvanePrivacyPolicy::ShowPrivacyPolicy() {
  if (auto service = Cached<IPrivacyPolicyService>()) service->OpenPrivacyPolicyLink();
}

void BrisvanePrivacyPolicy::ShowTermsOfUse() {
  if (auto service = Cached<IPrivacyPolicyService>()) service->OpenTermsOfUseLink();
}

// The connection sits in a shared pointer because the handler must capture it before Add has
// returned the value to store. Without a consent manager at that moment, no closed forms are
// followed in this run.
void BrisvanePrivacyPolicy::AttachToStartup() {
  // One start-up: the handler removes itself when it runs.
  auto connection = std::make_shared<engine::Connection>();
  *connection = Brisvane::OnInitializationStarted.Add([connection] {
    connection->Disconnect();
    auto manager = Cached<IConsentManager>();
    if (!manager) return;
    manager->OnConsentFormClosed.Add(std::weak_ptr<const void>(manager), [] {
      Brisvane::Logger().LogInfo("CMP form closed.");
      OnConsentFormClosed.Invoke();
    });
  });
}

}  // namespace brisvane
