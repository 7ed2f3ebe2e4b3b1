#pragma once
// The headless player: kept across scene loads, it plays as a person would, only through the
// input and the UI a player has (touches, drags, button clicks by name). It accepts the privacy
// window, buys and merges arrows and presses Play, holds the finger and steers during the run,
// aims at enemies in the shooting phase and leaves each ended level by its panel's button. Its
// choices come from its own random source, seeded by the run's seed. What the levels came to is
// kept by LevelWatch.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "game/common/GameState.h"

namespace quiver {

class EnemyBase;
class GameStates;

class Autoplay : public engine::Behaviour {
 public:
  std::function<void(const std::string&)> report;

  void Seed(uint64_t seed) { random_.InitState(seed); }

 protected:
  void Update() override;

 private:
  enum class Gesture { None, Pressing, Dragging };

  void AcceptPrivacyWindow();
  void WatchLevel(GameStates& states);
  void PlayMerge();
  void PlayRun();
  void PlayShooting();
  void LeavePanel(const char* const* buttons, int count);
  bool TryMergeDrag();
  void FingerDown(engine::Vector2 position);
  void FingerTo(engine::Vector2 position);
  void FingerUp();
  float Chance() { return random_.Range(0.f, 1.f); }

  engine::Random random_;
  engine::Ref<GameStates> watched_;
  GameState lastState_ = GameState::NONE;
  double stateSince_ = 0.0;
  double nextAction_ = 0.0;
  int mergeActions_ = 0;
  bool fingerDown_ = false;
  engine::Vector2 finger_;
  float steerTarget_ = 0.5f;
  // A drag from one cell to another, played over a few frames.
  std::vector<engine::Vector2> dragPath_;
  engine::Ref<EnemyBase> aimTarget_;
  double nextAimSearch_ = 0.0;
  bool watchingForPrivacy_ = true;  // until the SDK has started
};

}  // namespace quiver
