// Cost of the puppets per frame of one physics step: 20 puppets of 15 muscles (the enemy rig of
// the content) walking with their animated targets and being hit in turn; beside it the reference
// of the same 300 bodies with no joints, no drive and no animation.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/Puppet.h"
#include "engine/puppet/PuppetBalance.h"
#include "engine/puppet/PuppetRig.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace {

using namespace engine;

constexpr int kPuppets = 20;

void Ground() {
  GameObject* go = GameObject::Create("ground");
  go->transform()->SetPosition({0, -0.5f, 40});
  go->AddComponent<BoxCollider>()->SetSize({80, 1, 120});
}

struct Walker {
  Transform* target;
  Puppet* puppet;
};

std::vector<Walker> BuildPuppets(const PuppetRig& rig) {
  std::vector<Walker> out;
  for (int i = 0; i < kPuppets; ++i) {
    GameObject* root = GameObject::Create("enemy");
    root->transform()->SetPosition({static_cast<float>(i % 5) * 3.f - 6.f, 0, static_cast<float>(i / 5) * 3.f});
    GameObject* character = GameObject::Create("character", root->transform());
    auto* animator = character->AddComponent<Animator>("enemies/anim/humanoid");
    animator->SetSkeleton(rig.skeleton);
    GameObject* puppetObject = GameObject::Create("puppet", root->transform());
    Puppet* puppet = Puppet::Build(*puppetObject, rig, animator, 0);
    puppetObject->AddComponent<PuppetBalance>(puppet);
    animator->SetFloat("Forward", 0.8f);
    animator->Play("Walk", 0, static_cast<float>(i) / kPuppets);
    out.push_back({character->transform(), puppet});
  }
  return out;
}

void BM_PuppetsWalkingAndHit(benchmark::State& state) {
  Engine engine{std::make_unique<VirtualClock>(0.02)};  // one physics step per frame
  Ground();
  const auto rig = PuppetRig::Load("enemies/rigs/humanoid");
  std::vector<Walker> walkers = BuildPuppets(*rig);
  Random::InitState(11);
  int frame = 0;
  auto step = [&] {
    for (Walker& w : walkers) w.target->SetPosition(w.target->position() + Vector3(0, 0, 1.5f * 0.02f));
    if (++frame % 10 == 0) {
      Walker& w = walkers[static_cast<size_t>(Random::Range(0, kPuppets))];
      const int m = Random::Range(0, static_cast<int>(w.puppet->muscles.size()));
      w.puppet->Hit(m, 2.f, Vector3(0, 0, 800.f), w.puppet->muscles[static_cast<size_t>(m)].rigidbody->position());
    }
    engine.Tick();
  };
  for (int i = 0; i < 50; ++i) step();  // settle on their feet
  for (auto _ : state) step();
  state.counters["muscles"] = static_cast<double>(walkers.size() * walkers.front().puppet->muscles.size());
  state.counters["per_puppet"] =
      benchmark::Counter(kPuppets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PuppetsWalkingAndHit)->Unit(benchmark::kMillisecond);

// The reference: as many free bodies of a muscle's shape resting side by side on the same ground,
// awake, with no joints, no drive and no animation.
void BM_Reference300FreeBodies(benchmark::State& state) {
  Engine engine{std::make_unique<VirtualClock>(0.02)};
  Ground();
  for (int i = 0; i < kPuppets * 15; ++i) {
    GameObject* go = GameObject::Create("part");
    go->transform()->SetPosition({static_cast<float>(i % 20) - 10.f, 0.3f, static_cast<float>(i / 20)});
    auto* capsule = go->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.06f);
    capsule->SetHeight(0.3f);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetSleepThreshold(0.f);
  }
  for (int i = 0; i < 50; ++i) engine.Tick();
  for (auto _ : state) engine.Tick();
  state.counters["per_puppet"] =
      benchmark::Counter(kPuppets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Reference300FreeBodies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
