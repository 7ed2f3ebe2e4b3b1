#pragma once
// Base of the game's scene-wide managers: `T::I()` finds the manager of type T.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace quiver {

// T is the manager's own component type (Singleton<GridMerge> for GridMerge).
// The cache is a weak handle: after a scene reload the old manager reads as none, so the next
// lookup finds the new scene's one. Nothing is created and duplicates are not checked: with two
// active managers the first in creation order wins.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The cached manager, or the first active one of the loaded scenes (inactive objects are not
  // found); none when there is no active manager, and then every call searches again.
  static T* I() {
    if (!i) i = engine::Ref<T>(engine::Object::FindObjectOfType<T>());
    return i.get();
  }
  static void SetI(T* value) { i = engine::Ref<T>(value); }

 private:
  inline static engine::Ref<T> i;
};

}  // namespace quiver
