#pragma once
// One layout of the privacy window (portrait or landscape): the buttons, the texts, the icon and
// the popup rectangle, sized as fractions of the view, capped at a maximum in whole units
// (0 or less: no maximum).
#include <functional>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"
#include "engine/scene/Ref.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace brisvane {

class PrivacyWindowView final : public engine::Component {
 public:
  engine::Ref<engine::Button> acceptButton;
  engine::Ref<engine::Button> privacyLinkButton;
  engine::Ref<engine::Button> termsLinkButton;
  engine::Ref<engine::Text> header;
  engine::Ref<engine::Text> description;
  engine::Ref<engine::Text> privacyLinkText;
  engine::Ref<engine::Text> termsLinkText;
  engine::Ref<engine::Text> acceptButtonText;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::RectTransform> popup;
  float relativeWidth = 0.9f;
  float relativeHeight = 0.8f;
  int maxWidth = 0;
  int maxHeight = 0;

  void SetTexts(const std::string& headerText, const std::string& descriptionText, const std::string& privacyLink,
                const std::string& termsLink, const std::string& accept);
  void SetIcon(const std::string& sprite);
  // The popup's size for a view of that size: relative size, capped, cut to whole units.
  engine::Vector2 PopupSize(engine::Vector2 viewSize) const;
  void Resize(engine::Vector2 viewSize);
  void Show(std::function<void()> onAccept, std::function<void()> onPrivacy, std::function<void()> onTerms);
  void Hide();

 private:
  void RemoveListeners();

  engine::EventConnection acceptConnection_ = 0;
  engine::EventConnection privacyConnection_ = 0;
  engine::EventConnection termsConnection_ = 0;
};

}  // namespace brisvane
