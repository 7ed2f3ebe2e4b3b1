/*
 * Turns one level index into the whole row. SetCurrentLevel derives the node index from it, and
 * the later steps read that shared state: ToggleNodes resets and colours the nodes, SetThemes
 * picks pictures and theme pack, and the icon placement then marks the boss and bonus nodes. The
 * order matters, because the boss node's colour and inner marker overwrite what ToggleNodes has
 * just reset. Awake prepares the scale and marker list that this needs, and Start makes the first
 * call.
 */
#include "game/hud/InterlevelProgressBar.h"

#include <string>

#include "core/base/UtilityRoutines.h"
#include "core/ui/UIGradient.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "game/levels/LevelManager.h"
#include "game/hud/UIManager.h"
#include "game/levels/LevelMatrixHolder.h"
#include "game/themes/SimpleThemeManager.h"

using namespace engine;

namespace quiver {

namespace {

// Never negative, unlike %: a bad level index must not pick a node before the first.
int PositiveMod(int value, int period) {
  // C++ keeps the sign of the left operand: -1 % 4 is -1, which becomes 3 here.
  const int m = value % period;
  return m < 0 ? m + period : m;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* go = object.get()) go->SetActive(shown);
}

}  // namespace

void InterlevelProgressBar::Awake() {
  Instance = Ref<InterlevelProgressBar>(this);
  // Read before any node is boosted; every later reset and boost starts from this value, so boosts
  // do not pile up.
  if (!nodes.empty() && nodes[0]) nodeScale0 = nodes[0]->transform()->localScale();
  if (subNodeImages.empty()) {
    for (const auto& node : nodes) {
      Transform* t = node ? node->transform() : nullptr;
      // A node without a child still adds an empty entry, which keeps marker k lined up with node
      // k.
      subNodeImages.emplace_back(t && t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr);
    }
  }
}

void InterlevelProgressBar::Start() {
  LevelManager* levels = LevelManager::I();
  if (!levels) {
    Log::Warning("InterlevelProgressBar: no LevelManager; showing level index 0");
    SetCurrentLevel(0);
    return;
  }
  SetCurrentLevel(levels->LevelIndex);
}

void InterlevelProgressBar::SetCurrentLevel(int level) {
  if (nodes.empty()) {
    Log::Error("InterlevelProgressBar: no level nodes; the bar is left as it is");
    return;
  }
  currentLevel = level;
  // With 5 nodes, level index 11 stands on node 1.
  currentModulus = PositiveMod(currentLevel, NodeCount());
  ToggleNodes();
  SetThemes();
  if (dynamicBossLevel) PlaceBossAndBonusIcons();
}

void InterlevelProgressBar::ToggleNodes() {
  for (int k = 0; k < NodeCount(); ++k) {
    Image* node = nodes[static_cast<size_t>(k)].get();
    if (!node) continue;
    if (static_cast<size_t>(k) < subNodeImages.size()) SetShown(subNodeImages[static_cast<size_t>(k)], false);
    Transform* t = node->transform();
    Tweens::Kill(t);  // an earlier current node stops pulsing
    // A killed pulse can leave the node at any size, and an earlier current node still carries its
    // boost.
    t->SetLocalScale(nodeScale0);
    if (k < currentModulus) node->SetColor(pastLevelColor);
    else if (k > currentModulus) node->SetColor(futureLevelColor);
  }
  Image* current = nodes[static_cast<size_t>(currentModulus)].get();
  if (!current) return;
  current->SetColor(onLevelColor);
  // The boost multiplies the creation scale and the punch multiplies the boosted one: for scale 1,
  // that is 1.07 and a punch of 0.107.
  const Vector3 boosted = nodeScale0 * currentLevelScaleBoost;
  current->transform()->SetLocalScale(boosted);
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) {
    Log::Warning("InterlevelProgressBar: no UtilityRoutines host; the current node does not pulse");
    return;
  }
  // The call runs a second later, when the node may be gone, so it holds a Ref and copies of the
  // values.
  Ref<Transform> node(current->transform());
  const Vector3 punch = boosted * currentLevelBumpRatio;
  const float period = currentLevelBumpPeriod;
  host->DelayedCall(kBumpStartDelay, CustomDelegate(this, [node, punch, period] {
                      if (node) Tweens::PunchScale(node.get(), punch, period, 1, 0.f).SetLoops(-1);
                    }));
}

void InterlevelProgressBar::SetThemes() {
  if (themeImages.empty()) {
    Log::Error("InterlevelProgressBar: no theme pictures; themes are not shown");
    return;
  }
  const int pictures = static_cast<int>(themeImages.size());
  // The theme changes once per full row: with 5 nodes, levels 0 to 4 are group 0 and level 11 is
  // group 2.
  const int group = currentLevel / NodeCount();
  // All pictures go off first, so only the current and the next one are left on.
  for (const auto& picture : themeImages)
    if (picture) picture->gameObject()->SetActive(false);
  // Groups wrap around the pictures: with 3 pictures, group 2 shows picture 2 and the next one is
  // picture 0.
  const int t = PositiveMod(group, pictures);
  if (Transform* current = themeImages[static_cast<size_t>(t)].get()) {
    current->gameObject()->SetActive(true);
    if (currentThemeReference) current->SetPosition(currentThemeReference->position());
    if (currentModulus == 0) {
      // The gradient of the picture is meant to go off here; UIGradient has no switch yet.
      SetShown(newThemeIcon, true);
    }
  }
  if (Transform* next = themeImages[static_cast<size_t>((t + 1) % pictures)].get()) {
    next->gameObject()->SetActive(true);
    if (nextThemeReference) next->SetPosition(nextThemeReference->position());
  }
  if (SimpleThemeManager* themes = SimpleThemeManager::I()) {
    // The same index selects picture and pack, so both lists must be in the same order.
    themes->UseThemepack(t);
    return;
  }
  Log::Warning("InterlevelProgressBar: no SimpleThemeManager; theme pack " + std::to_string(t) + " not applied");
}

