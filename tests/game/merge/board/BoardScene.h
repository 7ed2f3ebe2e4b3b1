/*
 * Provides the shared fixture for the board tests. SetUp() empties the store and registers the
 * piece template; a test may then write a stored layout, and Build() creates the services, the
 * tier table and the cells before running the engine long enough for the board to restore itself.
 * The helpers address cells by row and column and read a tier either from the live piece or from
 * the store, so tests can compare the two.
 */
#pragma once
// A merge board built in code: columns of cells with anchors, the tier table, the coin service
// and the game state, on a fresh engine and an empty preference store.
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/base/UtilityRoutines.h"
#include "core/ui/InputController.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Templates.h"
#include "game/economy/CurrencyManager.h"
#include "game/states/GameStatesController.h"
#include "game/levels/LevelManager.h"
#include "game/merge/BulletLevelController.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridColumn.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "game/merge/MergeController.h"

namespace quiver::testing {

// Derived fixtures that override SetUp() must call this one first, or Build() lacks the template
// and may meet old stored data.
class BoardScene : public ::testing::Test {
 protected:
  static constexpr int kTiers = 4;  // top tier 3
  // All nine cells are created whatever size is active, so tests can check that inactive ones stay
  // unused.
  static constexpr int kAllColumns = 3;
  static constexpr int kAllRows = 3;

  void SetUp() override {
    engine::PlayerPrefs::DeleteAll();
    engine::Templates::Register("TestPiece", [](engine::GameObject& root) { root.AddComponent<BulletMerge>(); });
  }

  // levelIndex is stored before the level manager reads it; columns/rows are the active size.
  void Build(int levelIndex = 0, int activeColumns = 3, int activeRows = 3) {
    // Only the level is written here. A layout, coins or other keys stored by the test beforehand
    // survive and are picked up.
    engine::PlayerPrefs::SetInt("LevelCount", levelIndex);
    engine::GameObject::Create("host")->AddComponent<UtilityRoutines>();
    states = engine::GameObject::Create("states")->AddComponent<GameStatesController>();
    engine::GameObject::Create("levels")->AddComponent<LevelManager>();
    coins = engine::GameObject::Create("coins")->AddComponent<CurrencyManager>();
    input = engine::GameObject::Create("relay")->AddComponent<InputController>();
    merge = engine::GameObject::Create("mergeInput")->AddComponent<MergeController>();
    tiers = engine::GameObject::Create("tiers")->AddComponent<BulletLevelController>();
    for (int t = 0; t < kTiers; ++t) {
      BulletLevelContainer record;
      record.level = t;
      // Damage is one above the tier: tier 0 has 1, tier 3 has 4.
      record.damageInt = t + 1;
      tiers->bulletLevelContainers.push_back(record);
    }
    tiers->bulletMergeTemplate = "TestPiece";
    // Called by hand because the records are added after the component was created.
    tiers->BuildTable();
    root = engine::GameObject::Create("board");
    board = root->AddComponent<GridMerge>();
    board->rowCount = activeRows;
    board->columnCount = activeColumns;
    for (int c = 0; c < kAllColumns; ++c) {
      auto* columnObj = engine::GameObject::Create("column" + std::to_string(c), root->transform());
      auto* column = columnObj->AddComponent<GridColumn>();
      for (int r = 0; r < kAllRows; ++r) {
        auto* cellObj = engine::GameObject::Create("cell", columnObj->transform());
        auto* cell = cellObj->AddComponent<GridElement>();
        auto* anchor = engine::GameObject::Create("anchor", cellObj->transform());
        // The anchor of row 2, column 1 stands at (1, 0, 2). Distinct positions let tests tell
        // which cell a piece stands on, and height 0 makes a lifted piece visible in y.
        anchor->transform()->SetPosition({static_cast<float>(c), 0.f, static_cast<float>(r)});
        cell->bulletPosTarget = engine::Ref<engine::Transform>(anchor->transform());
        column->elements.emplace_back(cell);
      }
      board->columns.emplace_back(column);
    }
    // No frame runs before this, so the board starts with its size, columns and cells complete.
    // After it the restored pieces can be checked.
    engine.Simulate(0.1f);  // start-up and the restore 0.02 s later
  }

  // Storage is by column first, while the helpers take the row first.
  GridElement* Cell(int row, int column) { return board->columns[column]->elements[row].get(); }
  // -1 is the default for a missing key and also the stored value of an empty cell, so the two
  // look alike here.
  int Stored(int row, int column) { return engine::PlayerPrefs::GetInt(GridElement::StoreKey(row, column), -1); }
  int TierAt(int row, int column) {
    GridElement* cell = Cell(row, column);
    // Uses the same -1 for empty as Stored(), so both results can be compared directly.
    return cell->currentBullet ? cell->currentBullet->Level : -1;
  }
  // Spawn() takes the tier before the row. The new arrow is also written to the store.
  void Place(int row, int column, int tier) { board->columns[column]->Spawn(tier, row); }
  void GiveCoins(int amount) { coins->GainCurrency(false, amount); }

  // Owns the objects behind the raw pointers below. A second Build() in one test overwrites those
  // pointers.
  engine::Engine engine;
  GameStatesController* states = nullptr;
  CurrencyManager* coins = nullptr;
  InputController* input = nullptr;
  MergeController* merge = nullptr;
  BulletLevelController* tiers = nullptr;
  engine::GameObject* root = nullptr;
  GridMerge* board = nullptr;
};

}  // namespace quiver::testing
