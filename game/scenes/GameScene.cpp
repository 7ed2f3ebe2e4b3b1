#include "game/scenes/GameScene.h"

#include "core/base/UtilityRoutines.h"
#include "engine/scene/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "game/economy/CurrencyManager.h"
#include "game/states/GameStatesController.h"
#include "game/levels/LevelContent.h"
#include "game/levels/LevelManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/levels/LevelPiecesProvider.h"
#include "game/scenes/DebugRecipe.h"
#include "game/scenes/EconomyRecipe.h"
#include "game/scenes/EnemiesRecipe.h"
#include "game/scenes/FlowRecipe.h"
#include "game/scenes/HotkeysRecipe.h"
#include "game/scenes/MergeRecipe.h"
#include "game/scenes/RewardsRecipe.h"
#include "game/scenes/RunnerRecipe.h"
#include "game/scenes/TrackRecipe.h"
#include "game/scenes/UnlockPanelsRecipe.h"
#include "game/scenes/VisualsRecipe.h"
#include "game/track/FarthestPointFlagger.h"
#include "game/track/ProgressedPowerupDoorHolder.h"

using namespace engine;

namespace quiver {

void BuildGameScene(Scene&) {
  PrepareVisuals();  // before any template is built, so each instance gets its shape as it is made
  GameObject::Create("UtilityRoutines")->AddComponent<UtilityRoutines>();
  GameObject::Create("CurrencyManager")->AddComponent<CurrencyManager>();
  PlaceEconomy();
  PlaceFlow();
  PlaceEnemies();

  GameObject* player = PlaceRunner();
  PlaceTrack(player);

  // The level services read their content before they first wake, so the patterns are numbered.
  GameObject* levels = GameObject::Create("LevelManager");
  levels->SetActive(false);
  auto* manager = levels->AddComponent<LevelManager>();
  auto* matrix = levels->AddComponent<LevelMatrixHolder>();
  auto* provider = levels->AddComponent<LevelPiecesProvider>();
  LevelContent::LoadAll(*manager, *matrix, *provider);
  // The level service sits below the track: the track's per-level registries are wired here.
  manager->OnLevelReplacing.Add(manager, [] {
    if (ProgressedPowerupDoorHolder::Instance) ProgressedPowerupDoorHolder::ClearInstance();
  });
  matrix->OnHexaEndCompleted.Add(matrix, [] {
    if (FarthestPointFlagger* flagger = FarthestPointFlagger::Instance.get()) flagger->RearrangeFarthestDistance();
  });
  levels->SetActive(true);

  PlaceMerge();
  PlaceDeveloperHotkeys();
  PlaceRewards();
  PlaceUnlockPanels();
  PlaceSettingsAndDebugTools();
  PlaceVisuals();
  LayOutHud();
  // The state machine's creation builds the level object (merge phase first).
  GameObject* statesObject = GameObject::Create("GameStatesController");
  statesObject->SetActive(false);
  ConfigureStateMachine(*statesObject->AddComponent<GameStatesController>(), player->transform());
  statesObject->SetActive(true);
}

}  // namespace quiver
