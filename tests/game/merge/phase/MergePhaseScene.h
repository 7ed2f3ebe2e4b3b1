#pragma once
// The merge phase as the game places it (the "MergePhase" template with its content), on a fresh
// engine and an empty preference store, with the services it talks to: delayed calls, the game
// state, the level index, coins and the effect pool for the arrow visuals.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "core/pools/ObjectPooler.h"
#include "core/ui/InputController.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"
#include "game/levels/LevelManager.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/ColumnModifier.h"
#include "game/merge/ColumnModifierController.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeContent.h"
#include "game/merge/MergeGunController.h"
#include "game/merge/MergeTemplates.h"

namespace quiver::testing {

// The state machine's side of the merge phase: it records the play sequence's calls and moves the
// state as the machine does.
class RecordingStates : public GameStates {
 public:
  void MergeToCollectStart() override {
    calls.push_back("MergeToCollectStart");
    SetState(State::MergeToCollect);
  }
  void MergeEnd() override { calls.push_back("MergeEnd"); }
  void MergeToCollectEnd() override { calls.push_back("MergeToCollectEnd"); }
  void WaitForChest() override { calls.push_back("WaitForChest"); }
  void PostTreasureWinToBack() override { calls.push_back("PostTreasureWinToBack"); }
  std::vector<std::string> calls;

 protected:
  void Awake() override { SetState(State::Merge); }
};

class MergePhaseScene : public ::testing::Test {
 protected:
  struct Bullet {
    int level;
    int tags;
  };

  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Random::InitState(20261226);
    engine::PlayerPrefs::SetInt("merge_tutorial_completed", 1);  // the tutorial has its own tests
    content = MergeContent::Defaults();
  }

  // The effect pool with the merge visuals, as the loading scene keeps it.
  void MakePool() {
    engine::GameObject* poolObj = engine::GameObject::Create("pool");
    poolObj->SetActive(false);
    auto* pool = poolObj->AddComponent<ObjectPooler>();
    for (int t = 0; t < 10; ++t) {
      ObjectPooler::PoolObject entry;
      entry.Type = content.tiers[static_cast<size_t>(std::min<int>(t, static_cast<int>(content.tiers.size()) - 1))].visualType;
      entry.Template = MergeTemplates::VisualName(t);
      entry.Size = 16;
      pool->Pools.push_back(entry);
    }
    poolObj->SetActive(true);
  }

  // Stored values set before Build are read by the phase as a real level start would.
  void Build(int levelIndex = 1, std::function<void()> beforePhase = {}) {
    engine::PlayerPrefs::SetInt("LevelCount", levelIndex);
    engine::GameObject::Create("host")->AddComponent<UtilityRoutines>();
    states = engine::GameObject::Create("states")->AddComponent<RecordingStates>();
    engine::GameObject::Create("levels")->AddComponent<LevelManager>();
    coins = engine::GameObject::Create("coins")->AddComponent<CurrencyManager>();
    engine::GameObject::Create("relay")->AddComponent<InputController>();
    if (beforePhase) beforePhase();
    MergeTemplates::RegisterMergeTemplates(content);
    MakePool();
    phase = engine::Templates::Instantiate(MergeTemplates::kPhase);
    board = GridMerge::I();
    buffs = ColumnModifierController::I();
    guns = MergeGunController::I();
    board->handOver.onCleanMagazine.Add(board, [this] { magazine.clear(); ++cleaned; });
    board->handOver.onAddBullet.Add(
        board, [this](int32_t level, BulletTags tags) { magazine.push_back({level, static_cast<int>(tags)}); });
    board->onDamageRegistered.Add(board, [this] { damages.push_back(board->averageDamage); });
    engine.Simulate(0.1);
  }

  // A roll that puts `types` on the first columns, in order (None leaves a column unbuffed).
  void FixRoll(std::vector<ColumnModifierType> types) { fixedRoll = std::move(types); }

  // Presses Play with the fixed roll placed as the slot machine shows it.
  void PressPlay() {
    if (!fixedRoll.empty()) {
      buffs->fetchModifiersFromUnlocked = false;
      buffs->modifierChanceContainers.clear();
      for (ColumnModifierType t : fixedRoll)
        if (t != ColumnModifierType::None) buffs->modifierChanceContainers.push_back({t});
      buffs->modifierTypeToContainers.clear();
      for (const auto& c : buffs->modifierChanceContainers) buffs->modifierTypeToContainers[c.modifierType] = c;
      // The roll itself is random; the columns' buffs are then set as a roll would set them.
      board->onButtonPressedFirst.Add(board, [this] {
        engine::Ref<GridMerge> ref(board);
        UtilityRoutines::I()->DelayedCall(board->delayBeforeSlotMachine + 0.01f, [this, ref] {
          if (!ref) return;
          for (size_t c = 0; c < fixedRoll.size() && c < board->columns.size(); ++c) {
            board->columns[c]->buffOrder = static_cast<int>(c);
            board->columns[c]->ApplyModifier(fixedRoll[c]);
          }
          for (size_t c = fixedRoll.size(); c < board->columns.size(); ++c)
            board->columns[c]->ApplyModifier(ColumnModifierType::None);
        });
      });
    }
    board->PlayButton();
  }

  // A scene reload: every object goes, the store stays.
  void Reload(int levelIndex, std::function<void()> beforePhase = {}) {
    for (auto* t : engine::Object::FindObjectsOfType<engine::Transform>(true))
      if (!t->parent()) engine::Object::Destroy(t->gameObject());
    engine.StepFrames(2);
    magazine.clear();
    damages.clear();
    cleaned = 0;
    Build(levelIndex, std::move(beforePhase));
  }

  GridElement* Cell(int row, int column) { return board->columns[static_cast<size_t>(column)]->elements[static_cast<size_t>(row)].get(); }
  BulletMerge* Piece(int row, int column) { return Cell(row, column)->currentBullet.get(); }
  void Place(int row, int column, int tier) { board->columns[static_cast<size_t>(column)]->Spawn(tier, row); }
  int Stored(int row, int column) { return engine::PlayerPrefs::GetInt(GridElement::StoreKey(row, column), -1); }
  int TierAt(int row, int column) {
    BulletMerge* piece = Piece(row, column);
    return piece ? piece->Level : -1;
  }
  // Every arrow off the board (the free arrow of a later level included).
  void ClearBoard() {
    for (auto& column : board->columns)
      for (auto& cell : column->elements)
        if (cell->currentBullet) {
          cell->currentBullet->Delete();
          cell->currentBullet = {};
          cell->SaveBullet();
        }
    engine.Simulate(0.05);
  }

  MergeContent content;
  std::vector<ColumnModifierType> fixedRoll;
  engine::Engine engine;
  RecordingStates* states = nullptr;
  CurrencyManager* coins = nullptr;
  engine::GameObject* phase = nullptr;
  GridMerge* board = nullptr;
  ColumnModifierController* buffs = nullptr;
  MergeGunController* guns = nullptr;
  std::vector<Bullet> magazine;
  std::vector<float> damages;
  int cleaned = 0;
  int handedOver() const {
    return static_cast<int>(std::count(states->calls.begin(), states->calls.end(), "MergeToCollectEnd"));
  }
};

}  // namespace quiver::testing
