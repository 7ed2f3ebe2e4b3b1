/*
 * Drives the top-level tweens from the engine's frame hooks and removes the dead ones. Each hook
 * runs Update for one update type, which advances the matching tweens by scaled or unscaled time.
 * User callbacks can add or kill tweens in the middle of a pass, so updating_ counts the passes in
 * progress and Compact waits until the outermost one ends.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
TweenManager* TweenManager::Current() {
  if (!EngineContext::Current()) {
    Log::Error("Tween: no engine is running; the tween is not made");
    return nullptr;
  }
  return EngineContext::Find<TweenManager>();
}

TweenManager::TweenManager(EngineContext& engine) : engine_(engine) {
  // The step length is passed as both times, so ignoring the time scale makes no difference to
  // Fixed tweens.
  hooks_.push_back(engine_.AddHook(FramePhase::FixedUpdate, [this] {
    Update(UpdateType::Fixed, Time::fixedDeltaTime(), Time::fixedDeltaTime());
  }));
  hooks_.push_back(engine_.AddHook(FramePhase::Update, [this] {
    Update(UpdateType::Normal, Time::deltaTime(), Time::unscaledDeltaTime());
  }));
  hooks_.push_back(engine_.AddHook(FramePhase::LateUpdate, [this] {
    Update(UpdateType::Late, Time::deltaTime(), Time::unscaledDeltaTime());
  }));
}

TweenManager::~TweenManager() {
  // The hooks capture this, so they go before anything else is torn down.
  for (auto id : hooks_) engine_.RemoveHook(id);
  for (auto& tween : tweens_) tween->Deactivate();
  // Tweens may own callbacks that own other tweens; release outside any running callback.
  auto dropped = std::move(tweens_);
  dropped.clear();
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
  if (tween) tweens_.push_back(std::move(tween));
}

void TweenManager::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
  ++updating_;
  // Tweens made during this pass wait for the next one: only the first `count` run now.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // A copy, not a reference: a callback may add a tween and reallocate the vector, and this one
    // must outlive its own step.
    const std::shared_ptr<Tween> tween = tweens_[i];
    // A tween put into a sequence may stay listed until the next Compact; skipping it keeps it
    // from being advanced by both.
    if (!tween->active_ || tween->parent_ || tween->updateType_ != type) continue;
    tween->Advance(tween->ignoreTimeScale_ ? unscaledDeltaTime : deltaTime);
  }
  --updating_;
  if (updating_ == 0) Compact();
}

void TweenManager::Compact() {
  // Moved out first: destroying a tween may run destructors that make or kill tweens.
  std::vector<std::shared_ptr<Tween>> gone;
  // The partition is stable, so the surviving tweens keep their update order.
  auto keep = std::stable_partition(tweens_.begin(), tweens_.end(),
                                    [](const auto& t) { return t->active_ && !t->parent_; });
  std::move(keep, tweens_.end(), std::back_inserter(gone));
  tweens_.erase(keep, tweens_.end());
  gone.clear();
}

std::vector<std::shared_ptr<Tween>> TweenManager::Matching(const std::function<bool(const Tween&)>& match) const {
  // Callers get a snapshot of owning pointers, so callbacks can change tweens_ while they walk it.
  std::vector<std::shared_ptr<Tween>> found;
  for (const auto& tween : tweens_)
    if (tween->active_ && !tween->parent_ && match(*tween)) found.push_back(tween);
  return found;
}

int TweenManager::Kill(const std::function<bool(const Tween&)>& match, bool complete) {
  int killed = 0;
  // Counts as a pass, so nested calls leave the compaction to the outermost one. When Kill itself
  // runs inside Update, the indices there stay valid.
  ++updating_;
  for (const auto& tween : Matching(match)) {
    if (!tween->active_) continue;  // killed by an earlier one's callback
    tween->Kill(complete);
    ++killed;
  }
  --updating_;
  if (updating_ == 0) Compact();
  return killed;
}

int TweenManager::Complete(const std::function<bool(const Tween&)>& match) {
  int completed = 0;
  ++updating_;
  for (const auto& tween : Matching(match)) {
    // Tweens kept at their end with autokill off are skipped and not counted.
    if (!tween->active_ || tween->complete_) continue;
    tween->Complete();
    ++completed;
  }
  --updating_;
  if (updating_ == 0) Compact();
  return completed;
}

int TweenManager::Count(const std::function<bool(const Tween&)>& match) const {
  return static_cast<int>(Matching(match).size());
}

int TweenManager::activeCount() const {
  return Count([](const Tween&) { return true; });
}

int TweenManager::playingCount() const {
  // Tweens waiting out their delay are included; paused and completed ones are not.
  return Count([](const Tween& t) { return t.IsPlaying(); });
}

}  // namespace engine
