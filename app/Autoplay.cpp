#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/input/InputScript.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIInput.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/EnemyRoster.h"
#include "game/merge/BulletMerge.h"
#include "game/merge/GridElement.h"
#include "game/merge/GridMerge.h"
#include "sdk/core/Brisvane.h"
#include "sdk/privacypolicy/PrivacyPolicyController.h"

using namespace engine;

namespace quiver {
namespace {

using State = GameState;

bool Clickable(const char* name) {
  for (Button* button : Object::FindObjectsOfType<Button>())
    if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy() && button->IsInteractable())
      return true;
  return false;
}

bool OnScreen(const Vector3& screen) {
  return screen.z > 0.f && screen.x >= 0.f && screen.y >= 0.f && screen.x <= static_cast<float>(Screen::width()) &&
         screen.y <= static_cast<float>(Screen::height());
}

constexpr const char* kWinButtons[] = {"WinContinueButton", "NoAdWinContinueButton"};
constexpr const char* kFailButtons[] = {"FailContinueButton"};

}  // namespace

void Autoplay::Update() {
  AcceptPrivacyWindow();
  GameStates* states = GameStates::I();
  if (!states) return;
  WatchLevel(*states);
  if (!dragPath_.empty()) {
    // A drag in progress: one step a frame, then the release.
    FingerTo(dragPath_.front());
    dragPath_.erase(dragPath_.begin());
    if (dragPath_.empty()) FingerUp();
    return;
  }
  const double now = Time::timeAsDouble();
  switch (states->CurrentState) {
    case State::Merge:
      if (now >= nextAction_) PlayMerge();
      break;
    case State::Runner:
      PlayRun();
      break;
    case State::FPS:
      PlayShooting();
      break;
    case State::Win:
      if (now - stateSince_ > 1.5) LeavePanel(kWinButtons, 2);
      break;
    case State::Lose:
      if (now - stateSince_ > 1.5) LeavePanel(kFailButtons, 1);
      break;
    default:
      break;
  }
}

void Autoplay::AcceptPrivacyWindow() {
  // The privacy window belongs to the SDK's start-up: it is looked for only until the SDK is up,
  // so no frame after the start-up searches the scene for it.
  if (watchingForPrivacy_ && brisvane::Brisvane::IsInitialized()) watchingForPrivacy_ = false;
  if (watchingForPrivacy_ && Object::FindObjectOfType<brisvane::PrivacyPolicyController>() &&
      UIInput::ClickByName(brisvane::PrivacyPolicyController::AcceptButtonName)) {
    if (report) report("autoplay: accepted the privacy window");
  }
}

void Autoplay::WatchLevel(GameStates& states) {
  const double now = Time::timeAsDouble();
  if (watched_.get() != &states) {
    // A new game scene: a new level (or the same one again after a loss).
    watched_ = Ref<GameStates>(&states);
    lastState_ = State::NONE;
    mergeActions_ = 0;
    dragPath_.clear();
    nextAction_ = now + 0.5;
    if (fingerDown_) FingerUp();
  }
  if (states.CurrentState != lastState_) {
    lastState_ = states.CurrentState;
    stateSince_ = now;
    if (states.CurrentState != State::Runner && states.CurrentState != State::FPS && fingerDown_) FingerUp();
  }
}

void Autoplay::PlayMerge() {
  nextAction_ = Time::timeAsDouble() + random_.NextFloat(0.25f, 0.6f);
  ++mergeActions_;
  // A panel over the board (a new tier, a new buff) is closed first.
  if (Clickable("Close")) {
    UIInput::ClickByName("Close");
    return;
  }
  // Merging next: equal arrows side by side are worth more than a new one.
  if (TryMergeDrag()) return;
  GridMerge* board = GridMerge::I();
  CurrencyManager* currency = CurrencyManager::I();
  const bool affordable = board && currency && board->buyButtonClickable;
  if (mergeActions_ < 40 && affordable && Clickable("BuyButton") && (mergeActions_ < 6 || Chance() < 0.85f)) {
    UIInput::ClickByName("BuyButton");
    return;
  }
  // Short of coins: now and then an advertisement pays for an arrow.
  if (mergeActions_ < 40 && !affordable && Clickable("RewardedBuyButton") && Chance() < 0.5f) {
    UIInput::ClickByName("RewardedBuyButton");
    return;
  }
  if (board && board->ArrowCount() > 0 && Clickable("PlayButton")) UIInput::ClickByName("PlayButton");
}

