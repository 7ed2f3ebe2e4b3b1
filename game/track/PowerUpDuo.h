#pragma once
// A gate pair: a randomised slot and a fire-rate gate side by side, on random sides, one of them
// pushed forward by a drawn offset. `index` (1 or 2) is the pair's place among the level's pairs.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/track/PowerUpSingle.h"

namespace quiver {

class SwitchGateTrigger;

class PowerUpDuo : public engine::Behaviour {
 public:
  enum class GateTemplateType : int32_t { RANDOMIZER = 0, FIRERATE = 1 };

  int32_t index = 1;
  float xValue = 3.f;
  std::vector<float> zOffsets;
  GateTemplateType type1 = GateTemplateType::RANDOMIZER;
  GateTemplateType type2 = GateTemplateType::FIRERATE;
  engine::Ref<engine::GameObject> gate1;
  engine::Ref<engine::GameObject> gate2;
  engine::Ref<SwitchGateTrigger> switchGateTrigger;
  bool overridePool = false;
  std::vector<PowerUpSingle::PowerUpType> overridenPool;

  // The template a slot of `type` holds; "" for none.
  std::string GetRelatedTemplate(GateTemplateType type) const;

  // Places the two templates at the pair's sides (shared with PowerUpDuoSame).
  static void PlacePair(engine::Behaviour& pair, float xValue, const std::vector<float>& zOffsets,
                        const std::string& first, const std::string& second, engine::Ref<engine::GameObject>& gate1,
                        engine::Ref<engine::GameObject>& gate2, SwitchGateTrigger* switchGateTrigger);

 protected:
  void Start() override;
};

}  // namespace quiver
