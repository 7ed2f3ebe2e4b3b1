#pragma once
// The animators of one engine: advances every enabled Animator at FramePhase::Animation and keeps
// the controllers loaded in that engine. Made on first use for Engine::Current() and dropped at its
// shutdown; Current() is null without an engine and while the engine tears down.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;
class AnimatorController;

class AnimatorSystem {
 public:
  explicit AnimatorSystem(Engine& engine);
  ~AnimatorSystem();
  AnimatorSystem(const AnimatorSystem&) = delete;
  AnimatorSystem& operator=(const AnimatorSystem&) = delete;

  static AnimatorSystem* Current();

  void Add(Animator* animator);
  void Remove(Animator* animator);
  size_t Count() const { return animators_.size(); }

  std::shared_ptr<AnimatorController> FindController(std::string_view name) const;
  void KeepController(std::shared_ptr<AnimatorController> controller);

 private:
  void Tick();

  Engine& engine_;
  Engine::HookId hook_ = 0;
  std::vector<Ref<Animator>> animators_;
  std::vector<std::shared_ptr<AnimatorController>> controllers_;
};

}  // namespace engine
