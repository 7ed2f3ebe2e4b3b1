/*
 * Gives each test its own engine, helpers that build named objects, and a record of the contacts
 * they report. The builders return the collider, through which a test reaches the object to add a
 * body or a listener. While the engine steps, the listeners append to containers owned by the
 * fixture, and the test then drains the journal and compares it. Object names end up in the
 * journal lines, so expected strings depend on them.
 */
#pragma once
// Shared scaffolding of the physics tests: an engine on the virtual clock and a component that
// writes every contact callback it gets into a journal as "<receiver>.<Callback>(<other>)".
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace physics_test {

using namespace engine;
using Journal = std::vector<std::string>;

class Probe : public Component {
 public:
  Probe(Journal* journal, std::vector<Collision>* collisions) : journal_(journal), collisions_(collisions) {}
  void OnTriggerEnter(Collider* other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Collider* other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Collider* other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Collision& c) override { Keep("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Keep("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Keep("CollisionExit", c); }

 private:
  // A null other is written as "null", so a gate whose partner was destroyed yields
  // "gate.TriggerExit(null)".
  void Note(const char* what, Collider* other) {
    journal_->push_back(name() + "." + what + "(" + (other ? other->name() : std::string("null")) + ")");
  }
  void Keep(const char* what, const Collision& c) {
    Note(what, c.collider);
    if (collisions_) collisions_->push_back(c);
  }
  // Borrowed and used without a check, so it must be non-null and outlive the component.
  Journal* journal_;
  // May be null; collisions are then journalled but not copied.
  std::vector<Collision>* collisions_;
};

class PhysicsTest : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so both containers have to stay declared above the
  // engine.
  Journal journal;                  // outlives the engine: teardown may still report
  std::vector<Collision> collisions;  // copies; pointers inside are only for the callback
  Engine engine{std::make_unique<VirtualClock>(0.02)};  // one 0.02 s physics step per frame

  GameObject* Make(const std::string& name, Vector3 position) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go;
  }
  // The size is the full edge length: a unit box at z 6 has its near face at z 5.5.
  BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size = Vector3::one()) {
    auto* box = Make(name, position)->AddComponent<BoxCollider>();
    box->SetSize(size);
    return box;
  }
  SphereCollider* Sphere(const std::string& name, Vector3 position, float radius = 0.5f) {
    auto* sphere = Make(name, position)->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    return sphere;
  }
  Probe* Listen(GameObject* go) { return go->AddComponent<Probe>(&journal, &collisions); }
  // Gravity is off unless asked for, so a body moves only through what the test does to it.
  Rigidbody* Body(GameObject* go, bool kinematic = false, bool gravity = false) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(kinematic);
    rb->SetUseGravity(gravity);
    return rb;
  }
  Journal Take() { return std::exchange(journal, {}); }
  // Drains the whole journal, not just the matches: after TakeMatching("Exit") the Enter lines are
  // lost too.
  Journal TakeMatching(const std::string& fragment) {
    Journal out;
    for (auto& line : Take())
      if (line.find(fragment) != std::string::npos) out.push_back(line);
    return out;
  }
};

}  // namespace physics_test
