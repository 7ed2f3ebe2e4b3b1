/*
 * Objects, components, templates and scenes are created and destroyed under a running engine, and
 * the order of callbacks is compared with an expected list. Recorder components append to a
 * journal, and Take empties it, so each expectation covers only what happened since the previous
 * one. Many effects wait for a tick: Start, Update and the removal of objects passed to Destroy
 * happen there, and so does a scene load requested inside a frame. Ref handles show whether an
 * object has really gone, since they turn null when it is destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/scene/Transform.h"
#include "support/AssertCapture.h"
#include "support/LogCapture.h"

using namespace engine;

namespace {

// Writes every callback it gets into a shared journal as "<id>.<callback>".
class Recorder : public Behaviour {
 public:
  // The journal is borrowed, not owned, and must outlive the component, which may still write to
  // it during engine teardown.
  Recorder(std::vector<std::string>* journal, std::string id) : journal_(journal), id_(std::move(id)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->push_back(id_ + "." + what); }
  std::vector<std::string>* journal_;
  std::string id_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  std::vector<std::string> journal;  // outlives the engine: teardown still reports OnDestroy
  Engine engine;

  Recorder* Make(const std::string& id, Transform* parent = nullptr) {
    // The arguments after the type go to the Recorder constructor. On an active object, Awake and
    // OnEnable are already in the journal when this returns.
    return GameObject::Create(id, parent)->AddComponent<Recorder>(&journal, id);
  }
  // Hands over the entries and leaves an empty journal in one step.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
};

using Steps = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfCallbacksOverCreateEnableDisableDestroy) {
  Recorder* a = Make("a");
  EXPECT_EQ(Take(), (Steps{"a.Awake", "a.OnEnable"})) << "Start never runs inside the creating call";
  engine.Tick();
  EXPECT_EQ(Take(), (Steps{"a.Start", "a.Update", "a.LateUpdate"}));
  a->SetEnabled(false);
  engine.Tick();
  // OnDisable comes from SetEnabled itself; the tick that follows adds nothing for a disabled
  // component.
  EXPECT_EQ(Take(), (Steps{"a.OnDisable"}));
  a->SetEnabled(true);
  engine.Tick();
  EXPECT_EQ(Take(), (Steps{"a.OnEnable", "a.Update", "a.LateUpdate"})) << "Start runs once";
  Object::Destroy(a->gameObject());
  EXPECT_TRUE(Take().empty()) << "Destroy waits for the end of the frame";
  engine.Tick();
  // The object still gets its full last frame, and only then is it disabled and destroyed.
  EXPECT_EQ(Take(), (Steps{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesAtFirstActivation) {
  GameObject* go = GameObject::Create("b");
  // Deactivated before the component is added, so not even Awake may run yet.
  go->SetActive(false);
  go->AddComponent<Recorder>(&journal, "b");
  engine.Tick();
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (Steps{"b.Awake", "b.OnEnable"}));
  go->SetActive(false);
  Object::Destroy(go);
  engine.Tick();
  // OnDisable was sent by SetActive. Destroying the already inactive object adds OnDestroy without
  // a second OnDisable.
  EXPECT_EQ(Take(), (Steps{"b.OnDisable", "b.OnDestroy"}));
}

TEST_F(LifecycleTest, ActivatingParentWakesOnlyChildrenThatAreActiveThemselves) {
  Recorder* parent = Make("p");
  parent->gameObject()->SetActive(false);
  Recorder* on = Make("on", parent->transform());
  Recorder* off = Make("off", parent->transform());
  // This child now has two reasons to sleep, its own flag and its parent. Activating the parent
  // removes only one of them.
  off->gameObject()->SetActive(false);
  EXPECT_EQ(Take(), (Steps{"p.Awake", "p.OnEnable", "p.OnDisable"})) << "children under an inactive parent sleep";
  EXPECT_FALSE(on->gameObject()->activeInHierarchy());
  // activeSelf is the object's own flag, while activeInHierarchy also needs every parent to be
  // active. Here the first is true and the second false.
  EXPECT_TRUE(on->gameObject()->activeSelf());
  parent->gameObject()->SetActive(true);
  // The parent woke earlier, so it only gets OnEnable again. The child wakes for the first time
  // and gets Awake too.
  EXPECT_EQ(Take(), (Steps{"p.OnEnable", "on.Awake", "on.OnEnable"}));
  EXPECT_FALSE(off->gameObject()->activeInHierarchy());
  off->gameObject()->SetActive(true);
  EXPECT_EQ(Take(), (Steps{"off.Awake", "off.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndNullsEveryRef) {
  Recorder* parent = Make("p");
  Recorder* child = Make("c", parent->transform());
  Ref<Recorder> parentRef(parent), childRef(child);
  Ref<GameObject> childObject(child->gameObject());
  Object::Destroy(parent->gameObject());
  EXPECT_TRUE(parentRef) << "still there until the end of the frame";
  engine.Tick();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childObject);
  // A Ref that lost its object can still be told apart from one that never had any.
  EXPECT_TRUE(childRef.WasDestroyed());
  EXPECT_EQ(engine.world().ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyImmediateInsideACallbackFallsBackToDeferred) {
  struct SelfDestroyer : Behaviour {
    void Update() override { Object::DestroyImmediate(gameObject()); }
  };
  // Captures the assertion so that the process survives it and the fallback can be observed: the
  // object is still destroyed, but later in the same tick.
  testing_support::AssertCapture asserts;
  testing_support::LogCapture log;
  GameObject* go = GameObject::Create("x");
  Ref<GameObject> ref(go);
  go->AddComponent<SelfDestroyer>();
  engine.Tick();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(asserts.Contains("DestroyImmediate inside an engine callback"));
  EXPECT_TRUE(log.Contains("use Destroy"));
}

using LifecycleDeathTest = LifecycleTest;

// The same fixture under a name ending in DeathTest, which GoogleTest schedules before other
// suites. No AssertCapture is in place here, so the assertion ends the child process.
TEST_F(LifecycleDeathTest, DestroyImmediateInsideACallbackStopsADeveloperBuild) {
  struct SelfDestroyer : Behaviour {
    void Update() override { Object::DestroyImmediate(gameObject()); }
  };
  GameObject::Create("x")->AddComponent<SelfDestroyer>();
  EXPECT_DEATH(engine.Tick(), "DestroyImmediate inside an engine callback");
}

TEST_F(LifecycleDeathTest, DereferencingANullRefStops) {
  Transform* transform = GameObject::Create("x")->transform();
  Ref<Transform> destroyed(transform);
  // No callback is running, so the object goes at once and the Ref is null without a tick.
  Object::DestroyImmediate(transform->gameObject());
  Ref<Transform> empty;
  // Both ways to a null Ref are tried, never set and destroyed, and both access operators, the
  // arrow and the star.
  EXPECT_DEATH(empty->SetPosition(Vector3::zero()), "null or destroyed Ref was dereferenced");
  EXPECT_DEATH((*destroyed).SetPosition(Vector3::zero()), "null or destroyed Ref was dereferenced");
}

TEST_F(LifecycleTest, TemplateWakesAllComponentsAfterTheRecipe) {
  struct NeedsSibling : Behaviour {
    bool sawSibling = false;
    void Awake() override { sawSibling = GetComponent<Recorder>() != nullptr; }
  };
  Templates::Register("pair", [this](GameObject& root) {
    // The component that looks for its sibling is added first. If Awake ran as soon as a component
    // was added, the Recorder would not exist yet and sawSibling would stay false.
    root.AddComponent<NeedsSibling>();
    root.AddComponent<Recorder>(&journal, "r");
  });
  GameObject* go = Templates::Instantiate("pair", Vector3(1, 2, 3), Quaternion::identity());
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->GetComponent<NeedsSibling>()->sawSibling);
  EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 3));
  EXPECT_EQ(Take(), (Steps{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, DecoratorsFollowTheRecipeWhicheverIsRegisteredAndWakeWithIt) {
  // Added before the template exists, kept when its recipe is registered again.
  Templates::Decorate("gate", [this](GameObject& root) { root.AddComponent<Recorder>(&journal, "decor:" + root.name()); });
  // A second decorator for the same name must add to the first, not replace it.
  Templates::Decorate("gate", [](GameObject& root) { GameObject::Create("~shape", root.transform()); });
  {
    testing_support::LogCapture log;
    EXPECT_EQ(Templates::Instantiate("gate"), nullptr) << "no recipe: not made for its decorators";
    EXPECT_TRUE(log.Contains("no template named 'gate'"));
  }
  for (const char* recipe : {"first", "second"}) {
    SCOPED_TRACE(recipe);
    Templates::Register("gate", [this, recipe](GameObject& root) { root.AddComponent<Recorder>(&journal, recipe); });
    GameObject* go = Templates::Instantiate("gate");
    ASSERT_NE(go, nullptr);
    // One child in both rounds: registering the recipe again neither loses the decorators nor
    // applies them twice.
    EXPECT_EQ(go->transform()->childCount(), 1);
    // The recipe runs before the decorators, and each component gets Awake and OnEnable together
    // before the next one wakes.
    EXPECT_EQ(Take(), (Steps{std::string(recipe) + ".Awake", std::string(recipe) + ".OnEnable", "decor:gate.Awake",
                             "decor:gate.OnEnable"}));
  }
  Templates::Register("plain", [](GameObject&) {});
  EXPECT_EQ(Templates::Instantiate("plain")->transform()->childCount(), 0) << "only the named template is decorated";
  Templates::Clear();
  Templates::Register("gate", [](GameObject&) {});
  EXPECT_EQ(Templates::Instantiate("gate")->transform()->childCount(), 0) << "Clear drops the decorators too";
  Take();
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
  Recorder* a = Make("a");
  a->gameObject()->SetActive(false);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(true), a);
  Recorder* b = Make("b");
  // The inactive one was created first, so the search has to pass over it and not stop there.
  EXPECT_EQ(Object::FindObjectOfType<Recorder>(), b);
}

TEST(SceneLoading, ReloadKeepsKeptObjectsAndDestroysTheRest) {
  Engine engine;
  // Counts how often the scene is built. The builder captures it by reference, so it reaches 2
  // after the reload.
  int built = 0;
  SceneManager::RegisterScene(0, "Game", [&](Scene&) {
    ++built;
    GameObject::Create("level");
  });
  SceneManager::LoadScene(0);
  GameObject* kept = GameObject::Create("kept");
  Object::DontDestroyOnLoad(kept);
  Ref<GameObject> keptRef(kept);
  Ref<GameObject> level(engine.world().Find("level"));
  ASSERT_TRUE(level);
  SceneManager::LoadScene(0);  // outside a frame: at once
  EXPECT_EQ(built, 2);
  EXPECT_TRUE(keptRef);
  // The Ref follows the first "level" object, which is gone, while the search by name below finds
  // the one built by the second load.
  EXPECT_FALSE(level);
  EXPECT_NE(engine.world().Find("level"), nullptr);
}

TEST(SceneLoading, LoadInsideAFrameHappensAtItsEnd) {
  Engine engine;
  SceneManager::RegisterScene(1, "Game", [](Scene&) { GameObject::Create("fresh"); });
  struct Loader : Behaviour {
    void Update() override {
      // The guard makes the request happen once, in the first Update.
      if (!asked) SceneManager::LoadScene(1);
      asked = true;
      // Created after the load was requested but still in the old scene, so the probe must
      // disappear together with the loader.
      sawOldSceneThisFrame = GameObject::Create("probe") != nullptr;
    }
    bool asked = false;
    bool sawOldSceneThisFrame = false;
  };
  Ref<Loader> loader(GameObject::Create("loader")->AddComponent<Loader>());
  engine.Tick();
  EXPECT_FALSE(loader) << "the loader lived in the old scene";
  EXPECT_NE(engine.world().Find("fresh"), nullptr);
  EXPECT_EQ(engine.world().Find("probe"), nullptr);
}

TEST(SceneLoading, AsyncLoadHoldsActivationAtNinetyPercent) {
  Engine engine;
  engine.world().asyncLoadFrames = 5;
  SceneManager::RegisterScene(1, "Game", [](Scene&) { GameObject::Create("game"); });
  auto op = SceneManager::LoadSceneAsync(1);
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  // Twenty frames are far more than the five configured above, so only the withheld activation can
  // keep progress at 0.9 and the scene unbuilt.
  engine.StepFrames(20);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(engine.world().Find("game"), nullptr);
  op->allowSceneActivation = true;
  // Once activation is allowed, a single tick is enough to build the scene and finish the
  // operation.
  engine.Tick();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.f);
  EXPECT_NE(engine.world().Find("game"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 1);
}

}  // namespace
