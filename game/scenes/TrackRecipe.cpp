/*
 * Sets up the track's scene-wide state in stages. Templates are registered and the shared gate
 * variables are reset and filled from content; then one "Track" object is built inactive, given
 * its tuned components and switched on. If there is a player, a trigger volume is hung on it, so
 * the volume moves along with the player.
 */
#include "game/scenes/TrackRecipe.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/JsonRead.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "game/common/GameVariablesController.h"
#include "game/track/FogLODApplier.h"
#include "game/track/GateActivator.h"
#include "game/track/GlobalDartVariables.h"
#include "game/track/GunChangerLineUp.h"
#include "game/track/PowerUpController.h"
#include "game/track/TrackContent.h"
#include "game/track/TrackServices.h"
#include "game/track/TrackTemplates.h"
#include "game/track/TripleDoorUpgradeSettings.h"

using namespace engine;

namespace quiver {

void PlaceTrack(GameObject* player) {
  TrackTemplates::RegisterTrackTemplates();
  const nlohmann::json& gates = Resources::LoadObject("track/gates");
  // Must come before the gate values and the player layer are written, or the reset would undo
  // them.
  TrackServices::ResetVariables();
  TrackContent::ApplyGateVariables(gates);
  if (GameVariablesController* variables = GameVariablesController::I())
    TrackServices::Variables().playerLayer = variables->playerLayer;

  // Tuning is set before the objects wake: the catalogue reads its stored step at creation.
  GameObject* track = GameObject::Create("Track");
  track->SetActive(false);
  TrackContent::ApplyCatalogue(*track->AddComponent<PowerUpController>(), Resources::LoadObject("track/catalogue"));
  track->AddComponent<FogLODApplier>()->active = JsonRead::Get(gates, "fogAndDetailLevels", true);
  const nlohmann::json& darts = Resources::LoadObject("track/darts");
  TrackContent::ApplyDarts(track->AddComponent<GlobalDartVariables>(), track->AddComponent<TripleDoorUpgradeSettings>(), darts);
  track->AddComponent<GunChangerLineUp>();
  track->SetActive(true);

  // Without a player the track itself is still set up; only the activator is left out.
  if (!player) return;
  // Gates start counting hits and can be passed once this volume ahead of the player reaches them.
  GameObject* activator = GameObject::Create("GateActivator", player->transform());
  // Local to the player: 2 up and, unless content says otherwise, 30 ahead along its own z axis.
  activator->transform()->SetLocalPosition(Vector3(0.f, 2.f, JsonRead::Get(gates, "gateActivatorDistance", 30.f)));
  auto* box = activator->AddComponent<BoxCollider>();
  box->SetSize(Vector3(12.f, 6.f, 1.f));
  box->SetIsTrigger(true);
  activator->AddComponent<Rigidbody>()->SetIsKinematic(true);
  // All mask bits are set, so no layer is left out.
  activator->AddComponent<GateActivator>()->targetLayerMask = ~0;
}

}  // namespace quiver
