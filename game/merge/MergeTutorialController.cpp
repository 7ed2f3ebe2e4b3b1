/*
 * Walks the player through a first merge as a chain of one-shot event handlers that share step_.
 * StartTutorial sets step 1 and waits for spawnButton, OnSpawnClicked sets 2 and waits for the
 * board's merge callback, OnMergeHappened sets 3 and waits for arrowUnlockPanel to close, and the
 * goButton click ends at 5. Each handler drops its own subscription before the next one is added,
 * and the three middle ones return if step_ is not the one they expect. The hand is moved by
 * tweens throughout, so a handler kills the previous tween before it starts another.
 */
#include "game/merge/MergeTutorialController.h"

#include "core/base/UtilityRoutines.h"
#include "engine/anim/Animator.h"
#include "engine/input/DeveloperKeys.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/economy/CurrencyManager.h"
#include "game/levels/LevelManager.h"
#include "game/merge/ArrowUnlockPanel.h"
#include "game/merge/BulletSpawnLevelController.h"
#include "game/merge/GridMerge.h"

using namespace engine;

namespace quiver {

void MergeTutorialController::Start() {
  // The key is written at the first merge, so a player who quits after merging but before the last
  // click does not see the tutorial again.
  if (PlayerPrefs::GetInt(kCompletedKey, 0) == 1) return;
  LevelManager* levels = LevelManager::I();
  if (levels && levels->LevelIndex == tutorialLevel) StartTutorial();
}

// Projects a world position through the main camera, then shifts it sideways by offset in screen
// units. Without a camera the raw position is used, and an unset reference gives just the offset
// from zero.
Vector3 MergeTutorialController::ScreenPoint(const Ref<Transform>& world, float offset) const {
  Vector3 p = world ? world->position() : Vector3::zero();
  if (Camera* cam = Camera::main(); cam && world) p = cam->WorldToScreenPoint(p);
  return p + Vector3{offset, 0.f, 0.f};
}

void MergeTutorialController::ShowHand(bool on) {
  if (handMother) handMother->gameObject()->SetActive(on);
}

void MergeTutorialController::StartTutorial() {
  // Hand offsets are tuned for a screen 1080 high: at a height of 2160 the scale is 2, so an
  // offset of 75 becomes 150. The cast comes before the division to keep the fraction.
  sizeScaler = static_cast<float>(Screen::height()) / 1080.f;
  ShowHand(false);
  step_ = 1;
  // The delayed calls run after this method has returned, so each checks this reference before
  // touching the component.
  Ref<MergeTutorialController> self(this);
  UtilityRoutines* host = UtilityRoutines::I();
  if (!host) return;
  host->DelayedCall(0.05f, [self] {
    if (!self) return;
    GridMerge* board = GridMerge::I();
    // A first install has an empty board, and the tutorial's merge needs an arrow to merge the
    // bought one with: the first arrow is given, of the spawn tier. It is placed before the
    // top-up, since a placed arrow takes its price when the total covers it.
    if (board && board->ArrowCount() == 0) {
      const BulletSpawnLevelController* spawns = BulletSpawnLevelController::Instance.get();
      // Without a spawn controller the given arrow is of tier 0.
      board->SpawnArrowInLevel(spawns ? spawns->GetCurrentSpawnProfile().spawnLevel : 0);
    }
    // When the total cannot cover kTopUp, the whole 100 is added and not just the shortfall: 40
    // coins become 140.
    if (CurrencyManager* coins = CurrencyManager::I(); coins && !coins->CanLoseCurrency(false, kTopUp)) {
      // Exactly the first arrow's price: a gain would add the level's bonus money too.
      CurrencyContainer& total = coins->totalCoinContainer;
      total.currentPreciseCoin += kTopUp;
      total.SetValues(CurrencyManager::kTotalCoinName);
      total.UpdateCurrencyObjectsToPrecise();
      if (board) board->UpdateBuyReady();
    }
    if (board) {
      board->PutOnlyArrowToFirstElement();
      // Held through the buy and merge steps; OnMergeHappened releases it.
      board->tutorialLock = true;
    }
    if (self->mergeTutorialCanvas) self->mergeTutorialCanvas->SetActive(true);
    if (self->spawnMaskedPanel) {
      self->spawnMaskedPanel->gameObject()->SetActive(true);
      if (self->spawnButton) self->spawnMaskedPanel->SetPosition(self->spawnButton->transform()->position());
    }
    // A connection of 0 means not subscribed. The test keeps a restarted tutorial from adding a
    // second click handler.
    if (self->spawnButton && self->spawnClick_ == 0)
      self->spawnClick_ = self->spawnButton->onClick.Add(self.get(), [s = self.get()] { s->OnSpawnClicked(); });
  });
  // With the default delay the hand comes about a second after the start. If the player has
  // already bought by then, step_ is 2 and OnSpawnClicked controls the hand, so this call must not
  // move it back.
  host->DelayedCall(handAppearDelay, [self] {
    if (!self || self->step_ != 1 || !self->handMother) return;
    self->ShowHand(true);
    if (self->spawnButton)
      Tweens::Move(self->handMother.get(),
                   self->spawnButton->transform()->position() + Vector3{self->spawnButtonHandOffet * self->sizeScaler, 0.f, 0.f},
                   1.f);
  });
}

void MergeTutorialController::OnSpawnClicked() {
  // Only the first buy leads on: later buys leave the tutorial alone.
  if (spawnButton && spawnClick_ != 0) spawnButton->onClick.Remove(spawnClick_);
  // Back to 0, so that StartTutorial can subscribe again.
  spawnClick_ = 0;
  if (step_ != 1) return;
  step_ = 2;
  if (spawnMaskedPanel) spawnMaskedPanel->gameObject()->SetActive(false);
  if (mergeMaskedPanel) {
    mergeMaskedPanel->gameObject()->SetActive(true);
    const Vector3 a = ScreenPoint(element1position, 0.f);
    const Vector3 b = ScreenPoint(element2position, 0.f);
    // The mask is centred between the two elements: points at x 300 and 500 put it at 400. Their
    // offsets are 0 here because only the hand is shifted.
    mergeMaskedPanel->SetPosition((a + b) * 0.5f);
  }
  if (handMother) {
    ShowHand(true);
    // The move towards spawnButton may still be running, and two tweens on one transform would
    // fight over its position.
    Tweens::Kill(handMother.get());
    const Vector3 one = ScreenPoint(element1position, mergeHandOffset1 * sizeScaler);
    const Vector3 two = ScreenPoint(element2position, mergeHandOffset2 * sizeScaler);
    Transform* hand = handMother.get();
    // The press effect scales the first child if there is one, while the moves drive the parent.
    Transform* press = hand->childCount() > 0 ? hand->GetChild(0) : hand;
    // The hand first travels to element one, and only then does the loop begin. A merge made
    // within that half second has already set step 3, so the step is tested again; otherwise an
    // endless loop would start after the cleanup.
    Tweens::Move(hand, one, 0.5f).OnComplete([self = Ref<MergeTutorialController>(this), hand, press, one, two] {
      if (!self || self->step_ != 2) return;
      self->mergeSeq = Tweens::Sequence();
      // One round lasts 0.2 + 0.5 + 1 + 0.5 + 0.5 + 0.1 = 2.8 seconds: press, drag to element two,
      // press, pause, quick return. It repeats until killed, and having the hand as its target
      // lets a kill on the hand reach it too.
      self->mergeSeq.AppendInterval(0.2f)
          .Append(Tweens::PunchScale(press, Vector3::one() * -0.17f, 0.5f, 10, 1.f))
          .Append(Tweens::Move(hand, two, 1.f))
          .Append(Tweens::PunchScale(press, Vector3::one() * -0.17f, 0.5f, 10, 1.f))
          .AppendInterval(0.5f)
          .Append(Tweens::Move(hand, one, 0.1f))
          .SetLoops(-1)
          .SetTarget(hand);
    });
  }
  if (handAnimator) handAnimator->SetEnabled(false);
  if (GridMerge* board = GridMerge::I()) {
    Ref<MergeTutorialController> self(this);
    board->onMergeHappenedCallback = [self] {
      if (self) self->OnMergeHappened();
    };
  }
}

void MergeTutorialController::OnMergeHappened() {
  if (GridMerge* board = GridMerge::I()) {
    // Once: later merges are no longer the tutorial's business.
    board->onMergeHappenedCallback = nullptr;
    // The board is released before the step test, so it is unlocked even when the merge arrives in
    // another step.
    board->tutorialLock = false;
  }
  if (step_ != 2) return;
  step_ = 3;
  // Both the loop and any single move are stopped before the hand is hidden, since the merge can
  // come before the loop exists.
  mergeSeq.Kill();
  if (handMother) Tweens::Kill(handMother.get());
  if (mergeMaskedPanel) mergeMaskedPanel->gameObject()->SetActive(false);
  ShowHand(false);
  PlayerPrefs::SetInt(kCompletedKey, 1);
  if (arrowUnlockPanel && panelClosed_ == 0)
    panelClosed_ = arrowUnlockPanel->onClosed.Add(this, [this] { OnCloseArrowUnlockPanel(); });
  if (handAnimator) {
    handAnimator->SetEnabled(true);
    handAnimator->SetBool("drag", false);
  }
}

// Runs once per tutorial: it unsubscribes, brings the hand back at goButton and waits for the
// click that ends the sequence.
void MergeTutorialController::OnCloseArrowUnlockPanel() {
  if (arrowUnlockPanel && panelClosed_ != 0) arrowUnlockPanel->onClosed.Remove(panelClosed_);
  panelClosed_ = 0;
  if (step_ != 3) return;
  step_ = 4;
  ShowHand(true);
  if (handMother) {
    Tweens::Kill(handMother.get());
    if (goButton)
      Tweens::Move(handMother.get(), goButton->transform()->position() + Vector3{spawnButtonHandOffet, 0.f, 0.f}, 0.5f);
  }
  if (goButton && goClick_ == 0) goClick_ = goButton->onClick.Add(this, [this] { TutorialEnd(); });
}

void MergeTutorialController::TutorialEnd() {
  if (goButton && goClick_ != 0) goButton->onClick.Remove(goClick_);
  goClick_ = 0;
  step_ = 5;
  if (mergeTutorialCanvas) mergeTutorialCanvas->SetActive(false);
  ShowHand(false);
}

void MergeTutorialController::Update() {
  // Calls StartTutorial directly, past the completion and level tests in Start, so the tutorial
  // can be replayed on any level.
  if (engine::DeveloperKeys::enabled() && engine::DeveloperKeys::GetKeyDown(engine::KeyCode::S)) StartTutorial();
}

}  // namespace quiver
