#pragma once
// Base of interaction modules: code that receives the other body and the contact. The base does
// nothing; level data attaches subclasses.
#include "engine/scene/Behaviour.h"

namespace engine {
struct Collision;
}

namespace quiver {

class InteractionBody;

class InteractionModule : public engine::Behaviour {
 public:
  // `other` may be none; `col` is none on trigger contacts and on delayed activations whose
  // contact record no longer exists.
  virtual void ActivateModule(InteractionBody* other, const engine::Collision* col) {
    (void)other;
    (void)col;
  }
};

}  // namespace quiver
