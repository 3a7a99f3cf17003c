#pragma once
// Small helpers for the physics tests: a world stepped one fixed step per frame, a component
// that writes down the contacts its object receives, and builders for common objects.
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/GroundCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace physics_test {

using namespace engine;

// Writes "enter Other", "stay Other", "exit Other" and "hit Other" for each contact, also
// to `journal` (as "Own: enter Other") when set, which outlives the object.
class ContactLog : public Component {
 public:
  static constexpr const char* kTypeName = "ContactLog";
  std::vector<std::string> events;
  std::vector<std::string>* journal = nullptr;
  std::vector<Collision> collisions;
  // Set to destroy (or hide) the own object, or destroy the other one, on an enter.
  bool destroyOnEnter = false;
  bool hideOnEnter = false;
  bool destroyOtherOnEnter = false;

  void OnTriggerEnter(Collider& other) override {
    note("enter " + other.gameObject().name());
    react();
    if (destroyOtherOnEnter) world().destroy(other.gameObject());
  }
  void OnTriggerStay(Collider& other) override { note("stay " + other.gameObject().name()); }
  void OnTriggerExit(Collider& other) override { note("exit " + other.gameObject().name()); }
  void OnCollisionEnter(const Collision& c) override {
    note("hit " + c.gameObject->name());
    collisions.push_back(c);
    react();
  }

  int count(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e;
    return n;
  }
  // Events that are not stays.
  std::vector<std::string> changes() const {
    std::vector<std::string> out;
    for (const auto& x : events)
      if (x.rfind("stay ", 0) != 0) out.push_back(x);
    return out;
  }

 private:
  void note(const std::string& e) {
    events.push_back(e);
    if (journal && e.rfind("stay ", 0) != 0) journal->push_back(gameObject().name() + ": " + e);
  }
  void react() {
    if (destroyOnEnter) world().destroy(gameObject());
    if (hideOnEnter) gameObject().setActive(false);
  }
};

constexpr float kStep = 0.02f;  // one frame = one fixed step

struct Scene {
  World world;
  Physics& physics = world.system<Physics>();

  void steps(int n) { world.runFrames(n, kStep); }

  GameObject& object(const std::string& name, Vec3 position) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    return o;
  }
  BoxCollider& box(const std::string& name, Vec3 position, Vec3 size = {1, 1, 1}, bool trigger = false) {
    auto* b = object(name, position).addComponent<BoxCollider>();
    b->setSize(size);
    b->setTrigger(trigger);
    return *b;
  }
  SphereCollider& sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
    auto* s = object(name, position).addComponent<SphereCollider>();
    s->setRadius(radius);
    return *s;
  }
  Rigidbody& body(Collider& c, bool kinematic = false) {
    auto* rb = c.gameObject().addComponent<Rigidbody>();
    rb->setKinematic(kinematic);
    return *rb;
  }
  GroundCollider& ground(float height = 0) { return *object("Ground", {0, height, 0}).addComponent<GroundCollider>(); }
  CharacterController& controller(const std::string& name, Vec3 position) {
    auto* cc = object(name, position).addComponent<CharacterController>();
    cc->setCenter({0, 1, 0});
    return *cc;
  }
  ContactLog& log(Component& c) { return *c.gameObject().addComponent<ContactLog>(); }
  bool said(const std::string& text) { return world.console().countContaining(text) > 0; }
};

}  // namespace physics_test
