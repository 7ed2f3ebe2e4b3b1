#pragma once
// A text label standing in the 3D scene (counters on track objects), outside any canvas. It is
// a Text in every respect but is never a UI hit-test target; its position is its Transform's.
#include "engine/ui/Text.h"

namespace engine {

class World;

class WorldText final : public Text {
 public:
  WorldText();
  ~WorldText() override;

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
  const World* world_;  // the one it is listed in (UiObjects)
};

}  // namespace engine
