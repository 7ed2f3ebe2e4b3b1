/*
 * Turns screen insets into a size and an offset for a list of layout rectangles. Start finds the
 * canvas and subscribes to the binding of each service that is missing; after that, enabling,
 * disabling, an orientation change or a late binding leads to ApplyInsets. ScreenUtility is
 * required for any change, while without the orientation service the insets are still applied but
 * do not follow rotation.
 */
#include "sdk/core/CanvasSafeAreaApplier.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/core/Brisvane.h"
#include "sdk/core/IScreenOrientationService.h"
#include "sdk/core/ScreenUtility.h"

namespace brisvane {

void CanvasSafeAreaApplier::Start() {
  // References already dead at start are dropped for good; ones that die later are skipped in
  // ApplyInsets.
  std::erase_if(_safeAreaTransforms, [](const engine::Ref<engine::RectTransform>& r) { return !r; });
  if (!_canvas) _canvas = engine::Ref<engine::Canvas>(GetComponent<engine::Canvas>());
  auto& locator = Brisvane::ServiceLocator();
  // The bind callbacks may run after this component is destroyed, so they hold a Ref and test it
  // instead of capturing a raw this.
  engine::Ref<CanvasSafeAreaApplier> self(this);
  if (!EnsureScreenUtility()) {
    locator.SubscribeToBind<ScreenUtility>([self](const Binding<ScreenUtility>& binding) {
      if (!self || !binding) return;
      self->screenUtility_ = binding.info()->Resolve();
      if (self->isActiveAndEnabled()) self->ApplyInsets();
    });
  }
  if (!locator.Resolve<IScreenOrientationService>()) {
    locator.SubscribeToBind<IScreenOrientationService>([self](const Binding<IScreenOrientationService>&) {
      if (!self || !self->isActiveAndEnabled()) return;
      self->FollowOrientation();
      self->ApplyInsets();
    });
  }
  started_ = true;
  FollowOrientation();
  ApplyInsets();
}

void CanvasSafeAreaApplier::OnEnable() {
  if (!started_) return;  // Start applies the first time
  FollowOrientation();
  ApplyInsets();
}

void CanvasSafeAreaApplier::OnDisable() {
  StopFollowingOrientation();
  ApplyInsets();
}

bool CanvasSafeAreaApplier::EnsureScreenUtility() {
  // Looked up again when missing: a bind subscription of another applier may have replaced ours.
  if (!screenUtility_) screenUtility_ = Brisvane::ServiceLocator().Resolve<ScreenUtility>();
  return static_cast<bool>(screenUtility_);
}

void CanvasSafeAreaApplier::FollowOrientation() {
  // A non-zero connection means already subscribed, so Start, OnEnable and the bind callback can
  // each call this without adding a second handler.
  if (orientationConnection_) return;
  // The service is a component of the SDK root: never kept here, resolved when needed (null once
  // the root is gone).
  auto service = Brisvane::ServiceLocator().Resolve<IScreenOrientationService>();
  if (!service) return;
  orientationConnection_ = service->OnOrientationChanged.Add(this, [this](ScreenOrientation) { ApplyInsets(); });
}

void CanvasSafeAreaApplier::StopFollowingOrientation() {
  if (!orientationConnection_) return;
  if (auto service = Brisvane::ServiceLocator().Resolve<IScreenOrientationService>())
    service->OnOrientationChanged.Remove(orientationConnection_);
  orientationConnection_ = 0;
}

void CanvasSafeAreaApplier::ApplyInsets() {
  if (!EnsureScreenUtility()) return;
  const Insets insets = _insetsType == InsetsType::SystemBars ? screenUtility_->GetSystemBarsInsets() : screenUtility_->GetScreenInsets();
  const float s = _canvas ? _canvas->scaleFactor() : 1.f;
  // With Left 100, Bottom 40, the others 0 and s = 2, size is (-50, -20) and position is (25, 10).
  const engine::Vector2 size{-(insets.Left + insets.Right) / s, -(insets.Top + insets.Bottom) / s};
  const engine::Vector2 position{(insets.Left - insets.Right) / 2.f / s, (insets.Bottom - insets.Top) / 2.f / s};
  for (auto& rect : _safeAreaTransforms) {
    if (!rect) continue;
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
  }
}

}  // namespace brisvane
