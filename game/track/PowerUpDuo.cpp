/*
 * Resolves a pair's two slot types to template names and creates both gates as children of the
 * pair when it starts. Start looks the names up first, with an empty name meaning nothing to
 * create, then PlacePair draws the depth offset, the sides and the pushed side independently.
 * PlacePair is static and writes the created gates through reference parameters, so another pair
 * behaviour can fill its own fields with it.
 */
#include "game/track/PowerUpDuo.h"

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Templates.h"
#include "game/track/PowerUpController.h"
#include "game/track/SwitchGateTrigger.h"

namespace quiver {

std::string PowerUpDuo::GetRelatedTemplate(GateTemplateType type) const {
  const PowerUpController* controller = PowerUpController::I();
  if (!controller) return {};
  switch (type) {
    case GateTemplateType::FIRERATE: return controller->fireRateTemplate;
    case GateTemplateType::RANDOMIZER: {
      // An override with an empty pool counts as no override, which also keeps the random draw
      // below off an empty list.
      if (!overridePool || overridenPool.empty()) return controller->powerUpRandomizerTemplate;
      const PowerUpSingle::PowerUpType drawn = ListExtensions::GetSingleRandomElement(overridenPool);
      std::string found = controller->GetTemplateWithEnum(drawn);
      if (found.empty()) {
        engine::Log::Warning("PowerUpDuo: the catalogue has no gate of type " + std::to_string(static_cast<int>(drawn)) +
                             "; the slot takes the randomised gate");
        return controller->powerUpRandomizerTemplate;
      }
      return found;
    }
  }
  return {};
}

void PowerUpDuo::PlacePair(engine::Behaviour& pair, float xValue, const std::vector<float>& zOffsets,
                           const std::string& first, const std::string& second, engine::Ref<engine::GameObject>& gate1,
                           engine::Ref<engine::GameObject>& gate2, SwitchGateTrigger* switchGateTrigger) {
  const float offset = zOffsets.empty() ? 0.f : ListExtensions::GetSingleRandomElement(zOffsets);
  // Both draws give 0 or 1: `a` picks the side of the first gate, `b` the side that is pushed.
  // With xValue 3, offset 2, a = 1 and b = 0, the left spot is 3 to the left and 2 forward; the
  // first gate stands on the right and the second takes the pushed left spot.
  const int a = engine::Random::Range(0, 2);
  const int b = engine::Random::Range(0, 2);
  engine::Transform* t = pair.transform();
  // Sides and depth in the pair's own frame, so pairs stand across the track after a turn too.
  const engine::Vector3 p = t->position();
  engine::Vector3 left = p - t->right() * xValue;
  engine::Vector3 right = p + t->right() * xValue;
  (b == 0 ? left : right) += t->forward() * offset;
  const engine::Vector3 firstAt = a == 0 ? left : right;
  const engine::Vector3 secondAt = a == 0 ? right : left;
  auto make = [&](const std::string& name, engine::Vector3 at) -> engine::GameObject* {
    if (name.empty()) {
      engine::Log::Warning("PowerUpDuo: " + pair.name() + " has no template for a slot; the slot stays empty");
      return nullptr;
    }
    return engine::Templates::Instantiate(name, at, t->rotation(), t);
  };
  gate1 = engine::Ref<engine::GameObject>(make(first, firstAt));
  gate2 = engine::Ref<engine::GameObject>(make(second, secondAt));
  // The trigger gets both gates or none, so a slot left empty leaves it unset.
  if (switchGateTrigger && gate1 && gate2) switchGateTrigger->SetGates(gate1->transform(), gate2->transform());
}

void PowerUpDuo::Start() {
  PlacePair(*this, xValue, zOffsets, GetRelatedTemplate(type1), GetRelatedTemplate(type2), gate1, gate2,
            switchGateTrigger.get());
}

}  // namespace quiver
