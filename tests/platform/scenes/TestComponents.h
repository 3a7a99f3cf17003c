#pragma once
// Components that scene files in these tests build.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneManager.h"

namespace scenetest {

enum class Mode { Walk, Run, Fly };

struct Drop {
  int id = 0;
  float chance = 0;
  engine::Ref<engine::GameObject> prefab;
  void Fields(engine::FieldVisitor& v) {
    v.field("id", id);
    v.field("chance", chance);
    v.field("prefab", prefab);
  }
};

// A field of every kind a component can declare.
class Probe : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Probe";

  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  engine::Vec2 v2{0, 0};
  engine::Vec3 v3{0, 0, 0};
  engine::Quat rot{1, 0, 0, 0};
  engine::Color tint;
  engine::Rect area;
  Mode mode = Mode::Walk;
  engine::Ref<engine::GameObject> target;
  engine::Ref<Probe> partner;
  std::vector<int> numbers;
  std::vector<Drop> drops;
  std::array<int, 3> slots{};
  std::vector<engine::Ref<engine::GameObject>> points;

  // What the creation hook saw: fields of other objects are set before any hook runs.
  bool awake = false;
  int partnerCountAtAwake = -1;

  void Fields(engine::FieldVisitor& v) override {
    v.field("flag", flag);
    v.field("count", count);
    v.field("speed", speed);
    v.field("label", label);
    v.field("v2", v2);
    v.field("v3", v3);
    v.field("rot", rot);
    v.field("tint", tint);
    v.field("area", area);
    v.field("mode", mode, 3);
    v.field("target", target);
    v.field("partner", partner);
    v.field("numbers", numbers);
    v.field("drops", drops);
    v.field("slots", slots);
    v.field("points", points);
  }
  void Awake() override {
    awake = true;
    if (Probe* p = partner.get()) partnerCountAtAwake = p->count;
  }
};

// Counts its start steps (survivors get no second start) and notes the active scene at creation.
class Marker : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Marker";
  int value = 0;
  int starts = 0;
  std::string activeSceneAtAwake;
  void Fields(engine::FieldVisitor& v) override { v.field("value", value); }
  void Awake() override { activeSceneAtAwake = world().system<engine::SceneManager>().activeSceneName(); }
  void Start() override { ++starts; }
};

// A world system that nothing has asked for before a scene's creation hook does.
class LateSystem : public engine::WorldSystem {
 public:
  explicit LateSystem(engine::World&) {}
};

// A system that runs after the scene manager at each hook.
class AfterScenesSystem : public engine::WorldSystem {
 public:
  explicit AfterScenesSystem(engine::World&) {}
  int systemOrder() const override { return 100; }
  void endOfFrame() override { ++frames; }
  int frames = 0;
};

class NeedsLateSystem : public engine::Component {
 public:
  static constexpr const char* kTypeName = "NeedsLateSystem";
  void Awake() override { world().system<LateSystem>(); }
};

inline void registerTestComponents() {
  engine::Console unused;
  engine::TypeRegistry(unused).add<Probe>().add<Marker>().add<NeedsLateSystem>();
}

}  // namespace scenetest
