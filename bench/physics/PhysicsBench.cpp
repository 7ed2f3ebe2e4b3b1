// Cost of one physics step, through the engine's world and through Bullet alone on the same scene
// (same shapes, flags, masses, damping and start poses), in one run, with the ratio printed at the
// end. Two scenes: a pen where 500 bodies tumble among 200 static triggers with a listener on
// every trigger (new contacts begin all the time), and a settled floor where 400 bodies rest in a
// grid, half of them inside triggers (no contact begins or ends: the steady state). Heap
// allocations are counted per step by a counting operator new.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

std::atomic<long long> g_allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace engine;

constexpr float kStep = 0.02f;
constexpr float kAngularDrag = 0.05f;  // the Rigidbody default

// What both worlds are built from.
struct Block {
  Vector3 position, size;
  bool trigger = false;
};
struct Ball {
  Vector3 position, velocity;
  bool sphere = false;  // else a box
  float extent = 0.f;   // radius, or box side
};
struct Scene {
  std::vector<Block> blocks;
  std::vector<Ball> balls;
};

Scene Pen(int bodies, int triggers) {
  constexpr float kHalf = 15.f;
  Scene s;
  s.blocks = {{{0, -0.5f, 0}, {2 * kHalf, 1, 2 * kHalf}},
              {{kHalf + 0.5f, 5, 0}, {1, 10, 2 * kHalf}},
              {{-kHalf - 0.5f, 5, 0}, {1, 10, 2 * kHalf}},
              {{0, 5, kHalf + 0.5f}, {2 * kHalf, 10, 1}},
              {{0, 5, -kHalf - 0.5f}, {2 * kHalf, 10, 1}}};
  std::mt19937 rng(7);
  auto range = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
  for (int i = 0; i < triggers; ++i)
    s.blocks.push_back({{range(-kHalf, kHalf), range(0.5f, 3.f), range(-kHalf, kHalf)}, {2, 2, 0.3f}, true});
  for (int i = 0; i < bodies; ++i) {
    const Vector3 at{range(-kHalf + 1, kHalf - 1), range(1.f, 8.f), range(-kHalf + 1, kHalf - 1)};
    const Vector3 v{range(-5.f, 5.f), 0, range(-5.f, 5.f)};
    s.balls.push_back({at, v, i % 2 == 1, i % 2 ? 0.4f : 0.7f});
  }
  return s;
}

// Boxes resting on the floor in a grid; every other one stands in a trigger.
Scene SettledFloor(int side) {
  Scene s;
  s.blocks.push_back({{0, -0.5f, 0}, {2.f * side + 4, 1, 2.f * side + 4}});
  for (int x = 0; x < side; ++x) {
    for (int z = 0; z < side; ++z) {
      const Vector3 at{2.f * x - side, 0.35f, 2.f * z - side};
      s.balls.push_back({at, Vector3::zero(), false, 0.7f});
      if ((x + z) % 2 == 0) s.blocks.push_back({at, {1.2f, 1.2f, 1.2f}, true});
    }
  }
  return s;
}

// ---------------------------------------------------------------- through the engine

class Counter : public Component {
 public:
  int events = 0;
  void OnTriggerEnter(Collider*) override { ++events; }
  void OnTriggerStay(Collider*) override { ++events; }
  void OnTriggerExit(Collider*) override { ++events; }
};

void BuildInEngine(const Scene& s) {
  for (const Block& b : s.blocks) {
    GameObject* go = GameObject::Create(b.trigger ? "gate" : "wall");
    go->transform()->SetPosition(b.position);
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(b.size);
    if (b.trigger) {
      box->SetIsTrigger(true);
      go->AddComponent<Counter>();
    }
  }
  for (const Ball& b : s.balls) {
    GameObject* go = GameObject::Create("ball");
    go->transform()->SetPosition(b.position);
    if (b.sphere) {
      go->AddComponent<SphereCollider>()->SetRadius(b.extent);
    } else {
      go->AddComponent<BoxCollider>()->SetSize({b.extent, b.extent, b.extent});
    }
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetSleepThreshold(0.f);  // keep every body awake: the figure is the busy case
    rb->SetVelocity(b.velocity);
  }
}

void StepEngine(benchmark::State& state, const Scene& scene) {
  Engine engine;
  BuildInEngine(scene);
  PhysicsWorld* world = PhysicsWorld::Current();
  for (int i = 0; i < 100; ++i) world->Step(kStep);  // let the pile form
  long long steps = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    world->Step(kStep);
    ++steps;
  }
  state.counters["allocs_per_step"] = double(g_allocations.load() - before) / double(std::max(1LL, steps));
  state.counters["colliders"] = world->colliderCount();
}

