// A scene that copies without end (a carrier whose popup is itself, each copy copying
// itself again) is held to the frame's copy budget and the world's object limit, each
// with one console line, and the game goes on. A copy that runs out of memory is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

class Carrier : public Component {
 public:
  static constexpr const char* kTypeName = "LimitCarrier";
  void Fields(FieldVisitor& v) override { v.field("popup", popup); }
  // A popup every frame, and each popup a carrier: the copies double every frame.
  void Update() override {
    if (GameObject* p = popup.get()) world().instantiate(*p);
  }
  Ref<GameObject> popup;
};

class Heartbeat : public Component {
 public:
  static constexpr const char* kTypeName = "LimitHeartbeat";
  void Update() override { ++beats; }
  int beats = 0;
};

class Hungry : public Component {
 public:
  static constexpr const char* kTypeName = "LimitHungry";
  static inline bool starved = false;
  void Fields(FieldVisitor& v) override {
    if (starved) throw std::bad_alloc();
    v.field("size", size);
  }
  int size = 3;
};

long linesWith(const Console& console, const std::string& text) {
  return std::count_if(console.lines().begin(), console.lines().end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(InstantiateLimits, ASelfCopyingCarrierStopsAtTheBudgetAndTheLimitWithOneLineEach) {
  World world;
  world.setInstantiateBudget(50);
  world.setObjectLimit(600);
  auto* heart = world.createObject("Heart").addComponent<Heartbeat>();
  GameObject& tpl = world.createTemplate("Carrier");
  tpl.addComponent<Carrier>()->popup = Ref<GameObject>(tpl);  // each copy points at itself
  world.instantiate(tpl);

  world.runFrames(10);
  // Doubling each frame until the budget holds it to 50 copies a frame.
  EXPECT_LE(world.objectCount(), 2u + 10u * 50u);
  EXPECT_EQ(linesWith(world.console(), "budget of 50 copies"), 1);
  EXPECT_EQ(linesWith(world.console(), "'Carrier(Clone)"), 1) << "names the template";

  world.runFrames(30);
  EXPECT_LE(world.objectCount(), 600u);
  EXPECT_GE(world.objectCount(), 550u);
  EXPECT_EQ(linesWith(world.console(), "limit of 600 objects"), 1);
  EXPECT_EQ(linesWith(world.console(), "budget of 50 copies"), 1);
  EXPECT_EQ(heart->beats, 40) << "the game goes on";
}

TEST(InstantiateLimits, TheDefaultsStopARunawayWithinASecond) {
  World world;
  GameObject& tpl = world.createTemplate("Body");
  tpl.addComponent<Carrier>()->popup = Ref<GameObject>(tpl);
  world.instantiate(tpl);
  world.runFrames(60);
  const std::size_t stopped = world.objectCount();
  EXPECT_LE(stopped, World::kDefaultObjectLimit);
  EXPECT_GT(stopped, World::kDefaultObjectLimit - World::kDefaultInstantiateBudget);
  world.runFrames(5);
  EXPECT_EQ(world.objectCount(), stopped) << "no more growth";
  EXPECT_EQ(linesWith(world.console(), "Not instantiating 'Body(Clone)"), 2) << "the budget, then the limit";
  EXPECT_EQ(linesWith(world.console(), "limit of " + std::to_string(World::kDefaultObjectLimit) + " objects"), 1);
}

TEST(InstantiateLimits, TheBudgetIsPerFrameAndARefusalIsReportedAgainAfterAQuietFrame) {
  World world;
  world.setInstantiateBudget(2);
  GameObject& tpl = world.createTemplate("Shot");
  auto copies = [&](int n) {
    int made = 0;
    for (int i = 0; i < n; ++i) made += world.instantiate(tpl) != nullptr;
    return made;
  };
  EXPECT_EQ(copies(5), 2);
  world.step();
  EXPECT_EQ(copies(5), 2);
  EXPECT_EQ(linesWith(world.console(), "Not instantiating 'Shot'"), 1) << "a run of refusals is one line";
  world.step();
  EXPECT_EQ(copies(1), 1);  // a frame without refusals ends the run
  world.step();
  EXPECT_EQ(copies(3), 2);
  EXPECT_EQ(linesWith(world.console(), "Not instantiating 'Shot'"), 2);
}

TEST(InstantiateLimits, ACopyThatRunsOutOfMemoryIsRefusedAndLeavesNothingBehind) {
  World world;
  GameObject& tpl = world.createTemplate("Big");
  tpl.addComponent<Hungry>();
  GameObject& child = world.createTemplate("Part");
  child.transform().setParent(&tpl.transform(), false);
  const std::size_t before = world.objectCount();
  Hungry::starved = true;
  EXPECT_EQ(world.instantiate(tpl), nullptr);
  Hungry::starved = false;
  EXPECT_EQ(world.objectCount(), before);
  EXPECT_EQ(linesWith(world.console(), "Not instantiating 'Big': out of memory"), 1);
  world.step();
  GameObject* copy = world.instantiate(tpl);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().childCount(), 1);
  EXPECT_EQ(copy->getComponent<Hungry>()->size, 3);
}

}  // namespace
