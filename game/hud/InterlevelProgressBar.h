#pragma once
// The row of level nodes on the merge screen: past levels, the current one (pulsing), the coming
// ones, the icons of the next boss and bonus level, and the current and next theme pictures. It
// also picks the theme pack of the level: one pack per row of nodes.
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace quiver {

class InterlevelProgressBar : public engine::Behaviour {
 public:
  inline static engine::Ref<InterlevelProgressBar> Instance;  // set at creation

  std::vector<engine::Ref<engine::Image>> nodes;               // left to right
  std::vector<engine::Ref<engine::GameObject>> subNodeImages;  // inner markers; default the first child of each node
  int currentModulus = 0;  // the current level's node: level index mod node count
  int currentLevel = 0;    // the level index shown
  engine::Color32 pastLevelColor{0, 255, 0, 255};
  engine::Color32 onLevelColor{255, 235, 4, 255};
  engine::Color32 bossLevelColor{255, 235, 4, 255};
  engine::Color32 futureLevelColor{255, 255, 255, 255};
  float currentLevelBumpRatio = 0.1f;   // punch size of the current node, relative to its scale
  float currentLevelBumpPeriod = 1.2f;  // seconds of one punch
  engine::Ref<engine::Transform> bossIcon;
  engine::Ref<engine::Transform> bonusIcon;
  float currentLevelScaleBoost = 1.07f;
  engine::Vector3 nodeScale0 = engine::Vector3::one();  // the first node's scale at creation
  engine::Ref<engine::Transform> currentThemeReference;
  engine::Ref<engine::Transform> nextThemeReference;
  std::vector<engine::Ref<engine::Transform>> themeImages;  // one picture per theme pack
  bool dynamicBossLevel = true;  // place the boss and bonus icons
  int bossLevelPeriod = 4;
  engine::Ref<engine::GameObject> newThemeIcon;  // shown on the first level of a new theme
  engine::Ref<engine::GameObject> levelText;
  engine::Ref<engine::GameObject> bossLevelText;

  static constexpr float kBumpStartDelay = 1.f;   // seconds before the current node starts to pulse
  static constexpr float kHideRise = 500.f;       // world units
  static constexpr float kHideDuration = 0.3f;    // seconds

  void SetCurrentLevel(int level);
  void PutBossIcon(int index);
  void HideBossIcon();
  void PutBonusIcon(int index);
  void HideBonusIcon();
  void OnBossLevel();
  bool CheckIsBossLevel(int level2check) const;
  bool CheckIsBonusLevel(int level2check) const;
  void ToggleNodes();
  void SetThemes();
  // Moves up out of view, then deactivates (when Play is pressed).
  void Hide();

 protected:
  void Awake() override;
  // Start, not Awake: the level, the HUD and the theme manager must exist.
  void Start() override;

 private:
  int NodeCount() const { return static_cast<int>(nodes.size()); }
  void PlaceBossAndBonusIcons();
};

}  // namespace quiver
