#pragma once
// One slot machine: a row of reels, one per board column, that spin and stop left to right on the
// pictures of a roll that is fixed before they start, then drop the pictures onto the board, leave,
// let the gates show their icons and end the board's wait for the roll.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Routine.h"
#include "game/merge/ColumnModifierType.h"

namespace engine {
class Animator;
}

namespace quiver {

class LuckModifierRotor;

class LuckModifierHead : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> rotors;  // left to right
  std::vector<engine::Ref<LuckModifierRotor>> rotorBehaviours;
  int32_t slotCount = 3;  // reels in use
  engine::Ref<engine::Transform> rightEdge;
  engine::Vector3 firstRightEdgePosition;
  float slidePerRotor = 1.f;
  engine::Ref<engine::Transform> luckTokenTrf;
  engine::Vector3 luckTokenFirstPos;
  std::array<std::string, 6> luckModifierMeshes;  // picture templates by picture index
  std::array<engine::Color, 6> columnColorsByModifierType{};
  float startDelay = 0.5f;
  float anticipationPeriod = 0.3f;
  float anticipationRotateAmplitude = 10.f;
  engine::AnimationCurve anticipationRotateCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  float rotateSpeed = 100.f;  // degrees per second
  float rotatePeriod = 2.f;
  float preluckSpecificRotatePeriod = 4.5f;
  float onOverrideRotatePeriod = 6.f;
  float refillAfterAdPeriod = 3.f;
  float stopDelayPerSlot = 0.4f;
  float stopRotatePeriod = 0.3f;
  engine::AnimationCurve StopRotateCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 0.f);
  float stopOvershootAmplitude = 10.f;
  float delayAfterSlot = 0.2f;
  float iconsUpPeriod = 0.3f;
  float iconsUpAfterDelay = 0.3f;
  float iconsUpDistance = 1.f;
  float iconsPutPeriod = 0.3f;
  float afterCompleteDelay = 1.f;
  engine::Ref<engine::Animator> anim;
  bool initialized = false;
  int32_t completedSlots = 0;  // reels finished in the current roll
  std::vector<engine::RoutineHandle> rotateToAnglesRoutine;
  engine::Quaternion firstRotation = engine::Quaternion::identity();
  std::vector<float> targetAngles;
  bool isExtraMachine = false;
  bool firstUse = false;

  // X2 0, X3 1, Fire 2, Frost 3, RankUp 4, Lightning 5; -1 for a type without a picture.
  static int32_t PictureIndex(ColumnModifierType type);

  void SetBuffsToCome(const std::vector<int32_t>& buffIndexes, const std::vector<ColumnModifierType>& listFinal);
  void OverrideBuffsToCome(const std::vector<int32_t>& buffIndexes, const std::vector<ColumnModifierType>& listFinal);
  void ActivateLuckToken();
  void SetLuckButtonReady();
  void Init();
  void AdjustSlots(int32_t newCount);
  void PostRotate();
  void PutModifierIcons(std::vector<engine::Ref<engine::GameObject>> icons);
  // A new picture of the type at the slot, as its child; none for a type without a picture.
  engine::GameObject* MakePicture(ColumnModifierType type, engine::Transform* slot) const;
  std::vector<ColumnModifierType> UnlockedTypes() const;
  // Sets reel's angle about x, composed before the first reel's rotation.
  void SetAngle(int32_t reel, float angle);

 private:
  // The type of each reel's column for a roll.
  std::vector<ColumnModifierType> ColumnTypes(const std::vector<int32_t>& buffIndexes,
                                              const std::vector<ColumnModifierType>& listFinal) const;
  void StartReels(bool override);
  static engine::Routine Spin(engine::Ref<LuckModifierHead> self, int32_t reel, bool override);
  void ReelDone();
  // The end of a roll: the gates show their icons and, afterCompleteDelay later, the wait ends.
  void Finish();
  bool finished_ = false;  // this roll's end has run
  bool postRotated_ = false;
};

}  // namespace quiver
