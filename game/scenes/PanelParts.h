#pragma once
// The pieces every panel of the game scene is made of. They build objects, graphics and texts only:
// where each piece sits and how large it is comes from the screen's layout content (content/ui/).
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace quiver::panel_parts {

// Colours shared by the panels: the dimmed background, the card, the primary (rewarded) and the
// secondary button.
inline const engine::Color kDim{0.f, 0.f, 0.f, 0.6f};
inline const engine::Color kCard{0.16f, 0.19f, 0.30f, 1.f};
inline const engine::Color kPrimary{0.22f, 0.74f, 0.29f, 1.f};
inline const engine::Color kSecondary{0.35f, 0.40f, 0.52f, 1.f};
inline const engine::Color kClose{0.85f, 0.27f, 0.25f, 1.f};
inline const engine::Color kCoin{1.f, 0.80f, 0.15f, 1.f};

// Canvas layers above the HUD (drawn and hit in this order): panels over a dimmed screen, popups.
constexpr int kPanelLayer = 100;
constexpr int kPopupLayer = 200;

engine::GameObject* UiObject(const std::string& name, engine::Transform* parent);
// A picture that takes no taps.
engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Color color,
                       const std::string& sprite = {});
// An icon drawn as one glyph of the UI font (the play triangle of a rewarded button, a star, the
// gear), taking no taps.
engine::Text* Glyph(const std::string& name, engine::Transform* parent, const char* glyph, engine::Color color);
// A text that takes no taps (taps go to the button or panel under it).
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text);
// A button with its label as the child "Text".
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& text,
                           engine::Color color = kSecondary, engine::Text** labelOut = nullptr);
// The black 60% backdrop behind a panel: the panel's first child, so it draws first, and a tap
// target, so nothing under the panel is touched while it is open.
engine::GameObject* Dim(engine::Transform* panel);
// Puts `panel` on its own canvas layer (kPanelLayer, kPopupLayer), ordered above the HUD.
void OnLayer(engine::GameObject& panel, int sortingOrder);

}  // namespace quiver::panel_parts
