#pragma once
// The animators of one engine: advances every enabled Animator at FramePhase::Animation and keeps
// the controllers loaded in that engine. A service of each engine; Current() is null without an
// engine and once it has gone at shutdown.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/context/EngineContext.h"
#include "engine/scene/Ref.h"

namespace engine {

class Animator;
class AnimatorController;

class AnimatorSystem {
 public:
  explicit AnimatorSystem(EngineContext& engine);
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

  EngineContext& engine_;
  EngineContext::HookId hook_ = 0;
  std::vector<Ref<Animator>> animators_;
  std::vector<std::shared_ptr<AnimatorController>> controllers_;
};

}  // namespace engine
