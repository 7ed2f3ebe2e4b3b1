/*
 * Drives one orientation of the privacy window: fills in its texts and icon, sizes the popup and
 * connects the buttons while the view is shown. Show and Hide both begin by dropping the current
 * click connections, so a hidden view keeps no handlers. Parts that are not set are skipped, which
 * lets a view work without some of its elements.
 */
#include "sdk/privacypolicy/PrivacyWindowView.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace brisvane {

void PrivacyWindowView::SetTexts(const std::string& headerText, const std::string& descriptionText, const std::string& privacyLink,
                                 const std::string& termsLink, const std::string& accept) {
  if (header) header->SetText(headerText);
  if (description) description->SetText(descriptionText);
  if (privacyLinkText) privacyLinkText->SetText(privacyLink);
  if (termsLinkText) termsLinkText->SetText(termsLink);
  if (acceptButtonText) acceptButtonText->SetText(accept);
}

void PrivacyWindowView::SetIcon(const std::string& sprite) {
  if (icon) icon->SetSprite(sprite);
}

engine::Vector2 PrivacyWindowView::PopupSize(engine::Vector2 viewSize) const {
  float width = viewSize.x * relativeWidth;
  float height = viewSize.y * relativeHeight;
  // The cap applies after the fraction, and a cap of 0 is ignored. With a fraction of 0.6 and a
  // cap of 1200, a view 2400 wide gives 1440, cut to 1200, while one 1001 wide gives 600.6,
  // truncated to 600.
  if (maxWidth > 0 && width > static_cast<float>(maxWidth)) width = static_cast<float>(maxWidth);
  if (maxHeight > 0 && height > static_cast<float>(maxHeight)) height = static_cast<float>(maxHeight);
  return {std::trunc(width), std::trunc(height)};
}

void PrivacyWindowView::Resize(engine::Vector2 viewSize) {
  if (!popup) return;
  const engine::Vector2 size = PopupSize(viewSize);
  popup->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
  popup->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

void PrivacyWindowView::Show(std::function<void()> onAccept, std::function<void()> onPrivacy, std::function<void()> onTerms) {
  // Without this, a second Show would leave the old handlers attached and one click would run both
  // sets.
  RemoveListeners();
  gameObject()->SetActive(true);
  if (acceptButton) acceptConnection_ = acceptButton->onClick.Add(this, std::move(onAccept));
  if (privacyLinkButton) privacyConnection_ = privacyLinkButton->onClick.Add(this, std::move(onPrivacy));
  if (termsLinkButton) termsConnection_ = termsLinkButton->onClick.Add(this, std::move(onTerms));
}

void PrivacyWindowView::Hide() {
  RemoveListeners();
  gameObject()->SetActive(false);
}

void PrivacyWindowView::RemoveListeners() {
  // A connection of 0 means none is held.
  if (acceptButton && acceptConnection_) acceptButton->onClick.Remove(acceptConnection_);
  if (privacyLinkButton && privacyConnection_) privacyLinkButton->onClick.Remove(privacyConnection_);
  if (termsLinkButton && termsConnection_) termsLinkButton->onClick.Remove(termsConnection_);
  // Zeroed so that a repeated call does not remove the same connections twice.
  acceptConnection_ = privacyConnection_ = termsConnection_ = 0;
}

}  // namespace brisvane
