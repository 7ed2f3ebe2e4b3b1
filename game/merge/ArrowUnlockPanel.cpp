/*
 * Fills and opens the panel for a newly made tier. The pictured arrow comes from
 * CalculateRewardArrowTier, the same calculation the reward itself uses. Tiers count from 1 but
 * the icon list from 0, hence the shifts by one.
 */
#include "game/merge/ArrowUnlockPanel.h"

#include <array>

#include "engine/scene/Transform.h"
#include "game/merge/ArrowUnlockRewardManager.h"

using namespace engine;

namespace quiver {

std::string ArrowUnlockPanel::TierName(int tierType) {
  static const std::array<const char*, 9> kNames{"木制", "钢铁", "黄金", "淬毒", "星星", "宝石", "彩虹", "闪电", "魔法"};
  if (tierType < 1 || tierType > 9) return "";
  return kNames[static_cast<size_t>(tierType - 1)];
}

void ArrowUnlockPanel::Start() {
  if (closeButton) closeButton->onClick.Add(this, [this] { OnClose(); });
}

void ArrowUnlockPanel::ArrowUnlocked(int tierType) {
  if (!initialized) {
    initialized = true;
    // Captured once, before the triple image's own scale can be overwritten below. Read afresh at
    // each opening, the width would shrink to 0.3, then 0.09 of the original.
    if (triplePanelArrowImage) localXScale0 = triplePanelArrowImage->transform()->localScale().x;
  }
  gameObject()->SetActive(true);
  for (size_t i = 0; i < arrowTierIcons.size(); ++i)
    if (arrowTierIcons[i]) arrowTierIcons[i]->gameObject()->SetActive(tierType == static_cast<int>(i) + 1);
  ArrowUnlockRewardManager* rewards = ArrowUnlockRewardManager::Instance.get();
  const int r = rewards ? rewards->CalculateRewardArrowTier() : 0;
  std::string picture = level0Icon;
  // Tier 4 takes icon 3; tier 0, or a tier without an icon, keeps level0Icon.
  if (r > 0 && static_cast<size_t>(r - 1) < arrowTierIcons.size() && arrowTierIcons[static_cast<size_t>(r - 1)])
    picture = arrowTierIcons[static_cast<size_t>(r - 1)]->sprite();
  // Tiers 3, 6 and 9 get the triple layout.
  const bool doubled = tierType % 3 != 0;
  if (rewardPanelDouble) rewardPanelDouble->SetActive(doubled);
  if (rewardPanelTriple) rewardPanelTriple->SetActive(!doubled);
  Image* image = doubled ? dublePanelArrowImage.get() : triplePanelArrowImage.get();
  if (image) {
    image->SetSprite(picture);
    // Height and depth come from the triple image in both layouts.
    const Vector3 triple = triplePanelArrowImage ? triplePanelArrowImage->transform()->localScale() : Vector3::one();
    image->transform()->SetLocalScale({localXScale0 * 0.3f, triple.y, triple.z});
  }
  if (tierText) tierText->SetText(TierName(tierType) + kSuffix);
}

void ArrowUnlockPanel::OnClose() {
  gameObject()->SetActive(false);
  onClosed.Invoke();
}

}  // namespace quiver
