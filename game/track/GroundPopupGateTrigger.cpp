/*
 * ActivateTrigger chooses a template name, instantiates it at the reference place, removes the
 * blockers if asked and starts Rise. Rise then moves the new gate frame by frame from waitingDepth
 * below its target up to it. The gate member links the two steps, and an empty name or a failed
 * instantiation ends the work before Rise starts.
 */
#include "game/track/GroundPopupGateTrigger.h"

#include <algorithm>

#include "core/base/ListExtensions.h"
#include "engine/log/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/track/GateBlocker.h"
#include "game/track/PowerUpController.h"

namespace quiver {

// Tries the custom gate first, then a random type from the override pool, then the randomiser. An
// empty custom name or pool falls through to the next choice, and without a controller the result
// is empty, which the caller takes as nothing to pop.
std::string GroundPopupGateTrigger::ChooseTemplate() const {
  if (useCustomGate && !customGateTemplate.empty()) return customGateTemplate;
  const PowerUpController* controller = PowerUpController::I();
  if (!controller) return {};
  if (overridePool && !overridenPool.empty()) {
    std::string found = controller->GetTemplateWithEnum(ListExtensions::GetSingleRandomElement(overridenPool));
    if (!found.empty()) return found;
    engine::Log::Warning("GroundPopupGateTrigger: the catalogue lacks the drawn type; popping the randomised gate");
  }
  return controller->powerUpRandomizerTemplate;
}

void GroundPopupGateTrigger::ActivateTrigger() {
  if (engine::Animator* a = animator.get()) a->Play("Pressed");
  engine::Transform* reference = poppedGateReference.get();
  if (!reference) reference = transform();
  const std::string name = ChooseTemplate();
  engine::GameObject* made = name.empty() ? nullptr
                                          : engine::Templates::Instantiate(name, reference->position(),
                                                                           transform()->rotation(), transform());
  if (!made) return;
  gate = engine::Ref<engine::Transform>(made->transform());
  if (removeBlockers)
    for (GateBlocker* blocker : made->GetComponentsInChildren<GateBlocker>(true)) {
      blocker->gameObject()->SetActive(false);
      engine::Object::Destroy(blocker->gameObject());
    }
  StartRoutine(Rise(), "GroundPopupGateTrigger.Rise");
}

engine::Routine GroundPopupGateTrigger::Rise() {
  engine::Transform* reference = poppedGateReference.get();
  // Both ends of the path are read once, so the gate does not follow a reference that moves during
  // the rise.
  const engine::Vector3 target = reference ? reference->position() : transform()->position();
  const engine::Vector3 base = target - engine::Vector3::up() * waitingDepth;
  float counter = 0.f;
  while (true) {
    engine::Transform* g = gate.get();
    // Tested again after every wait, because the gate can be destroyed while it rises.
    if (!g) co_return;
    if (counter >= riseDuration) {
      // Ends exactly on the target however far the last frame overshot. A riseDuration of 0 gets
      // here on the first pass.
      g->SetPosition(target);
      co_return;
    }
    // With a duration of 0.3 and a depth of 2, a counter of 0.15 gives t = 0.5, so the gate is 1
    // unit below its target.
    const float t = riseDuration > 0.f ? std::clamp(counter / riseDuration, 0.f, 1.f) : 1.f;
    g->SetPosition(base + (target - base) * t);
    co_await engine::NextFrame{};
    counter += engine::Time::deltaTime();
  }
}

}  // namespace quiver
