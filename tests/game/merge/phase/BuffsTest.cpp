/*
 * Checks what a gate's modifiers do to an arrow, where a column's collector lines up an arrow and
 * its clones, and how modifiers are drawn for the columns. The effect tests empty the board, place
 * arrows of known tiers and call ApplyEffect directly, so the result does not depend on flight or
 * on a random roll. The last argument of ApplyEffect tells an arrow that stands in the gate when
 * the icons appear (true) from one that really touches it (false). The roll tests build a grid of
 * a chosen width and then either replace the controller's chance list or let Build take it from
 * stored unlocks.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "game/merge/ColumnBulletCollector.h"
#include "tests/game/merge/phase/MergePhaseScene.h"
#include "tests/support/LogCapture.h"

namespace quiver::testing {
namespace {

// One gate and one arrow: the modifiers in the gate's two slots, the tier the arrow starts with,
// and the tier, clone count and marks it must have afterwards. The marks are compared even where
// false, so a gate that sets an extra one fails its case.
struct EffectCase {
  const char* name;
  ColumnModifierType first;
  ColumnModifierType second;
  int tier;
  int expectTier;
  int expectClones;
  bool fire, frost, lightning, doubled, trippled;
};

// Also serves the plain tests below through the GateActivation alias. Those must not call
// GetParam, which has a value only inside a parameterised test.
class GateEffect : public MergePhaseScene, public ::testing::WithParamInterface<EffectCase> {
 protected:
  void SetUp() override {
    MergePhaseScene::SetUp();
    Build(1);
    // Arrows the level itself put down would otherwise stand beside the ones a test places.
    ClearBoard();
    board->IsTransition = true;
  }
  // Counts only the references that still hold a clone, so an empty entry in cloneBullets does not
  // add to the result.
  int Clones(GridElement* cell) {
    return static_cast<int>(std::count_if(cell->cloneBullets.begin(), cell->cloneBullets.end(),
                                          [](const engine::Ref<BulletMerge>& b) { return static_cast<bool>(b); }));
  }
};

// What one gate does to the arrow that passes it, and that it does it only once.
TEST_P(GateEffect, ChangesThePassingArrowOnce) {
  const EffectCase& c = GetParam();
  Place(0, 0, c.tier);
  BulletMerge* arrow = Piece(0, 0);
  // Set before the first contact, because the clones are made during that contact and are checked
  // for this value below.
  arrow->bowBoostCoefficient = 7;
  buffs->ApplyEffect(arrow, c.first, c.second, false);
  buffs->ApplyEffect(arrow, c.first, c.second, false);  // a second contact changes nothing
  EXPECT_EQ(arrow->Level, c.expectTier);
  EXPECT_EQ(Clones(Cell(0, 0)), c.expectClones);
  EXPECT_EQ(arrow->IsOnFire, c.fire);
  EXPECT_EQ(arrow->IsOnFrost, c.frost);
  EXPECT_EQ(arrow->IsOnLightning, c.lightning);
  EXPECT_EQ(arrow->IsDoubled, c.doubled);
  EXPECT_EQ(arrow->IsTrippled, c.trippled);
  for (size_t i = 0; i < Cell(0, 0)->cloneBullets.size(); ++i) {
    BulletMerge* clone = Cell(0, 0)->cloneBullets[i].get();
    EXPECT_EQ(clone->Level, arrow->Level);
    EXPECT_EQ(clone->bowBoostCoefficient, 7);  // clones carry the arrow's bow boost
    // Numbering starts at 1 and runs on across both slots: X2 followed by X3 makes three clones
    // numbered 1, 2 and 3.
    EXPECT_EQ(clone->SameElementIndex, static_cast<int>(i) + 1);
    // A clone passes every gate unchanged.
    buffs->ApplyEffect(clone, ColumnModifierType::RankUp, ColumnModifierType::Fire, false);
    EXPECT_EQ(clone->Level, arrow->Level);
    EXPECT_FALSE(clone->IsOnFire);
  }
}

using T = ColumnModifierType;
// Clones of the two slots add up: X2 gives one and X3 gives two, so X2 with X3 gives 1 + 2 = 3.
// The doubled and trippled marks come from the first slot alone, while lightning works from either
// slot. Tiers stay within 0 and 9, and two rank-downs in one gate cost a single tier, 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Types, GateEffect,
    ::testing::Values(EffectCase{"Double", T::X2, T::None, 1, 1, 1, false, false, false, true, false},
                      EffectCase{"Triple", T::X3, T::None, 1, 1, 2, false, false, false, false, true},
                      EffectCase{"RankUp", T::RankUp, T::None, 1, 2, 0, false, false, false, false, false},
                      EffectCase{"RankUpAtTheTop", T::RankUp, T::None, 9, 9, 0, false, false, false, false, false},
                      EffectCase{"RankDown", T::RankDown, T::None, 2, 1, 0, false, false, false, false, false},
                      EffectCase{"RankDownAtZero", T::RankDown, T::None, 0, 0, 0, false, false, false, false, false},
                      EffectCase{"Fire", T::Fire, T::None, 1, 1, 0, true, false, false, false, false},
                      EffectCase{"Frost", T::Frost, T::None, 1, 1, 0, false, true, false, false, false},
                      EffectCase{"Lightning", T::Lightning, T::None, 1, 1, 0, false, false, true, false, false},
                      EffectCase{"SecondSlotLightning", T::None, T::Lightning, 1, 1, 0, false, false, true, false, false},
                      EffectCase{"DoubleThenSecondTriple", T::X2, T::X3, 1, 1, 3, false, false, false, true, false},
                      EffectCase{"SecondSlotTripleHasNoMark", T::None, T::X3, 1, 1, 2, false, false, false, false, false},
                      EffectCase{"RankDownThenSecondRankDown", T::RankDown, T::RankDown, 3, 2, 0, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

using GateActivation = GateEffect;

// An arrow standing in the gate when its icons appear: marks at once, multipliers and rank-up
// only on a real contact.
TEST_F(GateActivation, JustParticleMarksButLeavesMultipliersForTheContact) {
  Place(0, 0, 1);
  BulletMerge* arrow = Piece(0, 0);
  buffs->ApplyEffect(arrow, T::X2, T::None, true);
  EXPECT_TRUE(arrow->IsDoubled);
  EXPECT_EQ(Clones(Cell(0, 0)), 0);
  buffs->ApplyEffect(arrow, T::RankUp, T::None, true);
  // The icon-time call leaves the tier alone, so a rank-up needs the later contact.
  EXPECT_EQ(arrow->Level, 1);
  // The calls with true did not use up the arrow's one effect, so this contact still makes the
  // clone.
  buffs->ApplyEffect(arrow, T::X2, T::None, false);
  EXPECT_EQ(Clones(Cell(0, 0)), 1);

  Place(0, 1, 2);
  BulletMerge* other = Piece(0, 1);
  buffs->ApplyEffect(other, T::Fire, T::None, true);  // acts and registers
  EXPECT_TRUE(other->IsOnFire);
  // Fire already counted as this arrow's one effect, although it came with true, so this contact
  // must not lift tier 2 to 3.
  buffs->ApplyEffect(other, T::RankUp, T::None, false);
  EXPECT_EQ(other->Level, 2);
}

TEST_F(GateActivation, CollectorSpreadsAnArrowAndItsThreeClones) {
  Place(0, 0, 1);
  board->columns[0]->ApplyModifier(T::X2);
  board->columns[0]->ApplySecondModifier(T::X3);
  BulletMerge* arrow = Piece(0, 0);
  buffs->ApplyEffect(arrow, T::X2, T::X3, false);
  ColumnBulletCollector* collector = board->columns[0]->bulletCollector.get();
  // Taking off the collector's own point and the modifier offset leaves only the spread between
  // the pieces.
  const float base = collector->Point()->position().z + board->collectorModifierZOffset;
  std::vector<float> along{collector->GetTargetPos(arrow).z - base};
  for (const auto& clone : Cell(0, 0)->cloneBullets) along.push_back(collector->GetTargetPos(clone.get()).z - base);
  const float v = board->collectorVerticalOffset;
  ASSERT_EQ(along.size(), 4u);
  // Four pieces stand one step v apart and centred on the base, which gives (1.5 - i) * v for
  // piece i: 1.5, 0.5, -0.5, -1.5. The arrow itself is first and its clones follow in order.
  EXPECT_NEAR(along[0], 1.5f * v, 1e-5f);
  EXPECT_NEAR(along[1], 0.5f * v, 1e-5f);
  EXPECT_NEAR(along[2], -0.5f * v, 1e-5f);
  EXPECT_NEAR(along[3], -1.5f * v, 1e-5f);
}

class BuffRoll : public MergePhaseScene {
 protected:
  // The grid size has to be set before Build, which hands the content to the templates. The chance
  // list is replaced after it, because the controller exists only then. Fetching from the unlocks
  // is turned off so that the given types are the ones drawn from.
  void Roll(std::vector<T> types, int columns) {
    content.gridSizePerLevel = {{columns, 2}};
    Build(1);
    buffs->fetchModifiersFromUnlocked = false;
    buffs->modifierChanceContainers.clear();
    for (T t : types) buffs->modifierChanceContainers.push_back({t});
  }
};

TEST_F(BuffRoll, AJackpotWithTwoTypesOnFourColumnsPutsEachOnTwo) {
  Roll({T::X2, T::Fire}, 4);
  buffs->jackpotChance = 1.f;
  // The draw is random, so the even split is asked of twenty draws: four columns shared by two
  // types is two each.
  for (int draw = 0; draw < 20; ++draw) {
    const auto choice = buffs->ChooseBuffsAndPlaces(false);
    ASSERT_EQ(choice.columns, (std::vector<int32_t>{0, 1, 2, 3}));
    std::map<T, int> counts;
    for (T t : choice.types) ++counts[t];
    EXPECT_EQ(counts[T::X2], 2);
    EXPECT_EQ(counts[T::Fire], 2);
  }
}

TEST_F(BuffRoll, FixedCountAboveTheColumnsRollsTheSurplusButPlacesNone) {
  Roll({T::X2, T::Fire, T::Frost}, 2);
  buffs->dynamicModifierCount = false;
  // Equal limits pin the count to five, three more than the grid has columns.
  buffs->minModifierColumn = buffs->maxModifierColumn = 5;
  const auto choice = buffs->ChooseBuffsAndPlaces(false);
  // The two lists differ in length here, 5 types against 2 columns, so code that pairs them by
  // index has to stop at the shorter one.
  EXPECT_EQ(choice.types.size(), 5u);
  EXPECT_EQ(choice.columns.size(), 2u);
}

TEST_F(BuffRoll, TheLevelAfterAnUnlockBuffsEveryColumnWithTheNewType) {
  // Both values must be stored before Build, since the controller has already acted on them when
  // Build returns: the message is logged and the chance list holds one entry instead of the two
  // unlocked types.
  engine::PlayerPrefs::SetString("unlocked_column_modifiers", "X2,Fire");
  engine::PlayerPrefs::SetString("recently_unlocked_column_modifier", "Fire");
  content.gridSizePerLevel = {{3, 2}};
  testing_support::LogCapture log;
  Build(1);
  EXPECT_TRUE(log.Contains("Using new modifier first time"));
  EXPECT_EQ(engine::PlayerPrefs::GetString("recently_unlocked_column_modifier", "?"), "");
  ASSERT_EQ(buffs->modifierChanceContainers.size(), 1u);
  EXPECT_EQ(buffs->LevelGenerated(), 3);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(board->columns[static_cast<size_t>(c)]->modifier->CurrentType, T::Fire);
  // A second buff in that level draws from the new type only, and ends the first use.
  buffs->SecondBuffActivated();
  EXPECT_FALSE(buffs->firstUse);
  // The second buff need not reach every column, so an empty second slot passes and only a filled
  // one has to hold Fire.
  for (int c = 0; c < 3; ++c)
    if (board->columns[static_cast<size_t>(c)]->modifier->CurrentSecondType != T::None)
      EXPECT_EQ(board->columns[static_cast<size_t>(c)]->modifier->CurrentSecondType, T::Fire);
}

TEST_F(BuffRoll, ABuffWithoutAnIconStillActsOnItsColumn) {
  Roll({T::X2}, 2);
  // Both ways to an icon are removed, the objects and the lookup by type, so ApplyModifier finds
  // nothing to show and must still switch the modifier on.
  for (auto& single : board->columns[0]->modifier->columnModifierObjects) single.obj = {};
  board->columns[0]->modifier->modifierTypeToSingles.clear();
  board->columns[0]->ApplyModifier(T::X2);
  EXPECT_TRUE(board->columns[0]->modifier->IsActive);
}

}  // namespace
}  // namespace quiver::testing
