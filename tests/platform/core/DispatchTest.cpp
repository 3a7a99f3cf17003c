// Frame calls go to a dense list of the running components: changes made during a pass
// take effect from the next pass, removals during a pass are skipped safely, and the
// execution order (type order, then creation) holds through every change.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"

using namespace engine;

namespace {

std::vector<std::string>& calls() {
  static std::vector<std::string> log;
  return log;
}

class Actor : public Component {
 public:
  static constexpr const char* kTypeName = "DispatchActor";
  std::string name;
  std::function<void()> onUpdate;
  int starts = 0;
  void Start() override { ++starts; }
  void Update() override {
    calls().push_back(name);
    if (onUpdate) onUpdate();
  }
  void LateUpdate() override { calls().push_back(name + ".late"); }
};

class Early : public Actor {
 public:
  static constexpr const char* kTypeName = "DispatchEarly";
  static void Describe(TypeBuilder<Early>& t) { t.order(-10); }
};

struct Dispatch : ::testing::Test {
  World world;
  Actor* make(const std::string& name) {
    auto* a = world.createObject(name).addComponent<Actor>();
    a->name = name;
    return a;
  }
  std::vector<std::string> frame() {
    calls().clear();
    world.step();
    return calls();
  }
  void SetUp() override { calls().clear(); }
};

TEST_F(Dispatch, EnablingDuringUpdateRunsFromTheNextPass) {
  Actor* a = make("a");
  Actor* b = make("b");
  world.step();
  b->setEnabled(false);
  a->onUpdate = [&] { b->setEnabled(true); };
  // b comes after a in the list, yet waits for the next pass; the late pass is one.
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "a.late", "b.late"}));
  a->onUpdate = nullptr;
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "b", "a.late", "b.late"}));
}

TEST_F(Dispatch, ActivatingDuringUpdateRunsFromTheNextPass) {
  Actor* a = make("a");
  Actor* b = make("b");
  world.step();
  b->gameObject().setActive(false);
  a->onUpdate = [&] { b->gameObject().setActive(true); };
  EXPECT_EQ(frame(), (std::vector<std::string>{"a", "a.late", "b.late"}));
}

TEST_F(Dispatch, RemovalsDuringAPassAreSkippedSafely) {
  struct Case {
    const char* name;
    std::function<void(Actor& self, Actor& later)> act;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"disable a later one", [](Actor&, Actor& later) { later.setEnabled(false); }, {"a", "c", "a.late", "c.late"}},
      {"deactivate a later one", [](Actor&, Actor& later) { later.gameObject().setActive(false); },
       {"a", "c", "a.late", "c.late"}},
      {"disable itself", [](Actor& self, Actor&) { self.setEnabled(false); }, {"a", "b", "c", "b.late", "c.late"}},
      // A destroy waits for the end of the frame: the later one still gets its calls.
      {"destroy a later one", [](Actor& self, Actor& later) { self.world().destroy(later); },
       {"a", "b", "c", "a.late", "b.late", "c.late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls().clear();
    World w;
    std::vector<Actor*> actors;
    for (const char* n : {"a", "b", "c"}) {
      actors.push_back(w.createObject(n).addComponent<Actor>());
      actors.back()->name = n;
    }
    w.step();
    Actor& self = *actors[0];
    Actor& later = *actors[1];
    self.onUpdate = [&] {
      c.act(self, later);
      self.onUpdate = nullptr;
    };
    calls().clear();
    w.step();
    EXPECT_EQ(calls(), c.expected);
  }
}

TEST_F(Dispatch, OrderHoldsThroughDisablingAndEnablingAgain) {
  Actor* a = make("a");
  make("b");
  auto* early = world.createObject("early").addComponent<Early>();
  early->name = "early";
  world.step();
  a->setEnabled(false);
  early->setEnabled(false);
  world.step();
  a->setEnabled(true);
  early->setEnabled(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"early", "a", "b", "early.late", "a.late", "b.late"}));
}

TEST_F(Dispatch, AStartQueuedWhileDisabledRunsOnceWhenEnabledAgain) {
  auto* c = world.createObject("c").addComponent<Actor>();
  c->name = "c";
  // Toggled twice before its start step, then disabled through one start pass.
  c->setEnabled(false);
  c->setEnabled(true);
  c->setEnabled(false);
  EXPECT_TRUE(frame().empty());
  c->setEnabled(true);
  EXPECT_EQ(frame(), (std::vector<std::string>{"c", "c.late"}));
  frame();
  EXPECT_EQ(c->starts, 1);
}

}  // namespace
