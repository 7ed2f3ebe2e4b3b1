#pragma once
// Runs the store's in-app review flow; kept across scene loads from the loading scene on. One
// request at a time; every wait on the store is bounded, so a store that never answers frees it.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace quiver {

class InAppReviewManager : public engine::Behaviour {
 public:
  inline static engine::Ref<InAppReviewManager> Instance;  // a later copy replaces it

  int playReviewInfo = 0;  // the review ticket of the current request, 0 for none
  bool busy = false;
  float answerTimeout = 30.f;  // unscaled seconds per store answer

  void RequestReview();

 protected:
  void Awake() override;

 private:
  engine::Routine ReviewRoutine();
};

}  // namespace quiver
