#pragma once
// Destruction helpers that answer none, so a caller clears its reference in the same statement:
//   visual = SafeDestroyGeneric::SafeDestroySceneObject(visual);
// There is no editor here, so destruction is always the engine's deferred one (end of frame).
#include "engine/scene/Behaviour.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace quiver {

class SafeDestroyGeneric : public engine::Behaviour {
 public:
  template <class T>
  static T* SafeDestroy(T* obj) {
    if (obj) engine::Object::Destroy(obj);
    return nullptr;
  }
  template <class T>
  static engine::Ref<T> SafeDestroy(const engine::Ref<T>& obj) {
    SafeDestroy(obj.get());
    return {};
  }

  // Destroys the component's whole scene object; nothing for a none or destroyed component.
  template <class T>
  static engine::Ref<T> SafeDestroySceneObject(const engine::Ref<T>& component) {
    if (T* c = component.get()) SafeDestroy(static_cast<const engine::Component*>(c)->gameObject());
    return {};
  }
  template <class T>
  static T* SafeDestroySceneObject(T* component) {
    SafeDestroySceneObject(engine::Ref<T>(component));
    return nullptr;
  }
};

}  // namespace quiver
