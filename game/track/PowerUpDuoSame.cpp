/*
 * Picks two template names of one kind and passes them to PowerUpDuo::PlacePair, which creates the
 * gates and fills this pair's fields. Both names start as the randomised template and are replaced
 * only when the override is on and its pool holds something.
 */
#include "game/track/PowerUpDuoSame.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "game/track/PowerUpController.h"
#include "game/track/PowerUpDuo.h"
#include "game/track/SwitchGateTrigger.h"

namespace quiver {

void PowerUpDuoSame::Start() {
  const PowerUpController* controller = PowerUpController::I();
  const std::string randomizer = controller ? controller->powerUpRandomizerTemplate : std::string();
  std::string first = randomizer;
  std::string second = randomizer;
  if (overridePool && !overridenPool.empty()) {
    std::vector<PowerUpSingle::PowerUpType> pool = overridenPool;
    auto take = [&pool]() {
      const int at = engine::Random::Range(0, static_cast<int>(pool.size()));
      const PowerUpSingle::PowerUpType type = pool[static_cast<size_t>(at)];
      // Erasing takes out one entry, not a whole type: {A, B, C} drawn at 1 leaves {A, C}, while a
      // type listed twice can still fill both slots.
      if (pool.size() > 1) pool.erase(pool.begin() + at);  // one type left: both gates are of it
      return type;
    };
    auto templateOf = [&](PowerUpSingle::PowerUpType type) {
      std::string found = controller ? controller->GetTemplateWithEnum(type) : std::string();
      if (found.empty()) {
        engine::Log::Warning("PowerUpDuoSame: the catalogue has no gate of type " +
                             std::to_string(static_cast<int>(type)) + "; the slot takes the randomised gate");
        return randomizer;
      }
      return found;
    };
    first = templateOf(take());
    second = templateOf(take());
  }
  PowerUpDuo::PlacePair(*this, xValue, zOffsets, first, second, gate1, gate2, switchGateTrigger.get());
}

}  // namespace quiver
