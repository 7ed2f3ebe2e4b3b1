#pragma once
// Base of everything the scene owns (game objects and their components). Each object has a handle
// cell that outlives it: `Ref<T>` reads through the cell, so a destroyed object reads as null and
// never as freed memory. The cell counts its holders without atomics: scene objects and their
// handles belong to the main thread.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/SceneFwd.h"

namespace engine {

struct ObjectCell {
  class Object* object = nullptr;
  uint32_t holders = 1;  // the object itself and every Ref to it
  void Hold() { ++holders; }
  void Drop() {
    if (--holders == 0) delete this;
  }
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int64_t GetInstanceID() const { return instanceId_; }
  // False from the moment the object is actually destroyed (end of frame for `Destroy`).
  bool IsAlive() const { return cell_->object != nullptr; }
  ObjectCell* cell() const { return cell_; }

  // Destroys a GameObject (with its children) or a component at the end of the frame, or after
  // `delay` scaled seconds. Null or already destroyed objects are ignored.
  static void Destroy(Object* object, float delay = 0.f);
  // At once. Refused inside engine callbacks (it falls back to Destroy with an error line), so a
  // callback never frees what is still running.
  static void DestroyImmediate(Object* object);
  // Keeps a root object (and its children) alive across scene loads.
  static void DontDestroyOnLoad(Object* object);
  // The first object (in creation order, over all loaded scenes) with a T on an active object.
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

 protected:
  // Called by the scene when the object is gone for good: every Ref to it reads null afterwards.
  void InvalidateHandle() { cell_->object = nullptr; }
  friend class Scene;
  friend class GameObject;

 private:
  // The running engine's world walked without its header: the first component (objects in creation
  // order, then their components) that `match` accepts, or every one of them.
  using ComponentMatch = bool (*)(const Component&);
  static Component* FirstComponent(bool includeInactive, ComponentMatch match);
  static std::vector<Component*> EachComponent(bool includeInactive, ComponentMatch match);

  ObjectCell* cell_;
  int64_t instanceId_;
};

}  // namespace engine
