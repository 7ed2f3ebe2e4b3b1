#pragma once
// Base of everything attached to a GameObject. The lifecycle (per component, in this order):
//   Awake      at creation on an active object, else at its first activation
//   OnEnable   when it becomes active and enabled
//   Start      before its first Update, never inside the creating call (behaviours)
//   FixedUpdate / Update / LateUpdate   each physics step / frame (behaviours)
//   OnDisable  when it stops being active and enabled (also before destruction)
//   OnDestroy  when destroyed, if it was awoken
// Trigger and collision callbacks are delivered by the physics world after each step.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneFwd.h"

namespace engine {

class Collider;
struct Collision;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(std::string_view tag) const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  // Active in the hierarchy and (for components that have the switch) enabled.
  bool isActiveAndEnabled() const;
  // Destroy() was called and the end of the frame has not come yet.
  bool IsDestroyQueued() const { return destroyQueued_; }

  // Physics callbacks, delivered after the physics step. `other` may already be queued for destruction.
  // These base versions note that the component does not listen, and the physics world stops
  // calling it (and building what the call would receive): an override never calls them.
  virtual void OnTriggerEnter(Collider* other) { (void)other; deafTo_ |= kHearsTriggerEnter; }
  virtual void OnTriggerStay(Collider* other) { (void)other; deafTo_ |= kHearsTriggerStay; }
  virtual void OnTriggerExit(Collider* other) { (void)other; deafTo_ |= kHearsTriggerExit; }
  virtual void OnCollisionEnter(const Collision& collision) { (void)collision; deafTo_ |= kHearsCollisionEnter; }
  virtual void OnCollisionStay(const Collision& collision) { (void)collision; deafTo_ |= kHearsCollisionStay; }
  virtual void OnCollisionExit(const Collision& collision) { (void)collision; deafTo_ |= kHearsCollisionExit; }

  // One bit per physics callback, for MayHear.
  enum PhysicsCallback : uint8_t {
    kHearsTriggerEnter = 1,
    kHearsTriggerStay = 2,
    kHearsTriggerExit = 4,
    kHearsCollisionEnter = 8,
    kHearsCollisionStay = 16,
    kHearsCollisionExit = 32,
  };
  // False once the callback is known to be the base one (it ran once and did nothing).
  bool MayHear(PhysicsCallback callback) const { return (deafTo_ & callback) == 0; }

 protected:
  Component() = default;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Lists this component in the world under a scene-singleton key (see World::Singleton). Called
  // from a constructor, before the component is attached.
  void MarkSingleton(size_t key) { singletonKey_ = static_cast<int>(key); }
  // World::NewSingletonKey, and the running engine's World::Singleton and SetSingleton (none and
  // nothing without an engine), for scene singletons that do not include the world.
  static size_t NewSingletonKey();
  static Component* RunningSingleton(size_t key);
  static void SetRunningSingleton(size_t key, Component* instance);

  // The enabled switch, for components that expose one (behaviours, colliders, renderers).
  bool enabledFlag() const { return enabled_; }
  void ChangeEnabled(bool enabled);

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyQueued_ = false;
  bool isBehaviour_ = false;
  size_t behaviourSlot_ = static_cast<size_t>(-1);
  int singletonKey_ = -1;
  uint8_t deafTo_ = 0;  // PhysicsCallback bits of callbacks not overridden
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return gameObject_->GetComponentInChildren<T>(inc); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return gameObject_->GetComponentInParent<T>(inc); }
template <class T> std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return gameObject_->GetComponentsInChildren<T>(inc);
}

// Every T is a component, so whoever names one sees these.
template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
  Component* found =
      FirstComponent(includeInactive, [](const Component& each) { return dynamic_cast<const T*>(&each) != nullptr; });
  return found ? dynamic_cast<T*>(found) : nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  for (Component* c :
       EachComponent(includeInactive, [](const Component& each) { return dynamic_cast<const T*>(&each) != nullptr; }))
    out.push_back(dynamic_cast<T*>(c));
  return out;
}

}  // namespace engine
