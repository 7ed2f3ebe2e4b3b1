/*
 * Each builder hangs a new object with a RectTransform under the given parent, adds a graphic or
 * control and returns the part the caller goes on to configure. The larger pieces are made from
 * the smaller ones: a Glyph is a recoloured Label, and a button's caption is a Label too.
 */
#include "game/scenes/PanelParts.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace quiver::panel_parts {

GameObject* UiObject(const std::string& name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go;
}

Image* Picture(const std::string& name, Transform* parent, Color color, const std::string& sprite) {
  auto* image = UiObject(name, parent)->AddComponent<Image>();
  image->SetColor(color);
  if (!sprite.empty()) image->SetSprite(sprite);
  image->SetRaycastTarget(false);
  return image;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text) {
  Text* label = UiObject(name, parent)->AddComponent<Text>();
  label->SetText(text);
  label->SetRaycastTarget(false);
  return label;
}

Text* Glyph(const std::string& name, Transform* parent, const char* glyph, Color color) {
  Text* icon = Label(name, parent, glyph);
  icon->SetColor(color);
  return icon;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& text, Color color, Text** labelOut) {
  GameObject* go = UiObject(name, parent);
  // This Image is left as a raycast target, unlike those made by Picture, so taps on the button
  // land here and pass through the caption.
  go->AddComponent<Image>()->SetColor(color);
  auto* button = go->AddComponent<Button>();
  Text* label = Label("Text", go->transform(), text);
  if (labelOut) *labelOut = label;
  return button;
}

GameObject* Dim(Transform* panel) {
  GameObject* dim = UiObject("Dim", panel);
  dim->AddComponent<Image>()->SetColor(kDim);
  // Moved to the front explicitly, so Dim may be called on a panel that already has children and
  // still lies behind them.
  dim->transform()->SetAsFirstSibling();
  return dim;
}

void OnLayer(GameObject& panel, int sortingOrder) {
  auto* canvas = panel.AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
}

}  // namespace quiver::panel_parts
