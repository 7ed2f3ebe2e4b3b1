#pragma once
// A label on another panel that shows the total coins, with a punch of its scale when the number
// changes. Registers with the scene's CurrencyManager; hides itself in a scene without one.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/TweenRef.h"
#include "engine/ui/Text.h"

namespace quiver {

class MoneyAmountSubscriberText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> countText;
  int lastCount = 0;  // the value shown last

  void UpdateMoneyAmount(int count);

 protected:
  // Start, not Awake: the manager may be created after this label in the scene.
  void Start() override;

 private:
  engine::TweenRef punch_;
};

}  // namespace quiver
