#pragma once
// Fades and gates a whole UI subtree. Groups multiply down the hierarchy: alpha multiplies, and
// interactable / blocksRaycasts are off below any group that turns them off, up to and including
// a group with ignoreParentGroups (groups above it are not consulted).
//   interactable off: buttons and other controls below do not react to clicks.
//   blocksRaycasts off: graphics below are not hit at all (clicks pass through to what is behind).
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

class CanvasGroup final : public Component {
 public:
  bool enabled() const { return enabledFlag(); }
  void SetEnabled(bool enabled) { ChangeEnabled(enabled); }

  // In [0, 1]; NaN is taken as 0.
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocksRaycasts_ = blocks; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool ignore) { ignoreParentGroups_ = ignore; }

  // The combined effect of the enabled groups on `object` and above.
  struct Effect {
    float alpha = 1.f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object);

 private:
  float alpha_ = 1.f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
