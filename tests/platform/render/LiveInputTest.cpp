#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/packages/Joystick.h"
#include "platform/packages/Joysticks.h"
#include "platform/render/LiveInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

struct LiveInputTest : ::testing::Test {
  World world;
  // Borrowed: the world's input takes ownership in SetUp, so the pointer is fetched before the
  // move.
  LiveInput* live = nullptr;
  GameObject* stick = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    auto source = std::make_unique<LiveInput>(world);
    live = source.get();
    world.input().addSource(std::move(source));
    GameObject& root = world.createObject("Controls");
    canvas = root.addComponent<Canvas>();
    stick = &world.createObject("Stick");
    stick->transform().setParent(&root.transform());
    auto* rt = stick->addComponent<RectTransform>();
    rt->anchoredPosition = {-400, -200};  // centre at (240, 160) from the bottom left
    rt->size = {200, 200};
    stick->addComponent<Joystick>()->joystickName = "Move";
  }
  Vec2 axes() { return Joysticks::of(world).axes("Move"); }
};

TEST_F(LiveInputTest, DevicesReachInputUnderTheScriptedNamesAtTheNextFrame) {
  live->key("left shift", true);
  live->button("Jump", true);
  live->axis("Horizontal", 0.5f);
  live->pointerMoved({900, 500});
  live->mouseMoved({3, -2});
  // Movements within one frame add up: 3 + 1 = 4 across and -2 + 0 = -2 along y.
  live->mouseMoved({1, 0});
  live->text("Hi");
  EXPECT_FALSE(world.input().getKey("left shift"));
  world.step();
  EXPECT_TRUE(world.input().getKey("left shift"));
  EXPECT_TRUE(world.input().getButton("Fire3"));  // left shift
  EXPECT_TRUE(world.input().getButtonDown("Jump"));
  EXPECT_FLOAT_EQ(world.input().getAxis("Horizontal"), 0.5f);
  EXPECT_EQ(world.input().mousePosition(), (Vec2{900, 500}));
  EXPECT_FLOAT_EQ(world.input().getAxis("Mouse X"), 4);
  EXPECT_FLOAT_EQ(world.input().getAxis("Mouse Y"), -2);
  EXPECT_EQ(world.input().inputString(), "Hi");
  world.step();
  // Mouse movement lasts its frame; held keys stay held.
  EXPECT_FLOAT_EQ(world.input().getAxis("Mouse X"), 0);
  EXPECT_TRUE(world.input().getKey("left shift"));
}

TEST_F(LiveInputTest, APressOnTheStickDragsItInsteadOfPressingTheMouse) {
  // 50 to the right of the centre, over a half width of 100, gives 0.5.
  live->pointerMoved({290, 160});
  live->pointerButton(0, true);
  world.step();
  EXPECT_EQ(live->heldJoystick(), "Move");
  EXPECT_FLOAT_EQ(axes().x, 0.5f);
  EXPECT_FLOAT_EQ(axes().y, 0);
  EXPECT_FALSE(world.input().getMouseButton(0));

  // Dragged far past the rim it stays at full deflection, also outside its rectangle.
  live->pointerMoved({240, 560});
  // 400 above the centre would be 4 half heights; the axis is held at 1.
  world.step();
  EXPECT_FLOAT_EQ(axes().y, 1);

  live->pointerButton(0, false);
  world.step();
  EXPECT_EQ(axes(), (Vec2{0, 0}));
  EXPECT_EQ(live->heldJoystick(), "");
  // The mouse never saw the press, so it must not see a release.
  EXPECT_FALSE(world.input().getMouseButtonUp(0));
}

TEST_F(LiveInputTest, APressBesideOrOnAHiddenStickIsAMousePress) {
  struct Case {
    const char* what;
    Vec2 at;
    bool canvasEnabled;
  };
  // The stick covers x 140 to 340 and y 60 to 260, so (700, 400) is outside, while (240, 160) is
  // its centre and misses only because the canvas is off.
  for (const Case& c : {Case{"beside the stick", {700, 400}, true}, Case{"on a hidden stick", {240, 160}, false}}) {
    SCOPED_TRACE(c.what);
    canvas->setEnabled(c.canvasEnabled);
    live->pointerMoved(c.at);
    live->pointerButton(0, true);
    world.step();
    EXPECT_TRUE(world.input().getMouseButtonDown(0));
    EXPECT_EQ(axes(), (Vec2{0, 0}));
    // Both cases share one world, so the button must be up again before the next press can count
    // as new.
    live->pointerButton(0, false);
    world.step();
    EXPECT_TRUE(world.input().getMouseButtonUp(0));
  }
}

}  // namespace
