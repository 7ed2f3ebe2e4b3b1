#pragma once
// A boss's face and count text; the group switches the text on at activation.
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace quiver {

class Boss : public engine::Behaviour {
 public:
  inline static engine::Ref<Boss> Instance;  // the last created

  bool textActivate = false;  // while off, the boss's enemy never touches its count text
  engine::Ref<engine::GameObject> faceObj;
  engine::Ref<engine::GameObject> textObj;

  // With textActivate: face hidden, text shown, the enemy's count text refreshed.
  void Activate();

 protected:
  void Awake() override { Instance = engine::Ref<Boss>(this); }
};

}  // namespace quiver
