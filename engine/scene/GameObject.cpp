/*
 * Builds and tears down scene objects, leaving activation to the world each one points to.
 * AddComponent ends in Attach, which takes ownership before telling the world, and parent and
 * child links are read from the Transform.
 */
#include "engine/scene/GameObject.h"

#include "engine/log/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, Scene* scene)
    : name_(std::move(name)), scene_(scene), world_(&world) {}

GameObject::~GameObject() {
  // Components go in reverse order of creation; the Transform (first) goes last.
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current().CreateGameObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("GameObject: layer " + std::to_string(layer) + " of '" + name_ + "' is out of range 0..31");
    return;
  }
  // Reached only for 0 to 31; a refused 32 leaves the old layer in place.
  layer_ = layer;
}

void GameObject::SetActive(bool active) { world_->SetActive(*this, active); }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.gameObject_ = this;
  // `c` stays valid after the move, as only the owning pointer changes hands. The world is told
  // last, when name() and GetComponent already work.
  components_.push_back(std::move(component));
  world_->OnComponentAttached(c);
}

// Null at a root, which ends the upward walk in GetComponentInParent.
GameObject* GameObject::ParentObject() const {
  Transform* parent = transform_ ? transform_->parent() : nullptr;
  return parent ? parent->gameObject() : nullptr;
}

int GameObject::ChildCount() const { return transform_->childCount(); }
GameObject* GameObject::ChildAt(int index) const { return transform_->GetChild(index)->gameObject(); }

bool GameObject::IsLiveComponent(const Component* c) { return c->IsAlive(); }

}  // namespace engine
