/*
 * Sets up the window once in Awake, then lays it out in Start and after each orientation or size
 * change. UpdateLayout turns screen pixels and insets into anchors and a size in canvas units,
 * picks a view by width, and either resizes the current view or hands over to SwitchTo. SwitchTo
 * wires the buttons to the privacy service, which holds the acceptance; the controller stores none
 * itself.
 */
#include "sdk/privacypolicy/PrivacyPolicyController.h"

#include <cmath>

#include "clients/apputility/ScreenUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IScreenOrientationService.h"
#include "sdk/core/PrivacyPolicyTexts.h"
#include "sdk/core/ScreenUtility.h"
#include "sdk/privacypolicy/DefaultPrivacyPolicyTexts.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyWindowView.h"
#include "sdk/privacypolicy/PrivacyPolicySettings.h"
#include "sdk/core/Settings.h"

namespace brisvane {

void PrivacyPolicyController::Awake() {
  auto& locator = Brisvane::ServiceLocator();
  service_ = locator.Resolve<IPrivacyPolicyService>();
  screenUtility_ = locator.Resolve<ScreenUtility>();
  auto bound = locator.Resolve<PrivacyPolicyTexts>();
  const PrivacyPolicyTexts texts = bound ? *bound : DefaultPrivacyPolicyTexts();

  // Set before the first layout, since UpdateLayout divides by the canvas scale.
  if (canvas && screenUtility_) canvas->SetScaleFactor(screenUtility_->GetScreenScale());
  if (auto orientation = locator.Resolve<IScreenOrientationService>()) {
    orientationConnection_ = orientation->OnOrientationChanged.Add(this, [this](ScreenOrientation) { UpdateLayout(); });
    sizeConnection_ = orientation->OnScreenSizeChanged.Add(this, [this](float, float) { UpdateLayout(); });
  }
  const std::string& appIcon = Brisvane::Settings().privacyPolicySettings->ApplicationIcon;
  // Both views are filled now, because a later switch does not set the texts or the icon again.
  for (auto* view : {portraitView.get(), landscapeView.get()}) {
    if (!view) continue;
    FillTexts(*view, texts);
    view->SetIcon(appIcon.empty() ? defaultIcon : appIcon);
  }
}

void PrivacyPolicyController::Start() { UpdateLayout(); }

void PrivacyPolicyController::OnDestroy() {
  if (auto orientation = Brisvane::ServiceLocator().Resolve<IScreenOrientationService>()) {
    orientation->OnOrientationChanged.Remove(orientationConnection_);
    orientation->OnScreenSizeChanged.Remove(sizeConnection_);
  }
  orientationConnection_ = sizeConnection_ = 0;
}

void PrivacyPolicyController::FillTexts(PrivacyWindowView& view, const PrivacyPolicyTexts& texts) {
  const bool tcfNeeded = service_ && service_->IsTcfGdprNeeded();
  const bool accepted = service_ && service_->IsGdprAccepted();
  // Without TCF the default description is used. With it, a player who accepted the ordinary
  // policy before gets the text for moving to TCF, and a new player gets the plain TCF text.
  const std::string& description =
      tcfNeeded ? (accepted ? texts.DefaultToTcfDescription() : texts.TcfDescription()) : texts.DefaultDescription();
  view.SetTexts(texts.Header(), description, texts.PrivacyPolicyLinkText(), texts.TermsOfUseLinkText(), texts.AcceptButton());
}

void PrivacyPolicyController::UpdateLayout() {
  auto& screen = clients::ScreenUtility::Current();
  const float width = static_cast<float>(screen.ScreenWidth());
  const float height = static_cast<float>(screen.ScreenHeight());
  // The size is a divisor below, so zero must not get through.
  if (width <= 0.f || height <= 0.f) {
    Brisvane::Logger().LogWarning("PrivacyPolicyController: the screen reports no size; layout kept");
    return;
  }
  const Insets insets = screenUtility_ ? screenUtility_->GetScreenInsets() : Insets::Zero();
  // Anchors are fractions of the screen: at width 2000 with insets of 100 left and right, x runs
  // from 0.05 to 0.95. At scale 2 the safe area is 2000 * 0.9 / 2 = 900 units wide, which passes
  // the default limit of 481 and selects landscape.
  const engine::Vector2 anchorMin{std::abs(insets.Left / width), std::abs(insets.Bottom / height)};
  const engine::Vector2 anchorMax{std::abs(1.f - insets.Right / width), std::abs(1.f - insets.Top / height)};
  if (safeArea) {
    safeArea->SetAnchorMin(anchorMin);
    safeArea->SetAnchorMax(anchorMax);
    safeArea->SetSizeDelta(engine::Vector2{0.f, 0.f});
  }
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  safeAreaSize_ = engine::Vector2{width * (anchorMax.x - anchorMin.x) / scale, height * (anchorMax.y - anchorMin.y) / scale};

  PrivacyWindowView* chosen = safeAreaSize_.x >= static_cast<float>(landscapeStartWidth) ? landscapeView.get() : portraitView.get();
  // With only one view assigned, that view serves both shapes.
  if (!chosen) chosen = portraitView ? portraitView.get() : landscapeView.get();
  if (!chosen) return;
  // Resizing is enough here; Show runs only when the view changes.
  if (chosen == currentView_.get()) {
    chosen->Resize(safeAreaSize_);
    return;
  }
  SwitchTo(chosen);
}

void PrivacyPolicyController::SwitchTo(PrivacyWindowView* view) {
  // Also hides a view that is active without being the current one, such as one left active in the
  // template.
  for (auto* other : {portraitView.get(), landscapeView.get()})
    if (other && other != view && (other == currentView_.get() || other->gameObject()->activeSelf())) other->Hide();
  currentView_ = engine::Ref<PrivacyWindowView>(view);
  view->Resize(safeAreaSize_);
  engine::Ref<PrivacyPolicyController> self(this);
  // Each callback checks that the controller still exists before using it.
  view->Show([self] { if (self) self->OnAccept(); },
             [self] { if (self && self->service_) self->service_->OpenPrivacyPolicyLink(); },
             [self] { if (self && self->service_) self->service_->OpenTermsOfUseLink(); });
}

void PrivacyPolicyController::OnAccept() {
  if (!service_) return;
  // Read before anything is stored, so that accepting cannot change the answer that decides
  // whether the TCF acceptance is stored too.
  const bool tcfNeeded = service_->IsTcfGdprNeeded();
  service_->AcceptPrivacyPolicy();
  if (tcfNeeded) service_->AcceptTcfPrivacyPolicy();
}

}  // namespace brisvane
