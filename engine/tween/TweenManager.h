#pragma once
// Owns and runs the tweens of one engine (a service of it). It hooks
// the frame at Update (Normal tweens), LateUpdate (Late) and FixedUpdate (Fixed: each physics
// step advances them by the step length), and is dropped with the engine: at shutdown every tween
// is discarded without callbacks, since the world is about to go.
#include <functional>
#include <memory>
#include <vector>

#include "engine/context/EngineContext.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager {
 public:
  // The running engine's manager; null (with an error line) when no engine runs.
  static TweenManager* Current();

  explicit TweenManager(EngineContext& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Starts running a new top-level tween (from the next pass of its update type).
  void Add(std::shared_ptr<Tween> tween);

  // Advances every playing top-level tween of `type`. The frame hooks call this with the frame's
  // (or step's) time; benchmarks may drive it directly. deltaTime is scaled; unscaledDeltaTime is
  // used by tweens that ignore the time scale.
  void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

  // Kills the top-level tweens that match; returns how many. With complete, each jumps to its end
  // first (OnComplete, then OnKill).
  int Kill(const std::function<bool(const Tween&)>& match, bool complete);
  // Completes the matching top-level tweens; returns how many.
  int Complete(const std::function<bool(const Tween&)>& match);
  int Count(const std::function<bool(const Tween&)>& match) const;

  int activeCount() const;
  int playingCount() const;

 private:
  void Compact();
  std::vector<std::shared_ptr<Tween>> Matching(const std::function<bool(const Tween&)>& match) const;

  EngineContext& engine_;
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<EngineContext::HookId> hooks_;
  int updating_ = 0;
};

}  // namespace engine
