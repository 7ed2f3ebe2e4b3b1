#include <gtest/gtest.h>

#include <unordered_map>
#include <unordered_set>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "support/AssertCapture.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A contract between components, as the game has them (a listener of rewarded results, say).
class IListener {
 public:
  virtual ~IListener() = default;
  virtual int Heard() const = 0;
};

class Listener final : public Behaviour, public IListener {
 public:
  int Heard() const override { return 7; }
};

// Not a scene object at all.
class Plain final : public IListener {
 public:
  int Heard() const override { return 1; }
};

using RefTest = testing_support::EngineFixture;

TEST_F(RefTest, HoldsAnInterfaceOfAComponentAndReadsNullOnceItGoes) {
  auto* listener = GameObject::Create("listener")->AddComponent<Listener>();
  Ref<IListener> ref(static_cast<IListener*>(listener));
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->Heard(), 7);
  Ref<IListener> copy = ref;
  Object::DestroyImmediate(listener->gameObject());
  EXPECT_FALSE(ref);
  EXPECT_FALSE(copy);
  EXPECT_TRUE(copy.WasDestroyed());
}

TEST_F(RefTest, AnInterfaceWithoutASceneObjectIsRefused) {
  testing_support::AssertCapture asserts;
  Plain plain;
  Ref<IListener> ref(&plain);
  EXPECT_FALSE(ref);
  EXPECT_TRUE(asserts.Contains("needs a scene object"));
}

// Handles name their object: equal and hashing alike while it lives and after it is gone, so a
// container keyed by them stays sound when objects go.
TEST_F(RefTest, KeysContainersByTheObjectTheyName) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  std::unordered_set<Ref<GameObject>> set{Ref<GameObject>(a), Ref<GameObject>(b), Ref<GameObject>(a)};
  EXPECT_EQ(set.size(), 2u);
  std::unordered_map<Ref<GameObject>, int> score{{Ref<GameObject>(a), 1}, {Ref<GameObject>(b), 2}};
  Object::DestroyImmediate(a);
  EXPECT_EQ(score.count(Ref<GameObject>()), 0u) << "a destroyed object is not the empty handle";
  EXPECT_EQ(set.size(), 2u);
  EXPECT_EQ(score.at(Ref<GameObject>(b)), 2);
  for (const auto& [ref, value] : score)
    if (value == 1) {
      EXPECT_TRUE(ref.WasDestroyed());
      EXPECT_TRUE(ref == nullptr);
    }
  const Ref<Object> asObject = Ref<GameObject>(b);
  EXPECT_TRUE(asObject == b);
}

TEST_F(RefTest, TheCellOutlivesTheObjectWhileHandlesRemain) {
  Ref<GameObject> kept;
  {
    Ref<GameObject> first(GameObject::Create("x"));
    kept = first;
    Object::DestroyImmediate(first.get());
  }
  EXPECT_TRUE(kept.WasDestroyed());
  kept.Reset();
  EXPECT_FALSE(kept.WasDestroyed());
}

}  // namespace
