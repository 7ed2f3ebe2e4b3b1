#include "engine/anim/AnimatorSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// One system per engine. The token lives in the engine's shutdown hook, so it expires only when
// that engine is gone: a later engine at the same address still gets a fresh system.
struct Slot {
  Engine* owner = nullptr;
  std::weak_ptr<char> token;
  std::unique_ptr<AnimatorSystem> system;
};
Slot& slot() {
  static Slot* s = new Slot();  // never destroyed: no exit-time teardown after the engines
  return *s;
}

}  // namespace

AnimatorSystem* AnimatorSystem::Current() {
  Engine* engine = Engine::Current();
  if (!engine) return nullptr;
  Slot& s = slot();
  if (engine != s.owner || s.token.expired()) {
    auto token = std::make_shared<char>();
    s.system.reset();
    s.owner = engine;
    s.token = token;
    s.system = std::make_unique<AnimatorSystem>(*engine);
    engine->AddShutdownHook([token] {
      Slot& now = slot();
      if (now.token.lock() == token) now.system.reset();
    });
  }
  return s.system.get();
}

AnimatorSystem::AnimatorSystem(Engine& engine) : engine_(engine) {
  hook_ = engine_.AddHook(FramePhase::Animation, [this] { Tick(); });
}

AnimatorSystem::~AnimatorSystem() { engine_.RemoveHook(hook_); }

void AnimatorSystem::Add(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.emplace_back(animator);
}

void AnimatorSystem::Remove(Animator* animator) {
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
  std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
