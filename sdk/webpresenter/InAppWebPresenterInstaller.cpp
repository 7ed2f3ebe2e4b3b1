/*
 * Makes the in-app presenter on the first lookup of IWebPresenter and hands out the same one
 * afterwards. Configure sets the native fallback in either case and adds this installer only when
 * the setting asks for it.
 */
#include "sdk/webpresenter/InAppWebPresenterInstaller.h"

#include <memory>

#include "engine/scene/Ref.h"
#include "sdk/core/Brisvane.h"
#include "sdk/webpresenter/InAppWebPresenter.h"
#include "sdk/webpresenter/NativeWebPresenter.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void InAppWebPresenterInstaller::Install() {
  auto presenter = std::make_shared<engine::Ref<InAppWebPresenter>>();
  // A destroyed presenter and one not made yet both read null, so this flag tells them apart;
  // without it a lookup after destruction would add a second component.
  auto made = std::make_shared<bool>(false);
  // One presenter for the run: made on the root at the first lookup, null once destroyed.
  ServiceLocator().Bind<IWebPresenter>().FromMethod([presenter, made]() -> std::shared_ptr<IWebPresenter> {
    if (!*made) {
      engine::GameObject* root = Brisvane::Instance().rootObject();
      // The flag stays false here, so a later lookup tries again.
      if (!root) return nullptr;
      *presenter = engine::Ref<InAppWebPresenter>(root->AddComponent<InAppWebPresenter>());
      *made = true;
    }
    InAppWebPresenter* live = presenter->get();
    // This pointer owns nothing: releasing it does not delete the component, and holding it does
    // not keep the component alive.
    return live ? std::shared_ptr<IWebPresenter>(std::shared_ptr<void>(), static_cast<IWebPresenter*>(live)) : nullptr;
  });
}

void WebPresenterConfiguration::Configure() {
  NativeWebPresenter::UseAsFallback();
  if (!Brisvane::Settings().coreSettings.UseInAppWebPresenter) return;
  Brisvane::ServiceLocator().AddInstaller(std::make_shared<InAppWebPresenterInstaller>());
}

}  // namespace brisvane
