#include "game/flow/GameScene.h"

#include "core/base/UtilityRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/flow/CurrencyManager.h"
#include "game/flow/GameStatesController.h"
#include "game/flow/LevelContent.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelMatrixHolder.h"
#include "game/flow/LevelPiecesProvider.h"
#include "game/runner/PlayerMovementController.h"

using namespace engine;

namespace quiver {

void BuildGameScene(Scene&) {
  GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
  GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();

  GameObject* player = GameObject::Create("Player");
  auto* movement = player->AddComponent<PlayerMovementController>();
  auto* follower = player->AddComponent<SplineFollower>();
  follower->follow = false;  // the run starts it
  movement->splineFollower = Ref<SplineFollower>(follower);
  movement->lookTarget = Ref<Transform>(GameObject::Create("LookTarget", player->transform())->transform());

  // The level services read their content before they first wake, so the patterns are numbered.
  GameObject* levels = GameObject::Create("LevelManager");
  levels->SetActive(false);
  auto* manager = levels->AddComponent<LevelManager>();
  auto* matrix = levels->AddComponent<LevelMatrixHolder>();
  auto* provider = levels->AddComponent<LevelPiecesProvider>();
  LevelContent::LoadAll(*manager, *matrix, *provider);
  levels->SetActive(true);

  GameObject::Create("GameStatesController")->AddComponent<GameStatesController>();
  // The state machine's creation builds the level object (merge phase first).
  manager->SendNewLevel();
}

}  // namespace quiver