// Scans from the current node to the end of the row and stops at the first boss, so a bonus level
// behind that boss gets no icon. With 5 nodes, a boss period of 4 and bonus levels from 10 on
// every 8, level 10 puts the bonus icon on node 0 and the boss icon on node 1, then stops.
void InterlevelProgressBar::PlaceBossAndBonusIcons() {
  bool bossPlaced = false;
  bool bonusPlaced = false;
  for (int i = 0; currentModulus + i < NodeCount(); ++i) {
    if (CheckIsBossLevel(currentLevel + i)) {
      PutBossIcon(currentModulus + i);
      // Only a boss on the current level switches the texts and tells the HUD; a later one just
      // gets its icon.
      if (i == 0) {
        if (UIManager* ui = UIManager::I()) ui->ShowBossLevel();
        OnBossLevel();
      }
      bossPlaced = true;
      break;
    }
    // Boss is tested first, so a level that is both counts as a boss level.
    if (CheckIsBonusLevel(currentLevel + i)) {
      PutBonusIcon(currentModulus + i);
      // No break here: the scan still has to find the boss, and a later bonus level would move the
      // single icon on.
      bonusPlaced = true;
    }
  }
  if (!bossPlaced) HideBossIcon();
  if (!bonusPlaced) HideBonusIcon();
}

void InterlevelProgressBar::PutBossIcon(int index) {
  if (nodes.empty() || !bossIcon) return;
  const size_t k = static_cast<size_t>(PositiveMod(index, NodeCount()));
  Image* node = nodes[k].get();
  if (!node) return;
  bossIcon->gameObject()->SetActive(true);
  bossIcon->SetParent(node->transform(), true);
  Vector3 local = bossIcon->localPosition();
  // Centres the icon on the node sideways; y and z stay as they are after the re-parenting.
  local.x = 0.f;
  bossIcon->SetLocalPosition(local);
  if (k < subNodeImages.size()) SetShown(subNodeImages[k], true);
  node->SetColor(bossLevelColor);
}

void InterlevelProgressBar::HideBossIcon() {
  if (bossIcon) bossIcon->gameObject()->SetActive(false);
}

void InterlevelProgressBar::PutBonusIcon(int index) {
  if (nodes.empty() || !bonusIcon) return;
  Image* node = nodes[static_cast<size_t>(PositiveMod(index, NodeCount()))].get();
  if (!node) return;
  bonusIcon->gameObject()->SetActive(true);
  bonusIcon->SetParent(node->transform(), true);
  Vector3 local = bonusIcon->localPosition();
  local.x = 0.f;
  bonusIcon->SetLocalPosition(local);
}

void InterlevelProgressBar::HideBonusIcon() {
  if (bonusIcon) bonusIcon->gameObject()->SetActive(false);
}

void InterlevelProgressBar::OnBossLevel() {
  SetShown(bossLevelText, true);
  SetShown(levelText, false);
}

bool InterlevelProgressBar::CheckIsBossLevel(int level2check) const {
  if (bossLevelPeriod <= 0) {
    Log::Warning("InterlevelProgressBar: bossLevelPeriod " + std::to_string(bossLevelPeriod) + " is not positive; no boss");
    return false;
  }
  // The last level of each period is the boss: with period 4, indices 3, 7 and 11.
  return PositiveMod(level2check, bossLevelPeriod) == bossLevelPeriod - 1;
}

bool InterlevelProgressBar::CheckIsBonusLevel(int level2check) const {
  int firstBonusLevel = 10;
  int bonusLevelPeriod = 8;
  // The level matrix overrides the defaults, which give bonus levels 10, 18, 26 and so on.
  if (LevelMatrixHolder* matrix = LevelMatrixHolder::Instance()) {
    firstBonusLevel = matrix->firstBonusLevel;
    bonusLevelPeriod = matrix->bonusLevelPeriod;
  }
  if (bonusLevelPeriod <= 0) {
    Log::Warning("InterlevelProgressBar: bonusLevelPeriod " + std::to_string(bonusLevelPeriod) +
                 " is not positive; no bonus");
    return false;
  }
  // The first test is needed: for level 2 the remainder of -8 by 8 is also 0.
  return level2check >= firstBonusLevel && (level2check - firstBonusLevel) % bonusLevelPeriod == 0;
}

void InterlevelProgressBar::Hide() {
  Transform* t = transform();
  // The tween ends later, so its callback holds a Ref and checks it before deactivating.
  Ref<GameObject> self(gameObject());
  Tweens::MoveY(t, t->position().y + kHideRise, kHideDuration).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

}  // namespace quiver
