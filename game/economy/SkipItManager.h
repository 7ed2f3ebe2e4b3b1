#pragma once
// Skip-it tokens: a stored count ("CurrentPrecise_skipItCount") that can pay for a rewarded action
// instead of an advertisement. Converters and count texts register here and are told every change.
#include <utility>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "game/economy/CurrencyContainer.h"
#include "game/economy/ISkipItCountListener.h"

namespace quiver {

class SkipItManager : public engine::Behaviour {
 public:
  inline static engine::Ref<SkipItManager> Instance;
  static constexpr const char* kSkipItName = "skipItCount";
  // Converters are told the new count this long after a spend, so a spent token's button keeps
  // its token look while its success runs.
  static constexpr float kConverterUpdateDelay = 0.4f;

  CurrencyContainer skipItContainer;
  // Each listener with the scene object that owns it: a destroyed owner drops out at the next update.
  std::vector<std::pair<engine::Ref<engine::Object>, ISkipItCountListener*>> converterList;
  std::vector<std::pair<engine::Ref<engine::Object>, ISkipItCountListener*>> amountSubscribers;

  // Registered at most once each.
  void AddConverterAsListener(engine::Object* owner, ISkipItCountListener* converter);
  // Registers and updates every registered text at once.
  void AddAmountSubscriberAsListener(engine::Object* owner, ISkipItCountListener* text);
  int GetCurrentSkipIt() const { return skipItContainer.currentPreciseCoin; }
  bool CheckEnoughSkipIt(int amount) const { return GetCurrentSkipIt() >= amount; }
  void AddSkipIt(int amount);
  // False, and nothing changes, when fewer than `amount` tokens are left (or amount is negative):
  // two spends racing for the last token must not leave a negative stored count.
  bool SpendSkipIt(int amount);
  void UpdateSkipItConverters();
  void UpdateAmountSubscribers();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using ListenerList = std::vector<std::pair<engine::Ref<engine::Object>, ISkipItCountListener*>>;
  static void Register(ListenerList& list, engine::Object* owner, ISkipItCountListener* listener);
  void Notify(ListenerList& list);
};

}  // namespace quiver
