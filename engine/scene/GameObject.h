#pragma once
// A scene object: a name, tag, layer, active switch, a Transform and components. Created with
// GameObject::Create (in the active scene) or from a template; owned by the world; gone at
// `Destroy` (end of frame) or `DestroyImmediate`.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/SceneFwd.h"

namespace engine {

class GameObject final : public Object {
 public:
  ~GameObject() override;

  // A new active object in the active scene (or under `parent`, keeping a zero local pose).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform* transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // The world (of the engine) the object belongs to.
  World& world() const { return *world_; }

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && IsLiveComponent(c.get())) out.push_back(t);
    return out;
  }
  // Depth first, self included. Inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    auto visit = [&](const GameObject& go) {
      found = go.GetComponent<T>();
      return found == nullptr;
    };
    VisitSubtree(includeInactive, visit);
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    auto visit = [&](const GameObject& go) {
      for (T* t : go.GetComponents<T>()) out.push_back(t);
      return true;
    };
    VisitSubtree(includeInactive, visit);
    return out;
  }
  // Self first, then each parent.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const {
    for (const GameObject* go = this; go; go = go->ParentObject())
      if (includeInactive || go->activeInHierarchy())
        if (T* t = go->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool IsDestroyQueued() const { return destroyQueued_; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend class Behaviour;
  GameObject(World& world, std::string name, Scene* scene);

  void Attach(std::unique_ptr<Component> component);
  GameObject* ParentObject() const;
  int ChildCount() const;
  GameObject* ChildAt(int index) const;
  static bool IsLiveComponent(const Component* c);
  // Depth first; `visit` returns false to stop. Returns false when stopped.
  template <class F>
  bool VisitSubtree(bool includeInactive, F& visit) const;

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyQueued_ = false;
  bool underConstruction_ = false;
  bool dying_ = false;  // its destruction is running: no reparenting in or out
  size_t slot_ = 0;     // index in the world's object list
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  World* world_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class F>
bool GameObject::VisitSubtree(bool includeInactive, F& visit) const {
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(*this)) return false;
  for (int i = 0; i < ChildCount(); ++i)
    if (!ChildAt(i)->VisitSubtree(includeInactive, visit)) return false;
  return true;
}

}  // namespace engine
