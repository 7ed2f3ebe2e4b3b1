#pragma once
// A text that shows the token count, bumping when the count it shows changes.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/economy/ISkipItCountListener.h"

namespace quiver {

class SkipItAmountSubscriberText : public engine::Behaviour, public ISkipItCountListener {
 public:
  engine::Ref<engine::Text> countText;
  int lastCount = 0;
  bool addX = true;

  void UpdateSkipItCount(int count) override;

 protected:
  void Start() override;
};

}  // namespace quiver
