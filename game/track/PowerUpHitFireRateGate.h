#pragma once
// The fire-rate gate: arrows count its number up; running through it adds the number, in percent
// of fire rate, to every bow of the line-up. Passed once; the gate itself stays.
#include <cstdint>
#include <vector>

#include "core/mechanics/AsymmetricalBump.h"
#include "core/modules/EffectModulesContainer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/IPlayerCollectable.h"
#include "game/track/PowerUpHit.h"

namespace quiver {

class PowerUpHitFireRateGate : public PowerUpHit, public IPlayerCollectable {
 public:
  enum class GateType : int32_t { Positive = 0, Negative = 1, Neutral = 2, NONE = 3 };

  bool randomStartCount = true;  // draw the start number, else startCount
  int32_t startCount = 1;
  std::vector<engine::Ref<engine::Text>> fireRateTexts;  // all show the number
  std::vector<engine::Ref<engine::GameObject>> closedObjs;  // hidden on pass
  std::vector<engine::Ref<AsymmetricalBump>> hitBumps;
  std::vector<engine::Ref<engine::GameObject>> hitParticleHolders;  // hidden at start, restarted on hit effects
  float hitEffectCooldown = 0.3f;  // seconds between hit effects
  std::vector<engine::Ref<PowerUpHitFireRateGate>> gatesToClose;  // siblings closed on pass
  std::vector<engine::Ref<PowerUpHit>> gatesToClose2;  // guarded siblings (clears their canCollect)
  EffectModulesContainer onCollectModules;
  int32_t CurrentCount = 0;
  bool overrideColor = false;  // the colour comes from isGreen (set by a FireRateDuo)
  bool isGreen = false;
  std::vector<engine::Ref<engine::GameObject>> negativeObjs;
  std::vector<engine::Ref<engine::GameObject>> positiveObjs;
  std::vector<engine::Ref<engine::GameObject>> neutralObjs;
  bool canHitEffect = true;
  bool canCollect = true;
  float levelFlowMultiplier = 1.f;  // set by the fire-rate gate orderer before the gate starts
  engine::Ref<engine::GameObject> redToGreenParticle;
  GateType curGateType = GateType::NONE;

  bool Hit(std::shared_ptr<BulletInMagazine> hitBullet, engine::Vector3 pos, engine::Vector3 normal) override;
  void GetCollected() override;

  void UpdateText();
  void PassHunderedBoost();
  void RedToGreenBoost();
  void DisableAll();
  void DisableCollect() override { canCollect = false; }

 protected:
  void Start() override;
  // Whether a FireRateDuo among the parents decides the colour.
  virtual bool TakesPairColour() const { return true; }
  // What passing the gate gives: fire rate to every bow, with the stacking bow effect.
  virtual void Grant();

 private:
  void PlayHitEffects();
  void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& look, GateType type);
};

}  // namespace quiver
