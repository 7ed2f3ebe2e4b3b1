/*
 * Runs the win panel's multiplier game and pays out its result. Awake sets the base and the first
 * slot; Update swings the needle, and SelectSlot updates currentMultiplier from the slot under it.
 * A click starts WatchRoutine, which freezes the needle and then either shows an advertisement,
 * answered through OnAdComplete, or turns to the skip-it converter, answered through
 * CallSkipItSuccessAction or SkipItSpendFailed. Both successes lead to RewardSequence. Meanwhile
 * busy_ blocks further watch clicks, and EndFlow releases it together with the advertisement
 * listener.
 */
#include "game/rewards/MoneyMultiplierRewardManager.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "core/pools/ObjectPooler.h"
#include "core/sound/SoundModule.h"
#include "core/ui/CanvasMessageText.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Templates.h"
#include "engine/time/Time.h"
#include "game/ads/AdManagerBase.h"
#include "game/ads/SpecificSkipItConverter.h"
#include "game/common/GameStates.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MultipliedReward.h"
#include "game/hud/UIManager.h"
#include "game/runner/CrazyMoney.h"

using namespace engine;

namespace quiver {
namespace {

constexpr float kMessagePeriod = 2.f;

void ShowMessage(const char* text) {
  if (CanvasMessageText* messages = CanvasMessageText::instance.get()) messages->CreateText(text, kMessagePeriod);
}

void PlayClick() {
  if (SoundModule* sound = SoundModule::Instance.get()) sound->PlayClip(SoundModule::SoundPlayableType::Click2, 1.f);
}

}  // namespace

void MoneyMultiplierRewardManager::Awake() {
  if (Transform* n = nail.get()) nailCenterPosition = n->localPosition();
  if (Transform* left = nailLeftestRef.get()) nailLeftestPos = left->localPosition();
  if (Transform* right = nailRightestRef.get()) nailRightestPos = right->localPosition();
  Ref<MoneyMultiplierRewardManager> self(this);
  if (Button* watch = watchButton.get()) watch->onClick.Add(this, [self] {
      if (self) self->ClickWatchButton();
    });
  if (Button* skip = continueButton.get()) skip->onClick.Add(this, [self] {
      if (self) self->ClickContinueButton();
    });
  // The first slot's scale serves for the whole row: slots are later set from partScale0 and
  // partScale1, so a slot of another size would lose it once selected.
  if (!multipliers.empty() && multipliers.front()) partScale0 = multipliers.front()->transform()->localScale();
  partScale1 = partScale0 * hoverGrowRatio;
  // SetBase comes before SelectSlot, because the button label written there is computed from
  // baseReward.
  SetBase();
  // The needle starts in the middle: its slot is the one on offer from the first frame on.
  for (const auto& part : multipliers)
    if (part) part->Inactivate();
  if (!multipliers.empty()) {
    const int n = static_cast<int>(multipliers.size());
    // -1 matches no slot, so SelectSlot cannot return early. With five slots n / 2 is 2, the
    // header's default for currentIndex, and without this line the middle slot would never light
    // up here.
    currentIndex = -1;
    SelectSlot(std::clamp(n / 2, 0, n - 1));
  }
  // Reads the base again about 1 s and 2 s after creation, so coins added to the level since Awake
  // still count. The lambda takes its Ref as a parameter, which the coroutine frame keeps; a
  // capture would die with the temporary lambda.
  StartRoutine([](Ref<MoneyMultiplierRewardManager> me) -> Routine {
    for (int i = 0; i < 2; ++i) {
      co_await WaitForSeconds{1.f};
      if (!me) co_return;
      me->CheckDefaultMoneyAgain();
    }
  }(self), "CheckDefaultMoney");
}

void MoneyMultiplierRewardManager::OnEnable() { isMovingNail = true; }

void MoneyMultiplierRewardManager::Update() {
  if (isMovingNail) MoveNailMethod();
}

void MoneyMultiplierRewardManager::SetBase() {
  CurrencyManager* currency = CurrencyManager::I();
  const int inLevel = currency ? currency->inGameCoinContainer.currentPreciseCoin : 0;
  // 30 coins give a base of 50, while 120 stay 120. The result is written back to the container,
  // so calling this again changes nothing unless the level's coins have changed.
  baseReward = std::max(kMinimumBase, inLevel);
  if (currency) {
    CurrencyContainer& container = currency->inGameCoinContainer;
    container.currentPreciseCoin = baseReward;
    container.SetValues(container.currencyName);
    container.UpdateCurrencyObjectsToPrecise();
  } else {
    Log::Warning("MoneyMultiplierRewardManager: no CurrencyManager; the base is " + std::to_string(baseReward));
  }
  if (Text* text = defaultMoneyText.get()) text->SetText(std::to_string(baseReward));
}

void MoneyMultiplierRewardManager::CheckDefaultMoneyAgain() {
  // Once the needle has stopped, the base and the label stay as they were at the click.
  if (!isMovingNail) return;
  SetBase();
  if (Text* label = watchButtonText.get()) label->SetText("+" + std::to_string(MultipliedReward(currentMultiplier, baseReward)));
}

// The index must lie within multipliers; both callers clamp it. The early return spares the label
// a rewrite in each frame that the needle spends over one slot. An empty slot leaves the former
// multiplier and label in place.
void MoneyMultiplierRewardManager::SelectSlot(int index) {
  if (index == currentIndex) return;
  if (currentIndex >= 0 && currentIndex < static_cast<int>(multipliers.size()))
    if (MoneyMultiplierRewardPart* old = multipliers[static_cast<size_t>(currentIndex)].get()) {
      old->Inactivate();
      old->transform()->SetLocalScale(partScale0);
    }
  currentIndex = index;
  MoneyMultiplierRewardPart* part = multipliers[static_cast<size_t>(index)].get();
  if (!part) return;
  part->Activate();
  currentMultiplier = part->rewardAmount;
  if (Text* label = watchButtonText.get()) label->SetText("+" + std::to_string(MultipliedReward(currentMultiplier, baseReward)));
}

void MoneyMultiplierRewardManager::MoveNailMethod() {
  positionCounter += Time::deltaTime();
  // A period of zero would divide by zero and a negative one would run the swing backwards, so 1 s
  // replaces both.
  const float period = completeMovementPeriod > 0.f ? completeMovementPeriod : 1.f;
  const float theta = 2.f * Mathf::PI * positionCounter / period;
  const float s = std::sin(theta), c = std::cos(theta);
  // Turns the sine into a share of the way from left to right: 0.5 at the start, 1 after a quarter
  // period, 0 after three quarters.
  const float t = std::clamp((s + 1.f) / 2.f, 0.f, 1.f);
  if (Transform* n = nail.get()) {
    const Vector3& left = nailLeftestPos;
    const Vector3& right = nailRightestPos;
    // The squared cosine is 1 in the middle and 0 at both ends, so the needle follows an arc from
    // the center's height to the left reference's height on either side.
    n->SetLocalPosition(Vector3(left.x + t * (right.x - left.x), left.y + c * c * (nailCenterPosition.y - left.y),
                                nailCenterPosition.z));
    // With the default of 23 the tilt runs from 23 degrees at the left end through 0 to -23 at the
    // right.
    n->SetLocalEulerAngles(Vector3(0.f, 0.f, nailMaxRotation * (1.f - 2.f * t)));
  }
  if (multipliers.empty()) return;
  const int count = static_cast<int>(multipliers.size());
  const float u = t * static_cast<float>(count);
  // At the right end t = 1 makes u equal to count, one past the last slot; the clamp brings it
  // back.
  const int index = std::clamp(static_cast<int>(u), 0, count - 1);
  const float d = static_cast<float>(index) + 0.5f - u;
  // The weight is 1 at a slot's center and 0 at its edges, so sizes do not jump when the slot
  // changes. With five slots, u = 2.9 gives index 2, d = -0.4 and a weight of 1 - 0.64 = 0.36.
  const float w = std::max(0.f, 1.f - std::min(1.f, 4.f * d * d));
  SelectSlot(index);  // first: the slot under the needle grows in this frame already
  if (MoneyMultiplierRewardPart* part = multipliers[static_cast<size_t>(currentIndex)].get())
    part->transform()->SetLocalScale(partScale0 + (partScale1 - partScale0) * w);
}

void MoneyMultiplierRewardManager::ClickWatchButton() {
  if (rewardedUseLock || busy_) return;
  busy_ = true;
  clickedRewardedRoutine = StartRoutine(WatchRoutine(), "MoneyMultiplierWatch");
  if (!clickedRewardedRoutine) busy_ = false;  // inactive: nothing started
}

void MoneyMultiplierRewardManager::ClickContinueButton() { LeaveLevel(); }

void MoneyMultiplierRewardManager::LeaveLevel() {
  if (GameStates* states = GameStates::I()) states->WinToMerge();
}

// Drops the listener only while it is still this object, so one set by another flow survives.
// Restarting the needle is left to the callers, as a paid-out flow keeps it still.
void MoneyMultiplierRewardManager::EndFlow() {
  busy_ = false;
  clickedRewardedRoutine = RoutineHandle();
  if (AdManagerBase* ads = AdManagerBase::Instance.get())
    if (ads->onAddCompleteListener == this) ads->SetAdCompletedListener(nullptr);
}

Routine MoneyMultiplierRewardManager::WatchRoutine() {
  isMovingNail = false;
  co_await WaitForSeconds{waitAfterClick};
  AdManagerBase* ads = AdManagerBase::Instance.get();
  if (!ads) {
#if QUIVER_DEVELOPER
    // The game scene was started on its own: the reward is free for testing.
    rewardGained = true;
#else
    Log::Error("MoneyMultiplierRewardManager: no advertisement facade; the reward is refused");
    ShowMessage("Ad not loaded!");
    EndFlow();
    isMovingNail = true;
    co_return;
#endif
  } else {
    PlayClick();
    if (skipItMode) {
      // This routine ends here; while a token is being spent busy_ stays set, and the converter's
      // callbacks carry the flow on.
      ClickedOnSkipItMode();
      co_return;
    }
    // -1 means no answer yet, 0 offline, 1 online. The shared pointer keeps the value alive for a
    // callback that comes after the deadline, when this routine may be over.
    auto answer = std::make_shared<int>(-1);
    ads->CheckInternetConnectionAsync([answer](bool online) { *answer = online ? 1 : 0; });
    const double connectionDeadline = Time::realtimeSinceStartup() + connectionWaitTimeout;
    co_await WaitUntil{[answer, connectionDeadline] {
      return *answer >= 0 || Time::realtimeSinceStartup() >= connectionDeadline;
    }};
    const bool online = *answer == 1;
    // The facade may have changed during the wait, so it is fetched again. Without an answer by
    // the deadline the value is still -1, which counts as offline.
    ads = AdManagerBase::Instance.get();
    if (!ads || !online || !ads->CheckRewardedAdLoaded(kPlacement)) {
      ShowMessage(online && ads ? "Ad not loaded!" : "Network Not Found!");
      EndFlow();
      isMovingNail = true;
      co_return;
    }
    // The flags are cleared and the listener is set before the advertisement is shown; clearing
    // them afterwards could wipe out a result delivered during the call.
    canOpenEndMenu = false;
    rewardGained = false;
    ads->SetAdCompletedListener(this);
    ads->ShowRewardedAd(kPlacement);
    Ref<MoneyMultiplierRewardManager> self(this);
    const double resultDeadline = Time::realtimeSinceStartup() + adResultWaitTimeout;
    co_await WaitUntil{[self, resultDeadline] {
      MoneyMultiplierRewardManager* me = self.get();
      if (!me || me->canOpenEndMenu) return true;
      AdManagerBase* facade = AdManagerBase::Instance.get();
      if (!facade || facade->onAddCompleteListener != me) return true;  // another flow took the place
      return Time::realtimeSinceStartup() >= resultDeadline;
    }};
    // A failed advertisement, a lost listener place and a passed deadline all end here: the level
    // is left without the multiplied reward.
    if (!rewardGained) {
      EndFlow();
      isMovingNail = true;
      LeaveLevel();
      co_return;
    }
  }
  // The payout leaves the level by itself; with the button gone, the player cannot leave in the
  // middle of it.
  if (Button* skip = continueButton.get()) skip->gameObject()->SetActive(false);
  co_await WaitForSeconds{waitAfterAd};
  co_await RewardSequence(true);
}

void MoneyMultiplierRewardManager::OnAdComplete(AdCompleteStatus status) {
  canOpenEndMenu = true;
  // Any status other than SUCCESS means no reward, while canOpenEndMenu ends the wait in
  // WatchRoutine either way.
  rewardGained = status == AdCompleteStatus::SUCCESS;
}

void MoneyMultiplierRewardManager::ToggleSkipItMode(bool newMode, SpecificSkipItConverter* converter) {
  skipItMode = newMode;
  skipItConverter = Ref<SpecificSkipItConverter>(converter);
}

void MoneyMultiplierRewardManager::ClickedOnSkipItMode() {
  SpecificSkipItConverter* converter = skipItConverter.get();
  if (converter && converter->CheckEnoughSkipIt()) {
    // The lock is set before the call, because the converter's callbacks clear it and setting it
    // afterwards could undo an immediate answer.
    rewardedUseLock = true;
    converter->UseSkipIt();
  } else {
    EndFlow();  // the next click runs the flow again
  }
}

// WatchRoutine has already ended on the token path, so the payout gets a routine of its own. If
// none starts, both locks are released, or the watch button would stay dead.
void MoneyMultiplierRewardManager::CallSkipItSuccessAction() {
  clickedRewardedRoutine = StartRoutine(RewardSequence(false), "MoneyMultiplierToken");
  if (!clickedRewardedRoutine) {
    rewardedUseLock = false;
    EndFlow();
  }
}

void MoneyMultiplierRewardManager::SkipItSpendFailed() {
  rewardedUseLock = false;
  EndFlow();
}

// Only the advertisement path sets the limiter and writes the final coin amount; the token path
// just throws the coins.
Routine MoneyMultiplierRewardManager::RewardSequence(bool advertisementPath) {
  busy_ = true;
  if (UIManager* ui = UIManager::I()) ui->PostEndGameMoneyReward();
  // Out from under the win panel, which hides now: this object must stay active to finish.
  Transform* t = transform();
  Transform* up = t->parent();
  // Climbs two levels above the parent, stopping early with null if the hierarchy is shallower.
  for (int i = 0; i < 2 && up; ++i) up = up->parent();
  t->SetParent(up, true);
  if (GameObject* panel = winPanel.get()) panel->SetActive(false);
  const Vector3 startScale = t->localScale();
  const Vector3 endScale = Vector3::one() * 0.02f;
  // A period of zero skips the loop and with it the division; the line after the loop then sets
  // the end scale exactly.
  for (float timer = 0.f; timer < postAdTransitionPeriod; timer += Time::deltaTime()) {
    t->SetLocalScale(Vector3::Lerp(startScale, endScale, timer / postAdTransitionPeriod));
    co_await NextFrame{};
  }
  t->SetLocalScale(endScale);
  for (int i = 0; i < 2 && i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
  if (Transform* n = nail.get()) n->gameObject()->SetActive(false);

  Vector3 burst = t->position();
  if (Camera* camera = Camera::main()) {
    Transform* view = camera->transform();
    burst = view->position() + view->forward() * 5.f;
  }
  ObjectPooler::SpawnFromPool(ObjectPooler::ObjectType::Poof1, burst, Quaternion::identity());
  const int reward = MultipliedReward(currentMultiplier, baseReward);
  if (advertisementPath) {
    moneyToGive = reward;
    if (CurrencyManager* currency = CurrencyManager::I()) currency->inGameLimiter = moneyToGive;
  }
  const int count = MultipliedCoinCount(reward, moneyPerMesh);
  for (int i = 0; i < count; ++i) {
    MoneySpawn(burst);
    co_await WaitForSeconds{kCoinInterval};
  }
  co_await WaitForSeconds{postMoneyCreationPeriod};
  if (advertisementPath) {
    if (CurrencyManager* currency = CurrencyManager::I()) {
      CurrencyContainer& container = currency->inGameCoinContainer;
      // The exact reward overwrites whatever the container holds after the burst, so rounding in
      // the coins does not matter: coins of 25 cannot add up to 130.
      container.currentPreciseCoin = moneyToGive;
      container.SetValues(container.currencyName);
      container.UpdateCurrencyObjectsToPrecise();
    }
  }
  rewardedUseLock = false;
  EndFlow();
  LeaveLevel();
}

void MoneyMultiplierRewardManager::MoneySpawn(Vector3 position) {
  // The random offset is laid along the camera's right and up axes, so the burst spreads flat
  // across the view; without a camera the world axes serve.
  const Vector2 disc = Random::insideUnitCircle() * randomCreationRadius;
  Vector3 right = Vector3::right(), upAxis = Vector3::up();
  if (Camera* camera = Camera::main()) {
    right = camera->transform()->right();
    upAxis = camera->transform()->up();
  }
  const Vector3 at = position + right * disc.x + upAxis * disc.y;
  GameObject* coin = Templates::Instantiate(coinPickupTemplate, at, Random::rotationUniform(), nullptr);
  CrazyMoney* money = coin ? coin->GetComponent<CrazyMoney>() : nullptr;
  if (!money) {
    Log::Warning("MoneyMultiplierRewardManager: the coin template '" + coinPickupTemplate + "' makes no coin");
    // An object without CrazyMoney is removed again, otherwise it would stay in the scene.
    if (coin) Object::Destroy(coin);
    return;
  }
  money->gainMoney = moneyPerMesh;
  money->Init(Vector3::up() * 0.2f, 0.1f);
}

}  // namespace quiver