// ---------------------------------------------------------------- through Bullet alone

// The engine's world as Bullet sees it: static and trigger objects, bodies with their own shapes,
// the same damping; after each step the manifolds are walked for touching points, as anything
// raising contact events must.
class RawWorld {
 public:
  explicit RawWorld(const Scene& s) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    for (const Block& b : s.blocks) {
      auto& shape = shapes_.emplace_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
      auto& o = objects_.emplace_back(std::make_unique<btCollisionObject>());
      o->setCollisionShape(shape.get());
      o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (b.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
      o->forceActivationState(b.trigger ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
      o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
      world_.addCollisionObject(o.get());
    }
    const float d = 1.f - std::pow(1.f + kAngularDrag * kStep, -1.f / kStep);
    for (const Ball& b : s.balls) {
      btCollisionShape* shape = shapes_
                                    .emplace_back(b.sphere ? std::unique_ptr<btCollisionShape>(std::make_unique<btSphereShape>(b.extent))
                                                           : std::make_unique<btBoxShape>(btVector3(1, 1, 1) * (b.extent * 0.5f)))
                                    .get();
      btVector3 inertia;
      shape->calculateLocalInertia(1.f, inertia);
      const btTransform at(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z));
      auto& motion = motions_.emplace_back(std::make_unique<btDefaultMotionState>(at));
      btRigidBody::btRigidBodyConstructionInfo info(1.f, motion.get(), shape, inertia);
      auto& body = bodies_.emplace_back(std::make_unique<btRigidBody>(info));
      body->setSleepingThresholds(0, 0);
      body->setContactProcessingThreshold(0);  // as the engine sets a lone shape
      body->setDamping(0, d);
      body->setLinearVelocity(btVector3(b.velocity.x, b.velocity.y, b.velocity.z));
      world_.addRigidBody(body.get());
    }
  }
  ~RawWorld() {
    for (auto& b : bodies_) world_.removeRigidBody(b.get());
    for (auto& o : objects_) world_.removeCollisionObject(o.get());
  }
  int Step() {
    world_.stepSimulation(kStep, 0, kStep);
    int touching = 0;
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      for (int p = 0; p < m->getNumContacts(); ++p) touching += m->getContactPoint(p).getDistance() <= 0.01f;
    }
    return touching;
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btDefaultMotionState>> motions_;
  std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

void StepRaw(benchmark::State& state, const Scene& scene) {
  RawWorld world(scene);
  for (int i = 0; i < 100; ++i) world.Step();
  long long steps = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.Step());
    ++steps;
  }
  state.counters["allocs_per_step"] = double(g_allocations.load() - before) / double(std::max(1LL, steps));
}

void BM_Pen_Engine(benchmark::State& state) { StepEngine(state, Pen(500, 200)); }
void BM_Pen_Bullet(benchmark::State& state) { StepRaw(state, Pen(500, 200)); }
void BM_Settled_Engine(benchmark::State& state) { StepEngine(state, SettledFloor(20)); }
void BM_Settled_Bullet(benchmark::State& state) { StepRaw(state, SettledFloor(20)); }
BENCHMARK(BM_Pen_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pen_Bullet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Settled_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Settled_Bullet)->Unit(benchmark::kMicrosecond);

// The pen with nothing moving but the static sync: the fixed cost the world adds per step.
void BM_PhysicsStepStaticOnly(benchmark::State& state) {
  Engine engine;
  BuildInEngine(Pen(0, 200));
  PhysicsWorld* world = PhysicsWorld::Current();
  for (auto _ : state) world->Step(kStep);
}
BENCHMARK(BM_PhysicsStepStaticOnly)->Unit(benchmark::kMicrosecond);

// Prints the console table, then engine / Bullet per scene.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration) cpu_[run.benchmark_name()] = run.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* scene : {"Pen", "Settled"}) {
      const auto engine = cpu_.find(std::string("BM_") + scene + "_Engine");
      const auto raw = cpu_.find(std::string("BM_") + scene + "_Bullet");
      if (engine != cpu_.end() && raw != cpu_.end() && raw->second > 0)
        std::printf("%s: engine / Bullet = %.3f\n", scene, engine->second / raw->second);
    }
  }

 private:
  std::map<std::string, double> cpu_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
