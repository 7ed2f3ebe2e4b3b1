/*
 * Looks up a tween template by type and starts each of its components on the object paired with it
 * by position. Lookups go through a map built from the container list by BuildMap, so the list
 * must be filled before Awake or before a GetTweenTargetTypes call.
 */
#include "core/feedback/TweenController.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace quiver {

void TweenController::Awake() { BuildMap(); }

void TweenController::BuildMap() {
  tweenTypeToContainers.clear();
  // The map holds copies, so PlayTween does not see later edits of the list until the map is
  // rebuilt.
  for (const auto& container : tweenTypeContainers) tweenTypeToContainers[container.tweenTemplateType] = container;
}

void TweenController::PlayTween(TweenTemplateType templateTypeToPlay,
                                const std::optional<std::vector<TweenPlayInstruction>>& componentsOrdered) {
  auto it = tweenTypeToContainers.find(templateTypeToPlay);
  if (it == tweenTypeToContainers.end()) return;
  const auto& animations = it->second.tweenAnimations;
  if (!componentsOrdered || componentsOrdered->size() != animations.size()) {
    engine::Log::Error("COMPONENTS ARE FAULTY");
    return;
  }
  for (size_t i = 0; i < animations.size(); ++i) {
    TweenAnimation* animation = animations[i].get();
    const TweenPlayInstruction& inst = (*componentsOrdered)[i];
    if (!animation || !inst.targetComponent) continue;
    // The -1 tells CreateTween to use the template's duration, so a negative custom value is
    // raised to 0 to keep it from meaning the same.
    const float duration = inst.useCustomDuration ? std::max(inst.customDuration, 0.f) : -1.f;
    engine::TweenRef tween = animation->CreateTween(inst.targetComponent.get(), inst.customMultiplier, duration);
    // Starts the tween even when the template has autoPlay off.
    tween.Play();
  }
}

std::vector<TweenTargetType> TweenController::GetTweenTargetTypes(TweenTemplateType wantedType) {
  BuildMap();
  std::vector<TweenTargetType> types;
  auto it = tweenTypeToContainers.find(wantedType);
  if (it == tweenTypeToContainers.end()) return types;
  for (const auto& animation : it->second.tweenAnimations)
    if (animation) types.push_back(animation->ExpectedTargetType());
  return types;
}

}  // namespace quiver
