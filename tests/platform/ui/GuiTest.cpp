#include <gtest/gtest.h>

#include <string>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "platform/view/Screen.h"
#include "tests/platform/ui/UiTestParts.h"

using namespace engine;

namespace {

struct GuiTest : ::testing::Test {
  World world;
  // Initialised from world, so it has to stay declared after it.
  uitest::GuiScript* script = world.createObject("Hud").addComponent<uitest::GuiScript>();

  Gui& gui() { return world.system<Gui>(); }
  // Puts the input's pointer (from the bottom left) on a GUI point (from the top left).
  void pointAt(Vec2 guiPoint) { world.input().setMousePosition({guiPoint.x, world.system<Screen>().size().y - guiPoint.y}); }
  void hold(bool down) { world.input().setMouseButton(0, down); }
  int count(GuiDrawKind kind) const {
    int n = 0;
    for (const GuiDrawItem& item : world.findSystem<Gui>()->drawList()) n += item.kind == kind;
    return n;
  }
};

TEST_F(GuiTest, AButtonClicksOncePerPressReleasedInsideIt) {
  struct Case {
    const char* what;
    Vec2 pressAt, releaseAt;
    int clicks;
  };
  // The button covers x 100 to 180 and y 100 to 140, so the first point is its centre and the
  // second misses it.
  const Vec2 inside{140, 120}, outside{10, 10};
  const Case cases[] = {
      {"pressed and released inside", inside, inside, 1},
      {"pressed inside, released outside", inside, outside, 0},
      {"pressed outside, released inside", outside, inside, 0},
  };
  for (const Case& c : cases) {
    int clicks = 0;
    // The callback captures this case's counter by reference, so it must be replaced before any
    // frame of the next case runs.
    script->draw = [&](Gui& g) { clicks += g.button({100, 100, 80, 40}, "OK"); };
    pointAt(c.pressAt);
    hold(true);
    world.runFrames(3);
    EXPECT_EQ(clicks, 0) << c.what << ": nothing while held";
    pointAt(c.releaseAt);
    hold(false);
    world.step();
    // The extra frames would show a click that repeats after the release; the count has to stay at
    // 0 or 1.
    world.runFrames(3);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(GuiTest, ProbeClicksByCaptionAndByWindowRectangle) {
  int starts = 0, str = 0, def = 0;
  Rect windowRect{180, 170, 240, 320};
  script->draw = [&](Gui& g) {
    if (g.button({860, 160, 280, 100}, "Start Game")) ++starts;
    // The returned rectangle goes back in on the next pass, which is how a window keeps its place
    // between passes.
    windowRect = g.window(0, windowRect, [&](int) {
      if (g.button({200, 70, 25, 25}, "+")) ++str;
      if (g.button({200, 100, 25, 25}, "+")) ++def;
    }, "Status");
  };
  world.step();

  EXPECT_TRUE(clickGui(world, "Start Game"));
  // Both small buttons have the caption "+", so only the rectangle tells them apart. It is given
  // in the window's own coordinates, with the window's id last.
  EXPECT_TRUE(clickGuiAt(world, {200, 100, 25, 25}, 0));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(str, 0);
  EXPECT_EQ(def, 1);
  const GuiDrawItem* plus = findGuiControlAt(gui(), {200, 100, 25, 25}, 0);
  ASSERT_NE(plus, nullptr);
  // The window stands at (180, 170), so the local corner (200, 100) becomes (380, 270).
  EXPECT_EQ(plus->rect, (Rect{380, 270, 25, 25})) << "recorded in screen space";
  EXPECT_FALSE(clickGui(world, "Load Game"));
}

TEST_F(GuiTest, AWindowDragsByItsHandleClippedToTheWindow) {
  Rect rect{180, 170, 240, 320};
  int closes = 0;
  script->draw = [&](Gui& g) {
    rect = g.window(0, rect, [&](int) {
      if (g.button({200, 5, 30, 30}, "X")) ++closes;
      // The handle is far larger than the window on purpose: its clipping is what the first drag
      // tests. It comes after the button, which therefore gets the first chance at a press.
      g.dragWindow({0, 0, 10000, 10000});
    }, "Status");
  };
  world.step();
  auto drag = [&](Vec2 from, Vec2 to) {
    pointAt(from);
    hold(true);
    world.step();
    pointAt(to);
    world.runFrames(2);
    hold(false);
    world.runFrames(2);
  };

  // The window ends at x 420 and y 490, so this press lies outside it although the unclipped
  // handle would reach it.
  drag({600, 600}, {650, 650});
  EXPECT_EQ(rect, (Rect{180, 170, 240, 320})) << "the handle ends at the window's edge";
  // In window coordinates the press is at (215, 20), inside the button at (200, 5, 30, 30). The
  // release falls outside the button, so it does not click either.
  drag({395, 190}, {445, 240});
  EXPECT_EQ(rect, (Rect{180, 170, 240, 320})) << "the button took the press";
  EXPECT_EQ(closes, 0);

  // The pointer moves by (60, -50), which takes the corner from (180, 170) to (240, 120).
  drag({200, 200}, {260, 150});
  EXPECT_EQ(rect, (Rect{240, 120, 240, 320}));
  // This point is inside the moved window, so a drag that was still active would carry it along.
  pointAt({400, 400});
  world.runFrames(2);
  EXPECT_EQ(rect, (Rect{240, 120, 240, 320})) << "the drag ended with the release";
  const GuiDrawItem* window = findGuiControl(gui(), "Status", GuiDrawKind::Window);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->rect, rect);
}

TEST_F(GuiTest, TheSameWindowIdTwiceInOnePassWritesALineAndSkipsTheSecond) {
  int first = 0, second = 0;
  Rect returned;
  script->draw = [&](Gui& g) {
    g.window(3, {360, 80, 360, 185}, [&](int) { ++first; }, "Skill");
    returned = g.window(3, {10, 10, 300, 555}, [&](int) { ++second; }, "Skill");
  };
  world.step();
  EXPECT_EQ(world.console().countContaining("GUI window 3"), 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // The skipped call hands back the rectangle it was given, so a caller that stores the result
  // keeps its own value.
  EXPECT_EQ(returned, (Rect{10, 10, 300, 555}));
  EXPECT_EQ(count(GuiDrawKind::Window), 1);
}

TEST_F(GuiTest, ATextFieldTakesTypingOnlyWhileFocusedAndKeepsItsLimit) {
  std::string name = "Richea";
  const Rect field{120, 140, 220, 40};
  // The field returns the text after this pass's edits, and the caller must pass it in again next
  // time.
  script->draw = [&](Gui& g) { name = g.textField(field, name, 25); };
  world.step();

  world.input().typeText("zz");
  world.step();
  EXPECT_EQ(name, "Richea") << "no focus, no typing";

  ASSERT_TRUE(clickGuiAt(world, field));
  // Six characters are there already, so 19 of the 30 typed ones fit.
  world.input().typeText(std::string(30, 'x'));
  world.step();
  EXPECT_EQ(name, "Richea" + std::string(19, 'x')) << "25 characters at most";

  // Deleting two leaves 23 characters, so two of the three new ones fit. The result is 25
  // characters but 27 bytes.
  world.input().typeText("\b\b\xC3\xA9\xC3\xA9\xC3\xA9");  // two deleted, then three e-acute
  world.step();
  EXPECT_EQ(name, "Richea" + std::string(17, 'x') + "\xC3\xA9\xC3\xA9") << "characters, not bytes, count";

  pointAt({10, 10});
  hold(true);
  world.step();
  hold(false);
  world.step();
  // If the field still had the focus, this backspace would remove the last character.
  world.input().typeText("\b");
  world.step();
  EXPECT_EQ(name, "Richea" + std::string(17, 'x') + "\xC3\xA9\xC3\xA9") << "a press elsewhere takes the keyboard away";

  // No typing is involved here: the limit also applies to text the caller passes in.
  name = std::string(40, 'a');
  world.step();
  EXPECT_EQ(name, std::string(25, 'a')) << "a longer text is cut to the limit";
}

TEST_F(GuiTest, TheTooltipIsThatOfTheControlUnderThePointerInThePreviousPass) {
  std::string shown;
  script->draw = [&](Gui& g) {
    g.button({30, 60, 50, 50}, GuiContent{"", {"potion", 50, 50}, "Heals 50"});
    g.box({20, 20, 240, 26}, g.tooltip());
    shown = g.tooltip();
  };
  pointAt({55, 85});
  // During this first pass the tooltip is still empty; the button under the pointer sets it for
  // the pass that follows.
  world.step();
  EXPECT_EQ(shown, "");
  EXPECT_EQ(gui().tooltip(), "Heals 50");
  world.step();
  EXPECT_EQ(shown, "Heals 50");
  const GuiDrawItem* icon = findGuiControlAt(gui(), {30, 60, 50, 50});
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->texture, "potion");

  pointAt({600, 600});
  // Two frames are needed: the first finds nothing under the pointer, the second reads that empty
  // result.
  world.runFrames(2);
  EXPECT_EQ(shown, "");
}

TEST_F(GuiTest, AWindowCoversTheControlsBelowIt) {
  int below = 0;
  script->draw = [&](Gui& g) {
    if (g.button({200, 200, 50, 50}, "Below")) ++below;
    g.window(1, {180, 170, 240, 320}, [](int) {}, "Items");
  };
  world.step();
  // The click lands at a point inside the window as well. The probe returns true here although the
  // button never fires, so its result does not prove that a click was taken.
  EXPECT_TRUE(clickGui(world, "Below"));
  EXPECT_EQ(below, 0);
}

TEST_F(GuiTest, TheDrawListRecordsStylesSkinsAndTintsAndEachPassStartsAfresh) {
  // The skin is handed over by pointer, so it has to outlive the pass that uses it.
  GuiSkin skin;
  skin.label.fontSize = 20;
  GuiStyle big;
  big.fontSize = 30;
  big.alignment = TextAnchor::MiddleCenter;
  bool styled = true;
  script->draw = [&](Gui& g) {
    if (styled) {
      g.setSkin(&skin);
      g.color = {1, 0, 0, 1};
    }
    g.label({10, 10, 100, 20}, "Level");
    g.label({10, 40, 100, 20}, "3", &big);
    g.drawTexture({20, 20, 310, 115}, Texture{"frame", 310, 115});
    g.window(0, {180, 170, 240, 320}, [&](int) { g.label({20, 40, 100, 50}, "STR"); }, "Status");
  };
  world.step();
  const auto& items = gui().drawList();
  // The order is that of the calls: two labels, the texture, the window, then the label inside the
  // window.
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].fontSize, 20);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
  // A style passed to the call wins over the skin's label style of size 20.
  EXPECT_EQ(items[1].fontSize, 30);
  EXPECT_EQ(items[1].alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(items[2].kind, GuiDrawKind::Texture);
  EXPECT_EQ(items[2].texture, "frame");
  EXPECT_EQ(items[3].kind, GuiDrawKind::Window);
  EXPECT_EQ(items[4].text, "STR");
  EXPECT_EQ(items[4].window, 0);
  EXPECT_EQ(items[4].rect, (Rect{200, 210, 100, 50}));
  EXPECT_EQ(items[4].fontSize, 20) << "a window's content keeps the skin of its call";

  // The second pass sets neither skin nor colour, so leftovers from the first would show up in its
  // first label.
  styled = false;
  world.step();
  EXPECT_EQ(gui().drawList()[0].fontSize, GuiSkin::defaults().label.fontSize);
  EXPECT_EQ(gui().drawList()[0].color, (Color{1, 1, 1, 1}));
}

}  // namespace
