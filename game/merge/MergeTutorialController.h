#pragma once
// The first-merge tutorial: on the tutorial level of a first play, a pointing hand walks the player
// through buying an arrow, merging it, closing the new-tier panel and pressing Play. Its completion
// is stored at the first merge.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/SequenceRef.h"
#include "engine/ui/Button.h"

namespace engine {
class Animator;
}

namespace quiver {

class ArrowUnlockPanel;

class MergeTutorialController : public engine::Behaviour {
 public:
  static constexpr const char* kCompletedKey = "merge_tutorial_completed";
  static constexpr int kTopUp = 100;  // the first arrow's default price

  int tutorialLevel = 1;
  engine::Ref<engine::GameObject> mergeTutorialCanvas;
  engine::Ref<engine::Transform> spawnMaskedPanel;
  engine::Ref<engine::Transform> mergeMaskedPanel;
  engine::Ref<engine::Transform> goMaskedPanel;
  engine::Ref<engine::Button> spawnButton;
  engine::Ref<engine::Button> goButton;
  engine::Ref<ArrowUnlockPanel> arrowUnlockPanel;  // its closing, by either of its buttons
  engine::Ref<engine::Transform> element1position;
  engine::Ref<engine::Transform> element2position;
  engine::Ref<engine::Transform> handMother;
  engine::Ref<engine::Animator> handAnimator;
  float handAppearDelay = 1.f;
  float spawnButtonHandOffet = 100.f;
  float mergeHandOffset = 75.f;
  float mergeHandOffset1 = 75.f;
  float mergeHandOffset2 = 75.f;
  float sizeScaler = 1.f;
  engine::SequenceRef mergeSeq;

  void StartTutorial();
  void OnSpawnClicked();
  void OnMergeHappened();
  void OnCloseArrowUnlockPanel();
  void TutorialEnd();
  // The step the tutorial waits for (0 idle, 1 buy, 2 merge, 3 panel, 4 Play, 5 ended).
  int Step() const { return step_; }

 protected:
  void Start() override;
  // Developer builds: S starts the tutorial.
  void Update() override;

 private:
  engine::Vector3 ScreenPoint(const engine::Ref<engine::Transform>& world, float offset) const;
  void ShowHand(bool on);
  engine::EventConnection spawnClick_ = 0;
  engine::EventConnection goClick_ = 0;
  engine::EventConnection panelClosed_ = 0;
  int step_ = 0;
};

}  // namespace quiver