bool Autoplay::TryMergeDrag() {
  GridMerge* board = GridMerge::I();
  Camera* camera = Camera::main();
  if (!board || !camera) return false;
  std::vector<GridElement*> cells;
  for (GridElement* cell : board->ActiveElementsInOrder())
    if (cell->currentBullet && cell->currentBullet->isBullet() &&
        cell->currentBullet->CurrentState == BulletMerge::State::Idle)
      cells.push_back(cell);
  for (size_t a = 0; a < cells.size(); ++a)
    for (size_t b = a + 1; b < cells.size(); ++b) {
      if (cells[a]->currentBullet->Level != cells[b]->currentBullet->Level) continue;
      const Vector3 from = camera->WorldToScreenPoint(cells[a]->transform()->position());
      const Vector3 to = camera->WorldToScreenPoint(cells[b]->transform()->position());
      if (!OnScreen(from) || !OnScreen(to)) continue;
      FingerDown({from.x, from.y});
      // Held a moment first, as a person picks an arrow up, then carried over in a few frames.
      dragPath_.assign(20, Vector2{from.x, from.y});
      for (int step = 1; step <= 10; ++step) {
        const float t = static_cast<float>(step) / 10.f;
        dragPath_.push_back({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
      }
      return true;
    }
  return false;
}

void Autoplay::PlayRun() {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (!fingerDown_) {
    steerTarget_ = 0.5f;
    FingerDown({w * 0.5f, h * 0.3f});
    return;
  }
  // Now and then a new place to steer to; the finger eases there so the swerve reads as a drag.
  if (Chance() < 0.02f) steerTarget_ = random_.NextFloat(0.2f, 0.8f);
  const float x = finger_.x + (steerTarget_ * w - finger_.x) * 0.15f;
  FingerTo({x, h * 0.3f});
}

void Autoplay::PlayShooting() {
  Camera* camera = Camera::main();
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  if (!fingerDown_) {
    FingerDown({w * 0.5f, h * 0.5f});
    return;
  }
  // Aim at the nearest enemy still standing; the choice is looked over twice a second, not each frame.
  const double now = Time::timeAsDouble();
  if (now >= nextAimSearch_ || (aimTarget_ && aimTarget_->IsDead())) {
    nextAimSearch_ = now + 0.5;
    aimTarget_ = nullptr;
    float best = 1e30f;
    if (camera)
      for (EnemyBase* enemy : EnemyRoster::Enemies()) {
        if (enemy->IsDead() || !enemy->gameObject()->activeInHierarchy()) continue;
        const Vector3 screen = camera->WorldToScreenPoint(enemy->transform()->position());
        if (OnScreen(screen) && screen.z < best) {
          best = screen.z;
          aimTarget_ = Ref<EnemyBase>(enemy);
        }
      }
  }
  Vector2 aim{w * 0.5f, h * 0.5f};
  if (aimTarget_ && camera) {
    const Vector3 screen = camera->WorldToScreenPoint(aimTarget_->transform()->position());
    aim = {screen.x, screen.y};
  }
  FingerTo({finger_.x + (aim.x - finger_.x) * 0.2f, finger_.y + (aim.y - finger_.y) * 0.2f});
}

void Autoplay::LeavePanel(const char* const* buttons, int count) {
  for (int i = 0; i < count; ++i)
    if (Clickable(buttons[i]) && UIInput::ClickByName(buttons[i])) return;
}

void Autoplay::FingerDown(Vector2 position) {
  InputScript::PressFinger(position);
  finger_ = position;
  fingerDown_ = true;
}

void Autoplay::FingerTo(Vector2 position) {
  if (!fingerDown_) return FingerDown(position);
  InputScript::MoveFinger(position);
  finger_ = position;
}

void Autoplay::FingerUp() {
  if (!fingerDown_) return;
  InputScript::ReleaseFinger();
  fingerDown_ = false;
}

}  // namespace quiver
