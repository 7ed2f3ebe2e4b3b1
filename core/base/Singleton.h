#pragma once
// Base of the game's scene-wide managers: `T::I()` finds the manager of type T.
#include <cstddef>

#include "engine/scene/Behaviour.h"

namespace quiver {

// T is the manager's own component type (Singleton<GridMerge> for GridMerge).
// Every T is listed in its world under T's key from the moment it is added until it is destroyed,
// and the world caches the one found as a weak handle: after a scene reload the old manager reads
// as none, so the next lookup finds the new scene's one. Nothing is created and duplicates are not
// checked: with two active managers the first in creation order wins.
template <class T>
class Singleton : public engine::Behaviour {
 public:
  // The cached manager, or the first active one of the loaded scenes (inactive objects are not
  // found); none when there is no active manager (and no engine), and then every call looks again.
  static T* I() { return static_cast<T*>(RunningSingleton(Key())); }
  static void SetI(T* value) { SetRunningSingleton(Key(), value); }

 protected:
  Singleton() { MarkSingleton(Key()); }

 private:
  static size_t Key() {
    static const size_t key = NewSingletonKey();
    return key;
  }
};

}  // namespace quiver
