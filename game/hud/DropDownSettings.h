#pragma once
// The settings drop-down: its two halves slide apart and fade in when opened, back and out when
// closed, each over one second.
#include "core/base/Singleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasGroup.h"

namespace quiver {

class DropDownSettings : public Singleton<DropDownSettings> {
 public:
  engine::Ref<engine::CanvasGroup> up;
  engine::Ref<engine::CanvasGroup> down;
  float upLocalYPos = -177.9998f;
  float downLocalYPos = -480.f;
  bool open = false;

  static constexpr float kDuration = 1.f;  // seconds of the slide and the fade

  // Flips open and slides; a slide still running is replaced from where it stands.
  void Change();
  // Change() only when open.
  void Close();
};

}  // namespace quiver
