/*
 * Moves a rigid body back and forth in an endless chain of tweens. Start begins the first tour,
 * and each completion flips isRewinding and starts the next tour from the target just reached.
 * Killing the tween in OnDestroy ends the chain.
 */
#include "core/mechanics/LinearObstacle.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/RigidbodyTweens.h"

using namespace engine;

namespace quiver {

void LinearObstacle::Start() { Move(); }

void LinearObstacle::OnDestroy() { tour_.Kill(); }

void LinearObstacle::Move() {
  if (!rigidbodyToMove) {
    Log::Warning("LinearObstacle '" + name() + "': no rigid body to move");
    return;
  }
  MoveFrom(rigidbodyToMove->position());
}

void LinearObstacle::MoveFrom(Vector3 origin) {
  Rigidbody* body = rigidbodyToMove.get();
  if (!body) return;
  // With origin x = 2 and offset 3, the first tour ends at 5; the flag is then flipped and the
  // next runs from 5 to 5 - 3 = 2.
  const Vector3 target = isRewinding ? origin - offsetPointFromObject : origin + offsetPointFromObject;
  float delay = moveDelayEachTour;
  if (isFirstTour && shouldDelayStartRandomly) {
    const Vector2 range = minMaxStartingDelayAddition;
    delay += Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
  }
  isFirstTour = false;
  // A repeated Move() would otherwise leave two tweens driving one body.
  tour_.Kill();
  Ref<LinearObstacle> self(this);
  tour_ = RigidbodyTweens::Move(body, target, moveDurationEachTour)
              .SetDelay(delay)  // a negative delay counts as 0
              .SetEase(moveEase)
              .OnComplete([self, target] {
                if (!self) return;
                self->isRewinding = !self->isRewinding;
                self->MoveFrom(target);
              });
}

}  // namespace quiver
