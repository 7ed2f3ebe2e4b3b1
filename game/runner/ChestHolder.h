#pragma once
// A bonus chest: when its enemy group is dead or a trigger opens it, it bursts out coins and gifts
// that are sucked up to the coin counter after a delay; when the last one is collected the player
// may run on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"

namespace quiver {

class CrazyMoney;
class IEnemyGroup;

class ChestHolder : public engine::Behaviour {
 public:
  enum class ChestCollectibleType : int32_t { MONEY = 0, GIFT = 1 };
  struct SpawnPack {
    ChestCollectibleType collectibleType = ChestCollectibleType::MONEY;
    int32_t spawnCount = 20;
  };

  IEnemyGroup* group = nullptr;  // set before it wakes
  engine::Ref<engine::Animator> animator;
  std::string animName = "Open";
  bool isUsingAlternativeAnimator = false;
  engine::Ref<engine::Animator> alternativeAnimator;
  std::string alternativeAnimationName;
  std::vector<SpawnPack> spawnPacks{SpawnPack{}};
  std::string moneyTemplate, giftTemplate;
  bool limitGiftWithEmptySpace = false;
  float moneySpawnDelay = 1.f, eachMoneySpawnCooldown = 0.2f;
  engine::Ref<engine::Transform> moneySpawnT;
  float firstCircleRadius = 2.f, secondCircleRadius = 3.f;
  engine::Vector3 secondCircleOffset;
  engine::Vector2 startSpeedRange{5.f, 8.f};
  float moneySuckedDelay = 2.f;
  bool startFollow = false;
  std::vector<engine::Ref<CrazyMoney>> aliveMoneys;
  int32_t spawned = 0;  // pieces spawned by the last burst

  void OnAllDead(IEnemyGroup* deadGroup);
  void ExternalTrigger();
  void OnMoneyDied(CrazyMoney* piece);

 protected:
  void Start() override;

 private:
  void Open();
  void Spawn(ChestCollectibleType type);
  void RunOnIfDone();
  static engine::Routine Burst(engine::Ref<ChestHolder> self);
  engine::RoutineHandle moneySpawnRoutine_;
  bool bursting_ = false;
};

}  // namespace quiver
