#pragma once
// The privacy window (made from the settings' template, kept across scene loads while it is up).
// It keeps its safe area inside the screen's insets and shows the landscape view when the safe
// area is at least landscapeStartWidth units wide, else the portrait view. The accept button
// stores the acceptance (and the TCF acceptance when TCF consent is needed); the links open the
// privacy policy and the terms.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Ref.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace brisvane {

class IPrivacyPolicyService;
class IScreenOrientationService;
class PrivacyPolicyTexts;
class PrivacyWindowView;
class ScreenUtility;

class PrivacyPolicyController final : public engine::Behaviour {
 public:
  // Name of the accept button in both views (an autoplay clicks it by name).
  static constexpr const char* AcceptButtonName = "PrivacyPolicyAcceptButton";

  engine::Ref<engine::RectTransform> safeArea;
  engine::Ref<engine::Canvas> canvas;
  int landscapeStartWidth = 481;
  engine::Ref<PrivacyWindowView> portraitView;
  engine::Ref<PrivacyWindowView> landscapeView;
  std::string defaultIcon = "PrivacyPolicyDefaultIcon";

  PrivacyWindowView* currentView() const { return currentView_.get(); }
  // The safe area's size in canvas units, as last applied.
  engine::Vector2 safeAreaSize() const { return safeAreaSize_; }
  // Applies the safe area and chooses the view (the window does this itself when first active
  // and on every orientation or screen-size change).
  void UpdateLayout();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FillTexts(PrivacyWindowView& view, const PrivacyPolicyTexts& texts);
  void SwitchTo(PrivacyWindowView* view);
  void OnAccept();

  std::shared_ptr<IPrivacyPolicyService> service_;
  std::shared_ptr<ScreenUtility> screenUtility_;
  engine::Ref<PrivacyWindowView> currentView_;
  engine::Vector2 safeAreaSize_;
  engine::EventConnection orientationConnection_ = 0;
  engine::EventConnection sizeConnection_ = 0;
};

}  // namespace brisvane
