#include "game/scenes/MergeRecipe.h"

#include <memory>

#include "core/pools/ObjectPooler.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "game/hud/BackgroundManager.h"
#include "game/hud/InterlevelProgressBar.h"
#include "game/hud/UIManager.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeContent.h"
#include "game/merge/MergeTemplates.h"
#include "game/merge/NewModifierPanel.h"
#include "game/runner/BulletInMagazine.h"
#include "game/runner/MagazineController.h"
#include "game/runner/ObjectPoolerBullet.h"
#include "game/scenes/EffectPoolsRecipe.h"

using namespace engine;

namespace quiver {

namespace {
// The effect pool is kept across scene loads; the first game scene gives it the merge visuals.
void EnsureMergeVisualPools(const MergeContent& content) {
  if (ObjectPooler::Instance) {
    if (!ObjectPooler::PoolDictionary.contains(ObjectPooler::ObjectType::BulletLVL1Merge))
      Log::Warning("MergeRecipe: the effect pool has no merge arrow visuals; arrows on the board show none");
    return;
  }
  GameObject* poolObj = GameObject::Create("ObjectPooler");
  poolObj->SetActive(false);
  auto* pool = poolObj->AddComponent<ObjectPooler>();
  for (const BulletLevelContainer& tier : content.tiers) {
    ObjectPooler::PoolObject entry;
    entry.Type = tier.visualType;
    entry.Template = MergeTemplates::VisualName(tier.level);
    entry.Size = content.visualPoolSize;
    pool->Pools.push_back(entry);
  }
  pool->Pools.push_back({ObjectPooler::ObjectType::ProgressFinishGun, ObjectPooler::RandomizePoolType::NoRandom,
                         MergeTemplates::kFinishEffect, {}, 2});
  pool->Pools.push_back({ObjectPooler::ObjectType::Poof1, ObjectPooler::RandomizePoolType::NoRandom, MergeTemplates::kPoof, {}, 4});
  // The pool is made once, so every other feature's effects join it here.
  for (ObjectPooler::PoolObject& entry : EffectPoolEntries()) pool->Pools.push_back(std::move(entry));
  poolObj->SetActive(true);
}
// The bow-tier meter fills during the hand-over, so it shows with the HUD's hand-over panel; the
// gift bar and the board-side buttons belong to the merge screen's panel. Both panels are shown and
// hidden with the game's phases; the merge phase's own canvas is not.
void MoveIntoHudPanels(GameObject& phase) {
  UIManager* ui = UIManager::I();
  Transform* hud = phase.transform()->Find("MergeHud");
  if (!ui || !hud) return;
  const auto move = [hud](const char* name, GameObject* panel) {
    if (Transform* piece = hud->Find(name); piece && panel) piece->SetParent(panel->transform(), false);
  };
  move("BowMeterBar", ui->mergeProgressBar.get());
  for (const char* name : {"GiftBar", "MysteryBoxButton", "ArrowUnlockReward"}) move(name, ui->beforeGameUI.get());
}
}  // namespace

GameObject* PlaceMerge() {
  const MergeContent content = MergeContent::Load();
  MergeTemplates::RegisterMergeTemplates(content);
  EnsureMergeVisualPools(content);
  GameObject* phase = Templates::Instantiate(MergeTemplates::kPhase);
  GridMerge* board = phase ? phase->GetComponentInChildren<GridMerge>(true) : nullptr;
  if (!board) {
    Log::Error("MergeRecipe: the merge phase could not be placed");
    return phase;
  }
  // The run's magazine and arrow pool and the HUD sit above the board: found when the board calls.
  MergeHandOver& handOver = board->handOver;
  handOver.onCleanMagazine.Add(board, [] {
    if (MagazineController* magazine = MagazineController::I()) magazine->CleanMagazine();
  });
  handOver.onAddBullet.Add(board, [](int32_t level, BulletTags tags) {
    if (MagazineController* magazine = MagazineController::I())
      magazine->AddNewBullet(std::make_shared<BulletInMagazine>(level, tags));
  });
  handOver.onPrewarm.Add(board, [](const std::vector<int>& counts) {
    if (auto* visuals = dynamic_cast<ObjectPoolerBullet*>(BulletPoolTiers::I())) visuals->Initialize(counts);
  });
  handOver.onHideLevelBar.Add(board, [] {
    if (InterlevelProgressBar* bar = InterlevelProgressBar::Instance.get()) bar->Hide();
  });
  handOver.onCloseHud.Add(board, [] {
    UIManager* ui = UIManager::I();
    if (!ui) return;
    ui->CloseAll();
    if (BackgroundManager* background = BackgroundManager::I(); background && ui->progressBarBackground)
      background->SlowSet(ui->progressBarBackground.get(), false);
  });
  handOver.isHudFading = [] {
    UIManager* ui = UIManager::I();
    BackgroundManager* background = BackgroundManager::I();
    return ui && background && ui->progressBarBackground && background->IsFading(ui->progressBarBackground.get());
  };
  MoveIntoHudPanels(*phase);
  if (auto* panel = phase->GetComponentInChildren<NewModifierPanel>(true))
    panel->onOpening.Add(panel, [] {
      if (UIManager* ui = UIManager::I()) ui->CloseInGamePack();
    });
  return phase;
}

}  // namespace quiver
