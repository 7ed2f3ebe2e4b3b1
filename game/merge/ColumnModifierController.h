#pragma once
// The column buffs of one play sequence: which columns get which buff (the first roll, the
// luck-token re-roll and the rewarded second buff), and what a gate does to an arrow that passes
// it (tier changes, element marks, clones). The slot machines only show a roll.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "game/merge/ColumnModifierChanceContainer.h"
#include "game/merge/ColumnModifierType.h"

namespace quiver {

class BulletMerge;
class LuckModifierHead;
class UnlockModifierManager;

class ColumnModifierController : public Singleton<ColumnModifierController> {
 public:
  static constexpr const char* jackpotChanceLevelDataName = "jackpot_chance_level";
  static constexpr const char* kFirstBuffBonusMessage = "First Buff Bonus!";
  static constexpr const char* kSecondBuffMessage = "Second Buff Machine!";

  std::vector<ColumnModifierChanceContainer> modifierChanceContainers;
  std::unordered_map<ColumnModifierType, ColumnModifierChanceContainer> modifierTypeToContainers;
  float newBulletXOffset = 0.5f;  // sideways start of a clone
  int32_t minModifierColumn = 1;
  int32_t maxModifierColumn = 3;
  bool dynamicModifierCount = true;
  engine::AnimationCurve fillColumnsPossibilityCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  engine::Color nothingElementColor{1.f, 1.f, 1.f, 1.f};
  std::string elementColorName = "_Color";
  bool fetchModifiersFromUnlocked = true;
  engine::Ref<UnlockModifierManager> unlockModifierManager;
  bool firstUse = false;
  ColumnModifierType firstType = ColumnModifierType::None;
  float buffBonusTextAppearPeriod = 1.5f;
  std::string firstBuffBonusMessage = kFirstBuffBonusMessage;
  engine::Ref<LuckModifierHead> slotMachineHead;
  engine::Ref<LuckModifierHead> adSlotMachineHead;
  float jackpotChance = 0.f;
  std::vector<float> jackpotChancesByLevel;
  bool jackpotJustActivated = false;
  bool buffTestMode = false;
  ColumnModifierType typeToTest = ColumnModifierType::None;
  bool canApplyEffect = true;
  std::vector<engine::Ref<BulletMerge>> bulletsAffecting;
  std::vector<engine::Ref<BulletMerge>> bulletsCreated;

  struct Choice {
    std::vector<int32_t> columns;  // ascending
    std::vector<ColumnModifierType> types;  // types[i] belongs to columns[i]; surplus types are not placed
  };

  // The first roll; the number of types rolled.
  int32_t LevelGenerated();
  int32_t LevelGenerateWithLuck();
  void SecondBuffActivated();
  Choice ChooseBuffsAndPlaces(bool luckToken);
  void ApplyEffect(BulletMerge* affectedBullet, ColumnModifierType affectingModifierType,
                   ColumnModifierType affectingModifierType2, bool justParticle);
  void ActivateIconParents();
  void ActivateSecondIconParents();
  void LuckTokenReady();
  void SetFirstModifierUse(ColumnModifierType type);
  bool IsMaxJackpotLevel() const;
  void IncreaseJackpotLevel();
  const ColumnModifierChanceContainer* GetContainer(ColumnModifierType type) const;
  // Rebuilds the list from the unlocks, the first-use type and the test switch.
  void BuildContainers();

 protected:
  void Start() override;

 private:
  bool Affected(const BulletMerge* bullet) const;
  void Register(BulletMerge* bullet);
  void MakeClone(BulletMerge* bullet);
  // The stored jackpot level, kept within the chance table.
  int32_t JackpotLevel() const;
  void Place(const Choice& choice, bool second);
  bool built_ = false;
};

}  // namespace quiver
