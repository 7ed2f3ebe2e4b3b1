#pragma once
// A text label standing in the 3D scene (counters on track objects), outside any canvas. It is
// a Text in every respect but is never a UI hit-test target; its position is its Transform's.
#include "engine/ui/Text.h"

namespace engine {

class WorldText final : public Text {
 public:
  WorldText() { SetRaycastTarget(false); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 private:
  int sortingOrder_ = 0;
};

}  // namespace engine
