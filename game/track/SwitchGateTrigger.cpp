/*
 * Exchanges the positions of two gates over switchDuration in a coroutine, after starting the
 * press animation. Both positions are recorded before anything moves, so the gates land exactly on
 * each other's old places.
 */
#include "game/track/SwitchGateTrigger.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace quiver {

void SwitchGateTrigger::ActivateTrigger() {
  if (engine::Animator* a = anim.get()) a->Play("Pressed");
  if (!gate1 || !gate2) return;
  StartRoutine(Switch(), "SwitchGateTrigger.Switch");
}

engine::Routine SwitchGateTrigger::Switch() {
  const engine::Vector3 start1 = gate1->position();
  const engine::Vector3 start2 = gate2->position();
  float counter = 0.f;
  while (true) {
    engine::Transform* g1 = gate1.get();
    engine::Transform* g2 = gate2.get();
    if (!g1 || !g2) co_return;
    if (counter >= switchDuration) {
      g1->SetPosition(start2);
      g2->SetPosition(start1);
      co_return;
    }
    const float u = switchDuration > 0.f ? counter / switchDuration : 1.f;
    const float c = std::clamp(u, 0.f, 1.f);
    // A parabola that is 0 at both ends and peaks halfway: with zMovement 0.5, u 0.5 gives 0.5 *
    // 0.25 = 0.125.
    const float h = zMovement * (0.25f - (u - 0.5f) * (u - 0.5f));
    g1->SetPosition(start1 + (start2 - start1) * c + engine::Vector3::forward() * h);
    g2->SetPosition(start2 + (start1 - start2) * c - engine::Vector3::forward() * h);
    co_await engine::NextFrame{};
    counter += engine::Time::deltaTime();
  }
}

}  // namespace quiver
