/*
 * Keeps the animators of one engine and advances the active, enabled ones when the engine runs its
 * Animation phase, by scaled or unscaled frame time as each animator asks. Animators are held
 * through Ref, so one destroyed without a Remove reads as null and is swept out later. Loaded
 * controllers sit in a plain list searched by name.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"

namespace engine {
AnimatorSystem* AnimatorSystem::Current() { return EngineContext::Find<AnimatorSystem>(); }

AnimatorSystem::AnimatorSystem(EngineContext& engine) : engine_(engine) {
  hook_ = engine_.AddHook(FramePhase::Animation, [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

void AnimatorSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
  // Dead references go in the same pass.
  std::erase_if(animators_, [animator](const Ref<Animator>& r) { return r.get() == animator || !r; });
}

std::shared_ptr<AnimatorController> AnimatorSystem::FindController(std::string_view name) const {
  for (const auto& c : controllers_)
    if (c->name() == name) return c;
  return nullptr;
}

void AnimatorSystem::KeepController(std::shared_ptr<AnimatorController> controller) {
  controllers_.push_back(std::move(controller));
}

void AnimatorSystem::Tick() {
  // Callbacks (animation events) may add, remove or destroy animators: walk a copy.
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const Ref<Animator>& ref : snapshot) {
    Animator* animator = ref.get();
    if (!animator || !animator->isActiveAndEnabled()) continue;
    const float dt = animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    animator->Advance(dt);
  }
  // Sweeps the live list, since animators destroyed by callbacks during the walk are null only
  // now.
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
