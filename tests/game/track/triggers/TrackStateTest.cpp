/*
 * Checks that gate values and the list of applied speed areas belong to the engine that is
 * current, not to the whole process. Creating a second engine makes it the current one, and
 * leaving its scope brings the first one back, so the nesting of scopes decides which state each
 * call reaches. Without an engine nothing is kept.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "game/runner/PlayerMovementController.h"
#include "game/track/TrackServices.h"
#include "game/track/TrackState.h"
#include "game/track/TriggerSpeedChanger.h"

namespace quiver {
namespace {

using engine::GameObject;

// A multiplier area of 0.5 that the given collider has entered.
TriggerSpeedChanger* AppliedArea(engine::Collider* runner, float mlp) {
  auto* area = GameObject::Create("speed")->AddComponent<TriggerSpeedChanger>();
  // All layers match, so the area reacts to the collider whatever layer it is on.
  area->targetLayerMask = ~0;
  area->speedMlp = mlp;
  area->OnTriggerEnter(runner);
  return area;
}

TEST(TrackState, EachEngineKeepsItsOwnGateValuesAndSpeedAreas) {
  engine::Engine outer;
  auto* outerRunner = GameObject::Create("runner")->AddComponent<PlayerMovementController>();
  PlayerMovementController::SetI(outerRunner);
  engine::Collider* outerPlayer = GameObject::Create("player")->AddComponent<engine::BoxCollider>();
  TrackServices::Variables().playerLayer = 1 << 4;
  TriggerSpeedChanger* slow = AppliedArea(outerPlayer, 0.5f);
  ASSERT_TRUE(slow->IsApplied());
  ASSERT_EQ(TrackState::Find()->appliedSpeedAreas.size(), 1u);
  {
    engine::Engine inner;
    EXPECT_EQ(TrackServices::Variables().playerLayer, 0) << "a new engine starts from the designed values";
    EXPECT_TRUE(TrackState::Find()->appliedSpeedAreas.empty());
    // A different bit from the outer engine's 1 << 4, so a value leaking between the two would
    // show after the scope ends.
    TrackServices::Variables().playerLayer = 1 << 7;
    auto* runner = GameObject::Create("runner")->AddComponent<PlayerMovementController>();
    PlayerMovementController::SetI(runner);
    engine::Collider* player = GameObject::Create("player")->AddComponent<engine::BoxCollider>();
    auto* net = GameObject::Create("net")->AddComponent<TriggerSpeedChanger>();
    net->targetLayerMask = ~0;
    net->netSpeedChanger = true;
    net->OnTriggerEnter(player);  // drops this engine's multipliers only
  }
  EXPECT_EQ(TrackServices::Variables().playerLayer, 1 << 4);
  EXPECT_TRUE(slow->IsApplied()) << "another engine's net speed reached this one's area";
  EXPECT_FLOAT_EQ(outerRunner->mlp, 0.5f);
  // Leaving takes the factor 0.5 off again, which brings the speed back to 1 and empties the list.
  slow->OnTriggerExit(outerPlayer);
  EXPECT_FLOAT_EQ(outerRunner->mlp, 1.f);
  EXPECT_TRUE(TrackState::Find()->appliedSpeedAreas.empty());
}

TEST(TrackState, WithoutAnEngineTheGateValuesAreTheDesignedOnes) {
  // The rest holds only with no engine alive, so one left over from another test stops this one
  // here.
  ASSERT_EQ(engine::EngineContext::Current(), nullptr);
  EXPECT_EQ(TrackState::Find(), nullptr);
  // The write compiles and runs but is lost: the next call hands out the designed 20 again.
  TrackServices::Variables().redToGreenBoostCount = 99;
  EXPECT_EQ(TrackServices::Variables().redToGreenBoostCount, 20) << "nothing is kept outside an engine";
}

}  // namespace
}  // namespace quiver
