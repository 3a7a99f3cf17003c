#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasEvents.h"
#include "platform/ui/HoldButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/view/Screen.h"
#include "tests/platform/ui/UiTestParts.h"

using namespace engine;

namespace {

// The operation is a plain name that is looked up on the target's components when the call is
// delivered, so a wrong name shows up then and not here. For a kind other than None the caller
// still has to fill in the matching value field.
UiCall call(GameObject& target, std::string op, ArgKind kind = ArgKind::None) {
  UiCall c;
  c.target = &target;
  c.operation = std::move(op);
  c.argument = kind;
  return c;
}

// A menu canvas (1280 x 720) with a button "Play" of 200 x 80 in the middle of the screen
// and a hold button "Up" at the left; both call a receiver on the object "Menu".
struct MenuScene {
  // The order of these members matters: element() uses world and hud, and runs from the
  // initialisers of play and up, so both must already exist by then.
  World world;
  GameObject& hud = world.createObject("HUD");
  Canvas* canvas = hud.addComponent<Canvas>();
  GameObject& menu = world.createObject("Menu");
  uitest::Receiver* receiver = menu.addComponent<uitest::Receiver>();
  GameObject& play = element("Play", {0, 0}, {200, 80});
  Button* button = play.addComponent<Button>();
  GameObject& up = element("Up", {-500, 0}, {100, 100});
  HoldButton* hold = up.addComponent<HoldButton>();

