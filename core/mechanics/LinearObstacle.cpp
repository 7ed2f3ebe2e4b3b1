#include "core/mechanics/LinearObstacle.h"

#include <algorithm>

#include "core/mechanics/BodyTweens.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace quiver {

void LinearObstacle::Start() { Move(); }

void LinearObstacle::Move() {
  if (!rigidbodyToMove) {
    Log::Warning("LinearObstacle '" + name() + "': no rigid body to move");
    return;
  }
  StopRoutine(tours_);
  tours_ = StartRoutine(Tours(Ref<LinearObstacle>(this)), "LinearObstacle");
}

Routine LinearObstacle::Tours(Ref<LinearObstacle> self) {
  while (self && self->rigidbodyToMove) {
    const Vector3 origin = self->rigidbodyToMove->position();
    const Vector3 target =
        self->isRewinding ? origin - self->offsetPointFromObject : origin + self->offsetPointFromObject;
    float delay = self->moveDelayEachTour;
    if (self->isFirstTour && self->shouldDelayStartRandomly) {
      const Vector2 range = self->minMaxStartingDelayAddition;
      delay += Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
    }
    self->isFirstTour = false;
    co_await TweenBodyMove(self->rigidbodyToMove, target, self->moveDurationEachTour, std::max(0.f, delay),
                           self->moveEase);
    if (!self) co_return;
    self->isRewinding = !self->isRewinding;
  }
}

}  // namespace quiver
