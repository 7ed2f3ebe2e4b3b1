#pragma once
// Owns every scene object of one engine, runs their lifecycle and loads scenes. One world per
// engine (a service of it); `World::Current()` is the running engine's. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFwd.h"

namespace engine {

class RoutineScheduler;

using SceneRecipe = std::function<void(Scene&)>;

// Progress of an asynchronous scene load. Progress stops at 0.9 while activation is held.
class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return isDone_; }
  bool allowSceneActivation = true;
  Event<AsyncOperation*> completed;

 private:
  friend class World;
  int buildIndex_ = -1;
  int framesLoaded_ = 0;
  float progress_ = 0.f;
  bool isDone_ = false;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The running engine's world. There is none without an engine: that stops with a message.
  static World& Current();
  // The running engine's world, or null.
  static World* Find();

  // Scene singletons: components that registered a key (one per manager type) are listed under it
  // from attachment to destruction, in creation order, so finding the manager is a lookup.
  static size_t NewSingletonKey();
  // The cached instance under `key`; when none or destroyed, the first listed one on an active
  // object (or none), which is then cached.
  Component* Singleton(size_t key);
  void SetSingleton(size_t key, Component* instance);

  GameObject* CreateGameObject(std::string name, Transform* parent);
  void Destroy(Object* object, float delay);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject& root);

  GameObject* Find(std::string_view name) const;  // first active object of that name
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  std::vector<GameObject*> RootsOf(const Scene& scene) const;
  size_t ObjectCount() const;

  // Scenes. Loads replace the active scene; kept objects stay.
  void RegisterScene(int buildIndex, std::string name, SceneRecipe recipe);
  int SceneCount() const { return static_cast<int>(recipes_.size()); }
  int BuildIndexOf(std::string_view name) const;
  // Performed at the end of the current frame, or at once outside a frame.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  Scene* activeScene() const { return active_; }
  Scene* persistentScene() const { return persistent_; }
  // Frames an asynchronous load takes before it reaches 0.9 (the stand-in for loading work).
  int asyncLoadFrames = 10;
  Event<Scene*> sceneLoaded;
  Event<Scene*> sceneUnloaded;

  // Objects created between Begin and End get their Awake/OnEnable only at End (as one batch),
  // so a recipe can add every component before any of them wakes.
  void BeginConstruction();
  void EndConstruction();

  // Inside an engine callback (where DestroyImmediate is deferred).
  bool InCallback() const { return callbackDepth_ > 0; }
  // The object or one of its parents is being destroyed (it can no longer be moved or reparented).
  bool IsDying(const GameObject& object) const;

 private:
  // The frame loop and the scene types drive the world through these.
  friend class Engine;
  friend class Object;
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;

  // The routines of the same engine: a behaviour's routines end with it.
  void SetRoutines(RoutineScheduler* routines) { routines_ = routines; }
  RoutineScheduler* routines() const { return routines_; }
  // Destroys every object through its full lifecycle. The engine calls it first at shutdown, while
  // every service still stands.
  void Shutdown();

  // The first component (objects in creation order, then their components) that `match` accepts,
  // skipping inactive objects unless asked; or every such component. Object::FindObjectOfType.
  Component* FirstComponent(bool includeInactive, bool (*match)(const Component&)) const;
  std::vector<Component*> EachComponent(bool includeInactive, bool (*match)(const Component&)) const;

  // Frame loop steps.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void FlushDestroys();
  void ProcessSceneLoads();
  void SetInFrame(bool inFrame) { inFrame_ = inFrame; }
  // Frame hooks and routines call into components inside this scope, so DestroyImmediate there is
  // deferred like in any other callback.
  struct CallbackScope {
    explicit CallbackScope(World& w) : world(w) { ++world.callbackDepth_; }
    ~CallbackScope() { --world.callbackDepth_; }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
    World& world;
  };

  // Called by GameObject, Component and Transform.
  void OnComponentAttached(Component& component);
  void SetActive(GameObject& object, bool active);
  void ChangeEnabled(Component& component, bool enabled);
  void OnReparented(GameObject& object);
  int RootIndex(const GameObject& object) const;
  bool CanReparent(const GameObject& object, const GameObject* newParent) const;

  void Activate(Component& component);
  void Deactivate(Component& component);
  void Propagate(GameObject& object, bool parentActive);
  void DestroyObjectNow(GameObject& root);
  void DestroyComponentNow(Component& component);
  void PerformLoad(int buildIndex);
  template <class F>
  void Dispatch(Component& component, F&& call);
  template <class F>
  void ForEachRunning(F&& call);
  void SetSceneRecursive(GameObject& object, Scene* scene);

  struct Recipe {
    int buildIndex;
    std::string name;
    SceneRecipe build;
  };
  struct TimedDestroy {
    Ref<Object> object;
    double at;
  };
  struct SingletonSlot {
    std::vector<Component*> members;  // creation order of (object, component)
    Ref<Component> cached;
  };
  void ListSingleton(Component& component);
  void UnlistSingleton(Component& component);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;                // update list; null slots are compacted
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<TimedDestroy> timedDestroys_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::vector<Recipe> recipes_;
  std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;
  std::vector<int> directLoads_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  int nextSceneHandle_ = 1;
  int constructionDepth_ = 0;
  std::vector<Ref<GameObject>> constructed_;
  int callbackDepth_ = 0;
  bool inFrame_ = false;
  bool needsCompact_ = false;
  std::vector<SingletonSlot> singletons_;  // by key
  RoutineScheduler* routines_ = nullptr;
};

}  // namespace engine
