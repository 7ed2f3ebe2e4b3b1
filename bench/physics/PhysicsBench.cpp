// Cost of one physics step: 500 dynamic bodies tumbling in a walled pen that holds 200 static
// triggers, with a listener on every trigger (so the event pass does real work).
#include <benchmark/benchmark.h>

#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace engine;

class Counter : public Component {
 public:
  int events = 0;
  void OnTriggerEnter(Collider*) override { ++events; }
  void OnTriggerStay(Collider*) override { ++events; }
  void OnTriggerExit(Collider*) override { ++events; }
};

void Wall(Vector3 position, Vector3 size) {
  GameObject* go = GameObject::Create("wall");
  go->transform()->SetPosition(position);
  go->AddComponent<BoxCollider>()->SetSize(size);
}

void BuildPen(int bodies, int triggers) {
  constexpr float kHalf = 15.f;
  Wall({0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf});
  Wall({kHalf + 0.5f, 5, 0}, {1, 10, 2 * kHalf});
  Wall({-kHalf - 0.5f, 5, 0}, {1, 10, 2 * kHalf});
  Wall({0, 5, kHalf + 0.5f}, {2 * kHalf, 10, 1});
  Wall({0, 5, -kHalf - 0.5f}, {2 * kHalf, 10, 1});
  Random::InitState(7);
  for (int i = 0; i < triggers; ++i) {
    GameObject* go = GameObject::Create("gate");
    go->transform()->SetPosition({Random::Range(-kHalf, kHalf), Random::Range(0.5f, 3.f), Random::Range(-kHalf, kHalf)});
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize({2, 2, 0.3f});
    box->SetIsTrigger(true);
    go->AddComponent<Counter>();
  }
  for (int i = 0; i < bodies; ++i) {
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition({Random::Range(-kHalf + 1, kHalf - 1), Random::Range(1.f, 8.f), Random::Range(-kHalf + 1, kHalf - 1)});
    if (i % 2) {
      go->AddComponent<SphereCollider>()->SetRadius(0.4f);
    } else {
      go->AddComponent<BoxCollider>()->SetSize({0.7f, 0.7f, 0.7f});
    }
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetSleepThreshold(0.f);  // keep every body awake: the figure is the busy case
    rb->SetVelocity({Random::Range(-5.f, 5.f), 0, Random::Range(-5.f, 5.f)});
  }
}

void BM_PhysicsStep500BodiesAnd200Triggers(benchmark::State& state) {
  Engine engine;
  BuildPen(500, 200);
  PhysicsWorld* world = PhysicsWorld::Current();
  for (int i = 0; i < 100; ++i) world->Step(0.02f);  // let the pile form
  for (auto _ : state) world->Step(0.02f);
  state.counters["bodies"] = world->bodyCount();
  state.counters["colliders"] = world->colliderCount();
}
BENCHMARK(BM_PhysicsStep500BodiesAnd200Triggers)->Unit(benchmark::kMillisecond);

// The same pen with nothing moving but the static sync: the fixed cost the world adds per step.
void BM_PhysicsStepStaticOnly(benchmark::State& state) {
  Engine engine;
  BuildPen(0, 200);
  PhysicsWorld* world = PhysicsWorld::Current();
  for (auto _ : state) world->Step(0.02f);
}
BENCHMARK(BM_PhysicsStepStaticOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
