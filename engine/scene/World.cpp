/*
 * Owns the game objects in a list kept in creation order and drives their components through
 * waking, frame calls and destruction. Destroy only queues; FlushDestroys carries the queue out,
 * and freed entries stay null until it compacts the lists, so walks by index stay valid. Callbacks
 * go through Dispatch, which counts their depth, and Ref handles are tested again after them,
 * since a callback may destroy or switch off what is being walked. A scene load destroys the
 * active scene's roots, builds the new scene as one construction batch and then raises
 * sceneLoaded.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>

#include "engine/context/EngineContext.h"
#include "engine/log/Assert.h"
#include "engine/log/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ObjectDestroying.h"
#include "engine/scene/Transform.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {
World::World() {
  // Objects moved to this scene survive a load, because PerformLoad destroys the roots of active_
  // alone. Both starting scenes have build index -1, as neither comes from a recipe.
  scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad", -1, nextSceneHandle_++));
  persistent_ = scenes_.back().get();
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1, nextSceneHandle_++));
  active_ = scenes_.back().get();
}

World::~World() { Shutdown(); }

void World::Shutdown() {
  // Every root goes through its full lifecycle (OnDisable, OnDestroy) while the world still stands.
  for (size_t i = 0; i < objects_.size(); ++i) {
    // Fetched by index each time, since an OnDestroy handler may create objects and so reallocate
    // objects_. Roots made that way land at the end and are destroyed by this same loop.
    GameObject* object = objects_[i].get();
    if (object && !object->transform()->parent() && !object->dying_) DestroyObjectNow(*object);
  }
  objects_.clear();
  behaviours_.clear();
  singletons_.clear();
}

World& World::Current() {
  World* world = EngineContext::Require("World").services().Find<World>();
  if (!world) {
    EngineContext::Stop("World", "the engine's world is already gone");
  }
  return *world;
}

World* World::Find() { return EngineContext::Find<World>(); }

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent) {
  Scene* scene = parent ? parent->gameObject()->scene() : active_;
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), scene));
  GameObject* raw = object.get();
  // The slot is the index in objects_ through which DestroyObjectNow frees the object, so it has
  // to be renumbered whenever the list is compacted.
  raw->slot_ = objects_.size();
  objects_.push_back(std::move(object));
  raw->underConstruction_ = constructionDepth_ > 0;
  if (raw->underConstruction_) constructed_.push_back(Ref<GameObject>(raw));
  raw->transform_ = raw->AddComponent<Transform>();
  if (parent) {
    if (parent->gameObject()->dying_) {
      Log::Error("GameObject: '" + raw->name() + "' cannot be created under '" + parent->name() +
                 "', which is being destroyed; created at the root");
    } else {
      raw->transform_->parent_ = parent;
      parent->children_.push_back(raw->transform_);
      // Taken over at once, because OnComponentAttached reads this flag to decide whether a
      // component added next wakes now or waits.
      raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
  }
  return raw;
}

size_t World::ObjectCount() const {
  return static_cast<size_t>(std::count_if(objects_.begin(), objects_.end(), [](const auto& o) { return o != nullptr; }));
}

GameObject* World::Find(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->dying_ && o->activeInHierarchy() && o->name() == name) return o.get();
  return nullptr;
}

Component* World::FirstComponent(bool includeInactive, bool (*match)(const Component&)) const {
  for (const auto& object : objects_) {
    // Null entries are freed objects not yet compacted away; dying ones are still listed while
    // their last callbacks run.
    if (!object || object->dying_ || (!includeInactive && !object->activeInHierarchy())) continue;
    for (const auto& c : object->components_)
      if (c->IsAlive() && match(*c)) return c.get();
  }
  return nullptr;
}

std::vector<Component*> World::EachComponent(bool includeInactive, bool (*match)(const Component&)) const {
  std::vector<Component*> out;
  for (const auto& object : objects_) {
    if (!object || object->dying_ || (!includeInactive && !object->activeInHierarchy())) continue;
    for (const auto& c : object->components_)
      if (c->IsAlive() && match(*c)) out.push_back(c.get());
  }
  return out;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->dying_ && o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::RootsOf(const Scene& scene) const {
  std::vector<GameObject*> out;
  for (const auto& o : objects_)
    if (o && !o->dying_ && o->scene() == &scene && !o->transform()->parent()) out.push_back(o.get());
  return out;
}

// Counts the parentless objects of the same scene created earlier: with A, a child of A, and B in
// the list, B has index 1. An object that has a parent gives -1.
int World::RootIndex(const GameObject& object) const {
  int index = 0;
  for (const auto& o : objects_) {
    if (!o || o->scene() != object.scene() || o->transform()->parent()) continue;
    if (o.get() == &object) return index;
    ++index;
  }
  return -1;
}

bool World::IsDying(const GameObject& object) const { return object.dying_; }

bool World::CanReparent(const GameObject& object, const GameObject* newParent) const {
  // DestroyObjectNow has already collected the subtree when dying_ is set; moving objects in or
  // out after that would leave the collected list and the child links out of step.
  if (object.dying_ || (newParent && newParent->dying_)) {
    Log::Error("Transform: '" + object.name() + "' cannot change parent while it or its new parent is being destroyed");
    return false;
  }
  return true;
}

void World::SetSceneRecursive(GameObject& object, Scene* scene) {
  object.scene_ = scene;
  for (Transform* child : object.transform()->children_) SetSceneRecursive(*child->gameObject(), scene);
}

// The scene is set first, so callbacks run by Propagate already see the new one. An object that
// becomes a root keeps its scene and counts as having an active parent.
void World::OnReparented(GameObject& object) {
  Transform* parent = object.transform()->parent();
  if (parent) SetSceneRecursive(object, parent->gameObject()->scene());
  Propagate(object, parent ? parent->gameObject()->activeInHierarchy() : true);
}

void World::DontDestroyOnLoad(GameObject& root) {
  if (root.transform()->parent()) {
    Log::Warning("DontDestroyOnLoad only works for root objects; '" + root.name() + "' has a parent");
    return;
  }
  SetSceneRecursive(root, persistent_);
}

// ---------------------------------------------------------------- lifecycle

template <class F>
void World::Dispatch(Component& component, F&& call) {
  // Callbacks nest, so this is a count and not a flag. DestroyImmediate and the compaction in
  // FlushDestroys test it to leave running objects and walked lists in place. A std::exception is
  // caught below, so the count comes down again and the caller's walk goes on.
  ++callbackDepth_;
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error("Exception in a callback of '" + component.name() + "': " + e.what());
  }
  --callbackDepth_;
}

void World::OnComponentAttached(Component& component) {
  // Listed before any callback runs, so that the component can already be found as a singleton
  // from its own Awake.
  if (component.singletonKey_ >= 0) ListSingleton(component);
  if (component.isBehaviour_) {
    component.behaviourSlot_ = behaviours_.size();
    behaviours_.push_back(static_cast<Behaviour*>(&component));
  }
  GameObject& object = *component.gameObject_;
  // A component skipped here wakes later: EndConstruction wakes those of a batch, and Propagate
  // those of an inactive object once it is switched on.
  if (!object.underConstruction_ && object.activeInHierarchy_ && !object.dying_) Activate(component);
}

// Awake runs once, even for a disabled component; OnEnable runs at each change to enabled on an
// active object. Each flag is set before its call, so a nested activation from inside the callback
// does not repeat it. The enabled state is read after Awake, so a component that disables itself
// there gets no OnEnable.
void World::Activate(Component& component) {
  Ref<Component> alive(&component);
  if (!component.awoken_) {
    component.awoken_ = true;
    Dispatch(component, [&] { component.Awake(); });
    if (!alive) return;
  }
  if (component.enabled_ && !component.enabledCalled_ && component.gameObject_->activeInHierarchy_) {
    component.enabledCalled_ = true;
    Dispatch(component, [&] { component.OnEnable(); });
    // Start is left to RunStarts. A component switched off and on before then is queued twice, and
    // started_ filters out the second entry.
    if (alive && component.isBehaviour_ && !component.started_) pendingStart_.push_back(alive);
  }
}

void World::Deactivate(Component& component) {
  if (component.isBehaviour_) {
    // Done whether or not OnEnable ran. ChangeEnabled does not come through here, so disabling a
    // behaviour does not by itself stop its routines, while deactivating its object does.
    if (auto* scheduler = routines_) scheduler->StopAll(&component);
  }
  if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Dispatch(component, [&] { component.OnDisable(); });
  }
}

// Recomputes the effective state and stops where it is unchanged, since the objects below depend
// on it alone. Switching a parent on therefore does not reach past a child whose own activeSelf_
// is false.
void World::Propagate(GameObject& object, bool parentActive) {
  const bool now = object.activeSelf_ && parentActive;
  if (now == object.activeInHierarchy_) return;
  // Stored before the callbacks, so a SetActive made inside one is worked out against the new
  // state. The checks below then see the flag differ from now and leave the rest to that inner
  // call.
  object.activeInHierarchy_ = now;
  Ref<GameObject> alive(&object);
  if (!object.underConstruction_ && !object.dying_) {
    // A copy of handles, because a callback may add or destroy components of this object during
    // the walk.
    std::vector<Ref<Component>> components;
    for (auto& c : object.components_) components.emplace_back(c.get());
    for (auto& c : components) {
      if (!c || !alive || object.activeInHierarchy_ != now) break;  // a callback changed it again
      if (now)
        Activate(*c);
      else
        Deactivate(*c);
    }
  }
  if (!alive || object.activeInHierarchy_ != now) return;
  // Copied for the same reason. A child that a callback has moved elsewhere was already updated by
  // OnReparented, so the parent test below passes it over.
  std::vector<Ref<GameObject>> children;
  for (Transform* child : object.transform()->children_) children.emplace_back(child->gameObject());
  for (auto& child : children)
    if (child && child->transform()->parent() == object.transform()) Propagate(*child, now);
}

void World::SetActive(GameObject& object, bool active) {
  if (object.activeSelf_ == active) return;
  object.activeSelf_ = active;
  Transform* parent = object.transform()->parent();
  Propagate(object, parent ? parent->gameObject()->activeInHierarchy_ : true);
}

void World::ChangeEnabled(Component& component, bool enabled) {
  if (component.enabled_ == enabled) return;
  component.enabled_ = enabled;
  GameObject& object = *component.gameObject_;
  // Here just the flag changes; Activate reads it when the component wakes or its object is
  // switched on. As awoken_ is set before Awake is called, enabling from inside Awake does get
  // past this test.
  if (object.underConstruction_ || object.dying_ || !object.activeInHierarchy_ || !component.awoken_) return;
  if (enabled) {
    Activate(component);
  } else if (component.enabledCalled_) {
    component.enabledCalled_ = false;
    Dispatch(component, [&] { component.OnDisable(); });
  }
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  // Batches nest and the outermost end does the waking: going from 2 to 1 returns here, going from
  // 1 to 0 continues. An end without a begin is ignored.
  if (constructionDepth_ == 0 || --constructionDepth_ > 0) return;
  // Taken out first, since an Awake may open a batch of its own that fills constructed_ again.
  auto built = std::move(constructed_);
  constructed_.clear();
  // Cleared on the whole batch before the first callback, so an Awake that enables or adds
  // something on another object of the batch takes effect at once. Activate checks awoken_, so a
  // component woken that way is not woken again below.
  for (auto& object : built)
    if (object) object->underConstruction_ = false;
  for (auto& object : built) {
    if (!object || object->dying_ || !object->activeInHierarchy_) continue;
    std::vector<Ref<Component>> components;
    for (auto& c : object->components_) components.emplace_back(c.get());
    for (auto& c : components)
      if (c && object && object->activeInHierarchy_) Activate(*c);
  }
}

// ---------------------------------------------------------------- scene singletons

size_t World::NewSingletonKey() {
  // Keys are shared by the whole process while the slots belong to one world, so the methods below
  // grow singletons_ to a key when they need its slot.
  static std::atomic<size_t> next{0};
  return next++;
}

void World::ListSingleton(Component& component) {
  const auto key = static_cast<size_t>(component.singletonKey_);
  if (key >= singletons_.size()) singletons_.resize(key + 1);
  auto& members = singletons_[key].members;
  // Ordered as a walk over the objects in creation order, then their components, would meet them.
  auto before = [&](const Component* a) {
    const auto ao = a->gameObject_->GetInstanceID(), co = component.gameObject_->GetInstanceID();
    return ao != co ? ao > co : a->GetInstanceID() > component.GetInstanceID();
  };
  // With members on objects 3 and 7, a component on object 5 goes in front of the one on 7. When
  // none comes later, find_if returns the end and this appends.
  members.insert(std::find_if(members.begin(), members.end(), before), &component);
}

void World::UnlistSingleton(Component& component) {
  const auto key = static_cast<size_t>(component.singletonKey_);
  if (key < singletons_.size()) std::erase(singletons_[key].members, &component);
}

Component* World::Singleton(size_t key) {
  if (key >= singletons_.size()) singletons_.resize(key + 1);
  SingletonSlot& slot = singletons_[key];
  // The handle reads null once the component is destroyed, which leads to a new search. Activity
  // is not tested here, so a cached instance stays the answer after its object is switched off.
  if (Component* cached = slot.cached.get()) return cached;
  for (Component* c : slot.members) {
    if (!c->gameObject_->dying_ && c->gameObject_->activeInHierarchy()) {
      slot.cached = Ref<Component>(c);
      return c;
    }
  }
  slot.cached = nullptr;
  return nullptr;
}

void World::SetSingleton(size_t key, Component* instance) {
  if (key >= singletons_.size()) singletons_.resize(key + 1);
  singletons_[key].cached = Ref<Component>(instance);
}

// ---------------------------------------------------------------- frame steps

void World::RunStarts() {
  // Components enabled by a Start get theirs in the same pass, up to a bound.
  for (int round = 0; round < 8 && !pendingStart_.empty(); ++round) {
    // Moved out first, because a Start may enable components and so append to pendingStart_; those
    // run in the next round. What is left after 8 rounds stays queued for the next call.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& c : pending) {
      // A component that is off now can be dropped from the queue: started_ is still false, so
      // Activate queues it again when it is next enabled.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      Component& component = *c;
      Dispatch(component, [&] { component.Start(); });
    }
  }
}

template <class F>
void World::ForEachRunning(F&& call) {
  const size_t count = behaviours_.size();  // behaviours created during the walk start next frame
  for (size_t i = 0; i < count; ++i) {
    // Read by index each time, since a callback may attach behaviours and reallocate the list.
    // Entries of destroyed behaviours are null, and compaction holds off while a callback runs, so
    // i keeps its meaning.
    Behaviour* b = behaviours_[i];
    if (b && b->started_ && b->isActiveAndEnabled()) Dispatch(*b, [&] { call(*b); });
  }
}

void World::RunFixedUpdate() {
  ForEachRunning([](Behaviour& b) { b.FixedUpdate(); });
}

void World::RunUpdate() {
  ForEachRunning([](Behaviour& b) { b.Update(); });
}

void World::RunLateUpdate() {
  ForEachRunning([](Behaviour& b) { b.LateUpdate(); });
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* object, float delay) {
  if (!object || !object->IsAlive()) return;
  if (delay > 0.f) {
    // destroyQueued_ stays unset, so a plain Destroy can still take the object sooner. The handle
    // then reads null and FlushDestroys drops this entry.
    timedDestroys_.push_back({Ref<Object>(object), Time::timeAsDouble() + delay});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (go->destroyQueued_) return;
    go->destroyQueued_ = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->destroyQueued_) return;
    // The owner and the hierarchy links keep plain pointers to the Transform, so it may go only
    // together with its object.
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the Transform of '" + c->name() + "' is not allowed; destroy its GameObject");
      return;
    }
    c->destroyQueued_ = true;
  }
  destroyQueue_.emplace_back(object);
}

void World::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  QUIVER_ASSERT(callbackDepth_ == 0, "DestroyImmediate inside an engine callback would free running code; use Destroy");
  if (callbackDepth_ > 0) {
    Log::Error("DestroyImmediate inside an engine callback would free running code; use Destroy (end of frame)");
    Destroy(object, 0.f);
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    if (!go->dying_) DestroyObjectNow(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the Transform of '" + c->name() + "' is not allowed; destroy its GameObject");
      return;
    }
    DestroyComponentNow(*c);
  }
  // Also carries out destructions that the callbacks above have queued.
  if (!inFrame_) FlushDestroys();
}

Event<GameObject*>& ObjectDestroying() {
  static Event<GameObject*> event;
  return event;
}

// Works in passes over the whole subtree: mark, disable, OnDestroy, unlink, empty the handles,
// free. Nothing is freed before the callbacks of the last object are done, so an OnDestroy handler
// can still reach the other objects of the subtree.
void World::DestroyObjectNow(GameObject& root) {
  // Has to come before dying_ is set, as CanReparent refuses to move marked objects.
  ObjectDestroying().Invoke(&root);
  std::vector<GameObject*> subtree;
  auto collect = [&](auto&& self, GameObject& go) -> void {
    go.dying_ = true;
    subtree.push_back(&go);
    for (Transform* child : go.transform()->children_) self(self, *child->gameObject());
  };
  collect(collect, root);

  for (GameObject* go : subtree) {
    for (size_t i = 0; i < go->components_.size(); ++i) Deactivate(*go->components_[i]);
  }
  for (GameObject* go : subtree) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      // OnDestroy is for components whose Awake has run; one that never woke goes without it.
      if (c.awoken_) {
        c.awoken_ = false;
        Dispatch(c, [&] { c.OnDestroy(); });
      }
      // Routines a callback started on the dying object end with it.
      if (c.isBehaviour_)
        if (auto* scheduler = routines_) scheduler->StopAll(&c);
    }
  }
  if (Transform* parent = root.transform()->parent_) parent->RemoveChild(root.transform());
  root.transform()->parent_ = nullptr;
  for (GameObject* go : subtree) {
    // Handles are emptied for the whole subtree before the first object is freed, so a destructor
    // that reads a Ref into the subtree gets null. The entry in behaviours_ is set to null and not
    // erased, because ForEachRunning may be walking that list.
    for (auto& c : go->components_) {
      if (c->singletonKey_ >= 0) UnlistSingleton(*c);
      c->InvalidateHandle();
      if (c->isBehaviour_ && c->behaviourSlot_ < behaviours_.size()) behaviours_[c->behaviourSlot_] = nullptr;
    }
    go->InvalidateHandle();
  }
  // Children first, so no transform points at a freed parent while it goes.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    go->transform()->children_.clear();
    // Frees the object but keeps the empty entry, so the slots of the others hold until
    // FlushDestroys renumbers them.
    objects_[go->slot_].reset();
  }
  needsCompact_ = true;
}

void World::DestroyComponentNow(Component& component) {
  GameObject& owner = *component.gameObject_;
  // Same order as for a whole object: OnDisable, OnDestroy, then StopAll once more for routines
  // those callbacks have started.
  Deactivate(component);
  if (component.awoken_) {
    component.awoken_ = false;
    Dispatch(component, [&] { component.OnDestroy(); });
  }
  if (component.isBehaviour_)
    if (auto* scheduler = routines_) scheduler->StopAll(&component);
  if (component.singletonKey_ >= 0) UnlistSingleton(component);
  component.InvalidateHandle();
  if (component.isBehaviour_ && component.behaviourSlot_ < behaviours_.size()) behaviours_[component.behaviourSlot_] = nullptr;
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
  // Erasing frees the component, so the singleton list, the handle and the behaviours_ entry have
  // to be cleared before this.
  if (it != list.end()) list.erase(it);
  needsCompact_ = true;
}

void World::FlushDestroys() {
  const double now = Time::timeAsDouble();
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    if (!it->object) {
      it = timedDestroys_.erase(it);
    } else if (now >= it->at) {
      // Moves the object into destroyQueue_, which is emptied further down in the same call. With
      // delay 0 nothing is appended to timedDestroys_, so the iterator stays valid. A Destroy with
      // delay 2 made at time 10 comes due at the first flush at 12 or later.
      Destroy(it->object.get(), 0.f);
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // OnDestroy handlers may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    // Taken out before the walk, since handlers append to destroyQueue_; what they add is handled
    // in the next turn of the outer loop.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& object : queue) {
      if (!object) continue;
      if (auto* go = dynamic_cast<GameObject*>(object.get())) {
        if (!go->dying_) DestroyObjectNow(*go);
      } else if (auto* c = dynamic_cast<Component*>(object.get())) {
        if (!c->gameObject_->dying_) DestroyComponentNow(*c);
      }
    }
  }
  // A callback further up the stack may come from a walk by index over these lists. needsCompact_
  // stays set, so a later flush does the work.
  if (!needsCompact_ || callbackDepth_ > 0) return;
  needsCompact_ = false;
  // Compact the lists; slots are indices, so renumber.
  std::erase_if(objects_, [](const auto& o) { return o == nullptr; });
  for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
  std::erase(behaviours_, nullptr);
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->behaviourSlot_ = i;
}

// ---------------------------------------------------------------- scenes

void World::RegisterScene(int buildIndex, std::string name, SceneRecipe recipe) {
  // A build index has one recipe at most, and registering it again replaces the old one. The new
  // entry goes to the end, which matters when two scenes share a name, as BuildIndexOf returns the
  // first match.
  std::erase_if(recipes_, [&](const Recipe& r) { return r.buildIndex == buildIndex; });
  recipes_.push_back({buildIndex, std::move(name), std::move(recipe)});
}

int World::BuildIndexOf(std::string_view name) const {
  for (const auto& r : recipes_)
    if (r.name == name) return r.buildIndex;
  return -1;
}

void World::LoadScene(int buildIndex) {
  if (std::none_of(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.buildIndex == buildIndex; })) {
    Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  // Inside a frame the load waits for ProcessSceneLoads, because it would destroy objects whose
  // callbacks may be running.
  if (inFrame_) {
    directLoads_.push_back(buildIndex);
    return;
  }
  PerformLoad(buildIndex);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex_ = buildIndex;
  if (std::none_of(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.buildIndex == buildIndex; })) {
    Log::Error("SceneManager: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  asyncLoads_.push_back(op);
  return op;
}

void World::PerformLoad(int buildIndex) {
  auto recipe = std::find_if(recipes_.begin(), recipes_.end(), [&](const Recipe& r) { return r.buildIndex == buildIndex; });
  if (recipe == recipes_.end()) return;
  SceneRecipe build = recipe->build;  // a recipe may re-register scenes
  const std::string name = recipe->name;

  Scene* old = active_;
  for (GameObject* root : RootsOf(*old))
    if (root->IsAlive() && !root->dying_) DestroyObjectNow(*root);
  old->loaded_ = false;
  // Raised while scenes_ still owns the old scene, so listeners get a valid pointer; the next
  // statement frees it.
  sceneUnloaded.Invoke(old);
  std::erase_if(scenes_, [&](const auto& s) { return s.get() == old; });

  scenes_.push_back(std::make_unique<Scene>(name, buildIndex, nextSceneHandle_++));
  active_ = scenes_.back().get();
  // One batch for the whole scene, so each Awake finds the other objects of the recipe already
  // built.
  BeginConstruction();
  try {
    build(*active_);
  } catch (const std::exception& e) {
    Log::Error("SceneManager: building scene '" + name + "' failed: " + e.what());
  }
  // Wakes the new objects before sceneLoaded is raised, so listeners find Awake and OnEnable done,
  // while Start still waits for RunStarts.
  EndConstruction();
  sceneLoaded.Invoke(active_);
  needsCompact_ = true;
}

void World::ProcessSceneLoads() {
  for (auto& op : asyncLoads_) {
    if (op->framesLoaded_ < asyncLoadFrames) {
      op->framesLoaded_++;
      // Loading covers the first 0.9 of the progress: with asyncLoadFrames at 3 it reads 0.3, 0.6
      // and 0.9, and becomes 1 after activation.
      op->progress_ = 0.9f * static_cast<float>(op->framesLoaded_) / static_cast<float>(std::max(asyncLoadFrames, 1));
    }
  }
  // Activation in request order: a held load holds the ones behind it.
  while (!asyncLoads_.empty()) {
    auto op = asyncLoads_.front();
    if (op->framesLoaded_ < asyncLoadFrames || !op->allowSceneActivation) break;
    // Taken off the queue before the load runs, since callbacks may request further loads. The
    // local op keeps the operation alive for the lines below.
    asyncLoads_.erase(asyncLoads_.begin());
    PerformLoad(op->buildIndex_);
    op->progress_ = 1.f;
    op->isDone_ = true;
    op->completed.Invoke(op.get());
  }
  // Direct loads follow the activated async ones, each replacing the scene before it, so the last
  // request stays active. The list is moved out first; a LoadScene made in a frame while these run
  // waits for the next call.
  auto direct = std::move(directLoads_);
  directLoads_.clear();
  for (int index : direct) PerformLoad(index);
  if (needsCompact_) FlushDestroys();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const { return World::Current().RootsOf(*this); }

// ---------------------------------------------------------------- Object statics

namespace {
// The world an object belongs to; null for a null or destroyed one.
World* WorldOf(Object* object) {
  // Tested before the casts, so a request on an object whose handle is already empty ends here and
  // does nothing.
  if (!object || !object->IsAlive()) return nullptr;
  if (auto* go = dynamic_cast<GameObject*>(object)) return &go->world();
  if (auto* c = dynamic_cast<Component*>(object)) return &c->gameObject()->world();
  return nullptr;
}
}  // namespace

void Object::Destroy(Object* object, float delay) {
  if (World* world = WorldOf(object)) world->Destroy(object, delay);
}
void Object::DestroyImmediate(Object* object) {
  if (World* world = WorldOf(object)) world->DestroyImmediate(object);
}

Component* Object::FirstComponent(bool includeInactive, ComponentMatch match) {
  return World::Current().FirstComponent(includeInactive, match);
}
std::vector<Component*> Object::EachComponent(bool includeInactive, ComponentMatch match) {
  return World::Current().EachComponent(includeInactive, match);
}

void Object::DontDestroyOnLoad(Object* object) {
  // A component stands for its GameObject. Null is ignored, as dynamic_cast turns it into null in
  // both branches.
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->world().DontDestroyOnLoad(*go);
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    c->gameObject()->world().DontDestroyOnLoad(*c->gameObject());
  }
}

}  // namespace engine