  MenuScene() {
    play.addComponent<Image>()->sprite = "play";
    button->onClick.push_back(call(menu, "Ping"));
    hold->onPress.push_back(call(menu, "Down"));
    hold->onRelease.push_back(call(menu, "Up"));
  }
  GameObject& element(const char* name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
    GameObject& o = world.createObject(name);
    // Without a parent the element hangs under the HUD, and its position counts from the centre of
    // the screen; with one, from the centre of the parent.
    o.transform().setParent(parent ? parent : &hud.transform());
    auto* r = o.addComponent<RectTransform>();
    r->anchoredPosition = position;
    r->size = size;
    return o;
  }
  // Presses the pointer at `at` (pixels from the bottom left) for a frame, then releases it at `to`.
  void tap(Vec2 at, Vec2 to) {
    world.input().setMousePosition(at);
    world.input().setMouseButton(0, true);
    // The press and the release each get a frame of their own, so that both states of the mouse
    // button are seen. The pointer moves between them, which lets a click end somewhere else than
    // it began.
    world.step();
    world.input().setMousePosition(to);
    world.input().setMouseButton(0, false);
    world.step();
  }
  static constexpr Vec2 kCentre{640, 360};
};

// Inherits the scene, so that tests use its members directly and each gets a fresh one.
struct CanvasTest : ::testing::Test, MenuScene {};

TEST_F(CanvasTest, ClickingAButtonCallsItsBindingsWithTheirArguments) {
  UiCall add = call(menu, "Add", ArgKind::Int);
  add.intValue = 7;
  UiCall scale = call(menu, "Scale", ArgKind::Float);
  scale.floatValue = 2.5f;
  UiCall say = call(menu, "Say", ArgKind::Text);
  say.textValue = "hi";
  UiCall wrongKind = call(menu, "Add", ArgKind::Text);
  UiCall orphan;
  orphan.operation = "Ping";
  // Replaces the "Ping" bound by the constructor. Four of the seven bindings can be delivered; the
  // missing operation, the text for "Add" and the call without a target are each reported, and
  // none of them stops the calls around it.
  button->onClick = {call(menu, "Ping"), add, scale, say, call(menu, "Missing"), wrongKind, orphan};

  // The call only queues the click and returns whether a button was found to take it.
  ASSERT_TRUE(clickButton(world, "Play"));
  EXPECT_TRUE(receiver->calls.empty()) << "delivered at the next frame";
  world.step();
  EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Add 7", "Scale 2.500000", "Say hi"}));
  EXPECT_TRUE(world.console().contains("Button \"Play\": no component of \"Menu\" has the operation \"Missing\""));
  EXPECT_TRUE(world.console().contains("Button \"Play\": the target of \"Ping\" is missing"));
  EXPECT_EQ(world.console().countContaining("Cannot call"), 1) << "an argument that does not fit is refused";
  world.step();
  EXPECT_EQ(receiver->calls.size(), 4u) << "one click, one delivery";
}

TEST_F(CanvasTest, APointerClickNeedsThePressAndTheReleaseOnTheButton) {
  struct Case {
    const char* what;
    Vec2 at, to;
    std::size_t calls;
  };
  // "Play" covers x 540 to 740 and y 320 to 400. The first release, at (730, 390), is still
  // inside; the second, at x 750, is past the right edge; the last press, at y 410, is above the
  // top.
  const Case cases[] = {
      {"pressed and released on it", kCentre, kCentre + Vec2{90, 30}, 1},
      {"released beside it", kCentre, kCentre + Vec2{110, 0}, 0},
      {"pressed beside it", kCentre + Vec2{0, 50}, kCentre, 0},
  };
  for (const Case& c : cases) {
    receiver->calls.clear();
    tap(c.at, c.to);
    EXPECT_EQ(receiver->calls.size(), c.calls) << c.what;
  }
}

TEST(CanvasBlocked, HiddenDisabledCoveredOrNonInteractableButtonsCannotBeClicked) {
  struct Case {
    const char* what;
    std::function<void(MenuScene&)> setup;
    // A covering image stops the pointer but not clickButton, which goes by name, so that case
    // alone expects true. The other cases make the button itself unusable, and both ways refuse
    // it.
    bool queued;  // clickButton still finds it
  };
  const Case cases[] = {
      {"inactive object", [](MenuScene& t) { t.play.setActive(false); }, false},
      {"disabled canvas", [](MenuScene& t) { t.canvas->setEnabled(false); }, false},
      {"not interactable", [](MenuScene& t) { t.button->interactable = false; }, false},
      {"disabled button", [](MenuScene& t) { t.button->setEnabled(false); }, false},
      {"covered by a later image", [](MenuScene& t) { t.element("Cover", {0, 0}, {1280, 720}).addComponent<Image>(); },
       true},
  };
  for (const Case& c : cases) {
    // A new scene for each case, because the setups change the button or canvas and would
    // otherwise add up.
    MenuScene t;
    c.setup(t);
    t.tap(MenuScene::kCentre, MenuScene::kCentre);
    EXPECT_TRUE(t.receiver->calls.empty()) << c.what;
    EXPECT_EQ(clickButton(t.world, "Play"), c.queued) << c.what;
  }
}

TEST_F(CanvasTest, AnImageBelowTheButtonDoesNotStopItAndAChildImageClicksItsButton) {
  // The canvas's own image is first in hierarchy order, so below "Play"; "Label" is the
  // button's child, so on top of it.
  auto* screen = hud.addComponent<RectTransform>();
  screen->size = {1280, 720};
  hud.addComponent<Image>();
  element("Label", {0, 0}, {200, 80}, &play.transform()).addComponent<Image>();
  EXPECT_EQ(world.system<CanvasEvents>().pressTarget(kCentre), button);
  // The point lies on the canvas image but outside both buttons, so an image with no button above
  // it in the hierarchy yields no target.
  EXPECT_EQ(world.system<CanvasEvents>().pressTarget({10, 10}), nullptr);
  tap(kCentre, kCentre);
  EXPECT_EQ(receiver->calls.size(), 1u);
}

// The press order is kept between presses: every change below must show in the next one.
TEST_F(CanvasTest, ThePressOrderFollowsTheCanvasAsItChanges) {
  CanvasEvents& events = world.system<CanvasEvents>();
  ASSERT_EQ(events.pressTarget(kCentre), button);
  struct Step {
    const char* what;
    std::function<Component*(CanvasTest&)> change;  // returns what the centre now presses
  };
  const Step steps[] = {
      {"a button added on top",
       [](CanvasTest& t) -> Component* { return t.element("Over", {0, 0}, {50, 50}).addComponent<Button>(); }},
      {"that button hidden",
       [](CanvasTest& t) -> Component* {
         t.world.find("Over")->setActive(false);
         return t.button;
       }},
      {"an image added on top swallows the press",
       [](CanvasTest& t) -> Component* {
         t.element("Veil", {0, 0}, {400, 400}).addComponent<Image>();
         return nullptr;
       }},
      {"the image no longer a target",
       [](CanvasTest& t) -> Component* {
         t.world.find("Veil")->getComponent<Image>()->raycastTarget = false;
         return t.button;
       }},
      {"the button moved away",
       [](CanvasTest& t) -> Component* {
         t.play.getComponent<RectTransform>()->anchoredPosition = {300, 0};
         return nullptr;
       }},
      {"the hold button moved under the pointer",
       [](CanvasTest& t) -> Component* {
         t.up.getComponent<RectTransform>()->anchoredPosition = {0, 0};
         return t.hold;
       }},
      {"the button brought back and put last under the canvas",
       [](CanvasTest& t) -> Component* {
         t.play.getComponent<RectTransform>()->anchoredPosition = {0, 0};
         t.play.transform().setParent(nullptr);
         t.play.transform().setParent(&t.hud.transform());
         return t.button;
       }},
      {"a canvas above it disabled",
       [](CanvasTest& t) -> Component* {
         t.canvas->setEnabled(false);
         return nullptr;
       }},
      {"the canvas shown again and the button destroyed",
       [](CanvasTest& t) -> Component* {
         t.canvas->setEnabled(true);
         t.world.destroy(t.play);
         t.world.step();
         return t.hold;
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Component* expected = s.change(*this);
    EXPECT_EQ(events.pressTarget(kCentre), expected);
  }
}

TEST_F(CanvasTest, HoldButtonsPressAndReleaseBeforeTheFrameCalls) {
  ASSERT_TRUE(pressHold(world, "Up"));
  world.step();
  EXPECT_TRUE(receiver->held);
  // heldInUpdate gets its entries as frames run, so back() needs at least one step before it. Its
  // last entry tells whether the press had arrived by the time of that frame's update.
  EXPECT_TRUE(receiver->heldInUpdate.back()) << "the press came before the frame calls";
  EXPECT_FALSE(pressHold(world, "Missing"));
  ASSERT_TRUE(releaseHold(world, "Up"));
  world.step();
  EXPECT_FALSE(receiver->held);
  EXPECT_FALSE(receiver->heldInUpdate.back());
  EXPECT_FALSE(releaseHold(world, "Up")) << "not held any more";

  // With the pointer: held while pressed, released wherever the press ends, also once hidden.
  const Vec2 onUp{140, 360};
  // The point is the centre of "Up": 640 - 500 = 140 across, and half the height of 720 up.
  world.input().setMousePosition(onUp);
  world.input().setMouseButton(0, true);
  world.runFrames(3);
  EXPECT_TRUE(receiver->held);
  EXPECT_TRUE(hold->held());
  // The button is hidden and the pointer moved away before the mouse button goes up, so the
  // release cannot depend on the pointer hitting it. Without it the receiver would stay held for
  // good.
  up.setActive(false);
  world.input().setMousePosition({900, 100});
  world.input().setMouseButton(0, false);
  world.step();
  EXPECT_FALSE(receiver->held);
}

TEST_F(CanvasTest, RectanglesNestFromTheScreenCentre) {
  GameObject& panel = element("Panel", {100, 50}, {400, 300});
  GameObject& child = element("Child", {-50, 20}, {100, 40}, &panel.transform());
  hud.addComponent<RectTransform>()->anchoredPosition = {999, 999};  // a canvas stands for the screen
  // The centres add up from the screen's: the panel's is (740, 410) and the child's (690, 430).
  // Taking off half of 100 x 40 gives the lower left corner (640, 410). The 999 offset on the HUD
  // plays no part.
  EXPECT_EQ(child.getComponent<RectTransform>()->screenRect(), (Rect{640, 410, 100, 40}));
  EXPECT_EQ(play.getComponent<RectTransform>()->screenRect(), (Rect{540, 320, 200, 80}));
  // The screen's centre moves to (400, 300), and the rectangle follows with its size unchanged:
  // 400 - 100 = 300 and 300 - 40 = 260.
  world.system<Screen>().setResolution(800, 600);
  EXPECT_EQ(play.getComponent<RectTransform>()->screenRect(), (Rect{300, 260, 200, 80}));
}

TEST_F(CanvasTest, ImageFillIsClampedAndAlphaFadesInScaledOrRealTime) {
  auto* image = play.getComponent<Image>();
  struct Fill {
    float in, out;
  };
  // NaN needs its own case because it compares false with both bounds, so a plain pair of
  // comparisons would let it through.
  for (Fill f : {Fill{-0.5f, 0}, Fill{0.3f, 0.3f}, Fill{1.7f, 1}, Fill{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    image->setFillAmount(f.in);
    EXPECT_EQ(image->fillAmount(), f.out) << f.in;
  }

  image->setAlpha(0);
  image->crossFadeAlpha(1, 1, false);
  world.time().setTimeScale(0);
  world.runFrames(30);
  EXPECT_EQ(image->alpha(), 0) << "a paused game holds a scaled fade";
  world.time().setTimeScale(1);
  // Thirty frames are half of the one-second fade, which makes a frame 1/60 of a second. The 31
  // that follow are one more than needed, so rounding in the summed time cannot leave the fade
  // unfinished.
  world.runFrames(30);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f);
  world.runFrames(31);
  EXPECT_FLOAT_EQ(image->alpha(), 1);
  EXPECT_FALSE(image->fading());

  world.time().setTimeScale(0);
  image->crossFadeAlpha(0, 1, true);
  world.runFrames(30);
  EXPECT_NEAR(image->alpha(), 0.5f, 1e-4f) << "a real-time fade runs while paused";
  image->crossFadeAlpha(0.8f, 2, true);  // replaces the running fade, from where it is
  // Sixty frames are half of the two seconds. The new fade starts from 0.5, so alpha is 0.5 + (0.8
  // - 0.5) / 2 = 0.65.
  world.runFrames(60);
  EXPECT_NEAR(image->alpha(), 0.65f, 1e-4f);

  play.setActive(false);
  image->crossFadeAlpha(0.2f, 1, false);
  EXPECT_FLOAT_EQ(image->alpha(), 0.2f) << "an inactive image takes the alpha at once";
}

TEST(SliderValue, StaysInRangeAndRoundsWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, value;
  };
  // Besides plain clamping and rounding, 5..1 is a reversed range, where setting 0 gives 1, and
  // NaN gives 0 instead of being stored.
  const Case cases[] = {
      {0, 100, true, 42.4f, 42}, {0, 100, true, 120, 100}, {0, 1, false, -3, 0},
      {0, 1, false, 0.25f, 0.25f}, {5, 1, false, 0, 1}, {0, 1, false, std::nanf(""), 0},
  };
  World world;
  auto* slider = world.createObject("Bar").addComponent<Slider>();
  for (const Case& c : cases) {
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    slider->setValue(c.set);
    EXPECT_EQ(slider->value(), c.value) << c.set << " in " << c.min << ".." << c.max;
  }
  slider->minValue = 0;
  slider->maxValue = 100;
  slider->setValue(100);
  slider->maxValue = 50;
  // No setValue follows the change of maxValue, so the bound has to take effect when the value is
  // read: 100 was set, and 50 comes back.
  EXPECT_EQ(slider->value(), 50) << "a narrowed range bounds the stored value";
}

}  // namespace
