#pragma once
// What the track objects share across one engine's scenes: the gates' game variables and the speed
// areas applied now. An engine service, so two engines (tests, tools) never see each other's values
// and nothing outlives the engine.
#include <vector>

#include "engine/scene/Ref.h"
#include "game/track/TrackServices.h"

namespace quiver {

class TriggerSpeedChanger;

class TrackState {
 public:
  TrackServices::GateVariables variables;
  std::vector<engine::Ref<TriggerSpeedChanger>> appliedSpeedAreas;  // multiplier areas, in order applied

  // The running engine's, made on first use; null without an engine or once it is shutting down.
  static TrackState* Find();
};

}  // namespace quiver
