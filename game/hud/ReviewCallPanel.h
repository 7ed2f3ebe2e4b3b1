#pragma once
// The rate-us panel the offer manager opens: rating runs the store's review flow once and is
// remembered ("made_review"), after which the panel closes itself whenever it is shown.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"
#include "engine/ui/CanvasGroup.h"

namespace quiver {

class ReviewCallPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> backgroundCanvasGroup;  // optional

  static constexpr const char* kMadeReviewKey = "made_review";
  static constexpr float kFadeDuration = 1.f;

  void CallReview();
  void ClosePanel();

 protected:
  void OnEnable() override;

 private:
  engine::Routine FadeIn();
};

}  // namespace quiver
