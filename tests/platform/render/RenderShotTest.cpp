#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/TagColors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "tests/platform/render/RenderTestKit.h"

using namespace engine;
using rendertest::isShadeOf;
using rendertest::same;
using rendertest::shot;

namespace {

// Runs `draw` in each GUI pass.
class GuiScript : public Component {
 public:
  static constexpr const char* kTypeName = "RenderGuiScript";
  // May stay empty: OnGUI tests it first, because calling an empty std::function throws.
  std::function<void(Gui&)> draw;
  void OnGUI() override {
    if (draw) draw(world().system<Gui>());
  }
};

// Their strongest channels differ, so isShadeOf cannot take one for the other. A full red pixel
// read as blue gives a light of about 0.1 / 0.9 = 0.11, below the 0.35 it demands.
const Color kRed{0.9f, 0.1f, 0.1f, 1}, kBlue{0.1f, 0.2f, 0.9f, 1};

// The camera keeps its default rotation, which looks along +Z: from z = -5 it sees a box at the
// origin. Callers use the returned reference to set a viewport or hide the camera before the step.
Camera& addCamera(World& world, Vec3 at, float depth) {
  GameObject& o = world.createObject("Camera");
  o.transform().setPosition(at);
  auto* cam = o.addComponent<Camera>();
  cam->depth = depth;
  return *cam;
}

// A colour of all zeros, alpha included, makes the box take its tag's colour, which one case below
// relies on.
ShapeRenderer& addBox(World& world, Vec3 at, Color color) {
  GameObject& o = world.createObject("Box");
  o.transform().setPosition(at);
  auto* shape = o.addComponent<ShapeRenderer>();
  shape->color = color;
  return *shape;
}

// The part of the picture that differs from the pixel at (0, 0): x0, y0, x1, y1 (exclusive).
struct Box {
  // The bounds start inside out, so the first differing pixel replaces all four. If none differs,
  // x1 stays -1, which is what empty() tests.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
// Scans the whole picture and lets a channel differ by up to 8 before a pixel counts, so the
// backdrop has to be nearly one colour for the bounds to mean anything.
Box changedArea(const Picture& p, Picture::Pixel background) {
  Box b;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!same(p.at(x, y), background, 8)) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        // Adding 1 makes the far edges exclusive, so x1 - x0 is the width: a last pixel at column
        // 989 gives 990.
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
  return b;
}

TEST(RenderShotTest, ABoxInFrontOfTheCameraFillsTheCentreInItsColour) {
  struct Case {
    const char* what;
    std::function<void(World&)> build;
    Color expected;
  };
  const Case cases[] = {
      {"shape renderer with its own colour", [](World& w) { addBox(w, {0, 0, 0}, kRed); }, kRed},
      {"box collider in its tag's colour",
       [](World& w) {
         GameObject& o = w.createObject("Crate");
         o.setTag("Enemy");
         // No renderer is added here: the collider alone has to produce the visible box.
         o.addComponent<BoxCollider>();
       },
       tagColor("Enemy")},
      {"shape renderer without a colour takes the tag's",
       [](World& w) { addBox(w, {0, 0, 0}, {0, 0, 0, 0}).gameObject().setTag("Player"); }, tagColor("Player")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    addCamera(world, {0, 0, -5}, 0);
    c.build(world);
    world.step();
    const Picture p = shot(world);
    if (p.rgba.empty()) return;
    EXPECT_TRUE(isShadeOf(p.at(640, 360), c.expected));
    // A unit box 5 units away under a 60 degree view is about 125 pixels tall: the corners
    // show the sky.
    EXPECT_TRUE(same(p.at(5, 5), p.at(1274, 714)));
    // By the estimate above the box covers about rows 298 to 422 around the centre row 360, so row
    // 200 is outside it and row 320 inside.
    EXPECT_FALSE(isShadeOf(p.at(640, 200), c.expected));
    EXPECT_TRUE(isShadeOf(p.at(640, 320), c.expected));
  }
}

TEST(RenderShotTest, TheActiveCameraOfHighestDepthIsSeenInItsViewport) {
  struct Case {
    const char* what;
    float redDepth, blueDepth;
    bool blueActive;
    Color seen;
  };
  // In the second case the red camera wins although it was created first, so picking the newest
  // camera would not pass.
  const Case cases[] = {
      {"the blue camera is deeper", 1, 2, true, kBlue},
      {"the red camera is deeper", 3, 2, true, kRed},
      {"the deeper camera is hidden", 1, 2, false, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    addCamera(world, {0, 0, -5}, c.redDepth);
    addBox(world, {0, 0, 0}, kRed);
    // The second pair stands 100 units to the side, far outside the first camera's view, so the
    // colour at the centre tells which camera was drawn.
    Camera& blue = addCamera(world, {100, 0, -5}, c.blueDepth);
    addBox(world, {100, 0, 0}, kBlue);
    blue.gameObject().setActive(c.blueActive);
    world.step();
    const Picture p = shot(world);
    if (p.rgba.empty()) return;
    EXPECT_TRUE(isShadeOf(p.at(640, 360), c.seen));
  }

  // A camera on the left half of the screen leaves the right half to the backdrop, and its
  // box sits at the centre of its own half.
  World world;
  Camera& cam = addCamera(world, {0, 0, -5}, 0);
  // The rect is given in shares of the screen: half of 1280 is 640 columns, so this camera's
  // centre falls on column 320.
  cam.rect = {0, 0, 0.5f, 1};
  addBox(world, {0, 0, 0}, kRed);
  world.step();
  const Picture p = shot(world);
  if (p.rgba.empty()) return;
  EXPECT_TRUE(isShadeOf(p.at(320, 360), kRed));
  EXPECT_FALSE(same(p.at(10, 10), p.at(1270, 10)));
}

// Every active camera is drawn into its own rectangle, the deeper over the shallower: a small
// camera in the top right corner shows its own box there and leaves the rest to the view
// below it.
TEST(RenderShotTest, EveryActiveCameraIsDrawnByDepthIntoItsViewport) {
  World world;
  addCamera(world, {0, 0, -5}, 0);
  addBox(world, {0, 0, 0}, kRed);
  Camera& corner = addCamera(world, {100, 0, -5}, 1);
  corner.rect = {0.75f, 0.5f, 0.25f, 0.5f};  // the picture's columns 960..1280, rows 0..360
  addBox(world, {100, 0, 0}, kBlue);
  world.step();
  Picture p = shot(world);
  if (p.rgba.empty()) return;
  EXPECT_TRUE(isShadeOf(p.at(640, 360), kRed)) << "the view below";
  EXPECT_TRUE(isShadeOf(p.at(1120, 180), kBlue)) << "the corner's own box at its centre";
  // Its box (about 60 pixels tall in a view 360 high) shows only inside its rectangle.
  EXPECT_TRUE(isShadeOf(p.at(1120, 165), kBlue));
  EXPECT_FALSE(isShadeOf(p.at(955, 180), kBlue));
  EXPECT_FALSE(isShadeOf(p.at(1120, 365), kBlue));

  // Hidden, it leaves its corner to the view.
  corner.gameObject().setActive(false);
  world.step();
  p = shot(world);
  EXPECT_FALSE(isShadeOf(p.at(1120, 180), kBlue));
}

TEST(RenderShotTest, AHudBarIsDrawnAsWideAsTheGuiAsked) {
  // Measured along the bar's middle row, at the reference size and on a target half as big.
  struct Case {
    int width, height;
    float scale;
  };
  // The second size halves both sides, so every expected length is halved too: a bar of 54 must
  // cover 27 pixels.
  for (const Case& c : {Case{1280, 720, 1.0f}, Case{640, 360, 0.5f}}) {
    for (float barWidth : {180.0f, 54.0f}) {
      SCOPED_TRACE(std::to_string(c.width) + " wide, bar " + std::to_string(barWidth));
      World world;
      auto* hud = world.createObject("Hud").addComponent<GuiScript>();
      // The texture's own width, 128, matches neither bar width, so a bar drawn at texture size
      // would fail.
      hud->draw = [barWidth](Gui& gui) { gui.drawTexture({100, 40, barWidth, 16}, {"hud_hp", 128, 16}); };
      world.step();
      const Picture p = shot(world, c.width, c.height);
      if (p.rgba.empty()) return;
      // The bar starts at y = 40 and is 16 high, so its middle is 48, or row 24 on the half-size
      // target.
      const int row = static_cast<int>(48 * c.scale);
      const Color barColor = nameColor("hud_hp");
      int drawn = 0;
      for (int x = 0; x < p.width; ++x) drawn += isShadeOf(p.at(x, row), barColor) ? 1 : 0;
      EXPECT_EQ(drawn, static_cast<int>(std::lround(barWidth * c.scale)));
      // The count alone would accept a shifted bar. At half size 101 becomes 50.5 and is cut to
      // 50, the bar's very first column.
      EXPECT_TRUE(isShadeOf(p.at(static_cast<int>(101 * c.scale), row), barColor));
    }
  }
}

TEST(RenderShotTest, ACanvasPanelShowsOnlyWhileItsCanvasIsEnabledAndItIsActive) {
  World world;
  GameObject& root = world.createObject("Menu");
  auto* canvas = root.addComponent<Canvas>();
  GameObject& panel = world.createObject("Panel");
  panel.transform().setParent(&root.transform());
  auto* rect = panel.addComponent<RectTransform>();
  // The offset is from the screen's centre: 640 + 200 = 840. With a size of 300 by 120 the panel
  // spans columns 690 to 990 and rows 300 to 420.
  rect->anchoredPosition = {200, 0};
  rect->size = {300, 120};
  // Green 0.8 is 204 of 255. The check below wants exactly that value, so the panel must be drawn
  // without shading.
  const Color green{0.2f, 0.8f, 0.3f, 1};
  panel.addComponent<Image>()->color = green;

  struct Step {
    const char* what;
    std::function<void()> change;
    bool shown;
  };
  // The steps share one world and build on each other. The canvas is enabled again before the
  // panel is hidden, so the last step can only pass through the panel's own flag.
  const Step steps[] = {
      {"shown", [] {}, true},
      {"canvas disabled", [&] { canvas->setEnabled(false); }, false},
      {"canvas enabled again", [&] { canvas->setEnabled(true); }, true},
      {"panel hidden", [&] { panel.setActive(false); }, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.change();
    world.step();
    const Picture p = shot(world);
    if (p.rgba.empty()) return;
    // The panel's centre is 200 pixels right of the screen's centre.
    EXPECT_EQ(isShadeOf(p.at(840, 360), green) && p.at(840, 360).g == 204, s.shown);
    const Box area = changedArea(p, p.at(0, 0));
    if (s.shown) {
      EXPECT_EQ(area.x0, 690);
      EXPECT_EQ(area.x1, 990);
      EXPECT_EQ(area.y0, 300);
      EXPECT_EQ(area.y1, 420);
    } else {
      EXPECT_TRUE(area.empty());
    }
  }
}

TEST(RenderShotTest, TextIsDrawnInsideItsRectangle) {
  struct Case {
    const char* what;
    Rect rect;  // from the top left
    std::function<void(World&, Rect)> build;
  };
  const Case cases[] = {
      {"GUI label", {500, 300, 260, 40},
       [](World& w, Rect r) {
         // The rectangle is captured by value because the GUI pass runs it during step(), after
         // this builder has returned.
         w.createObject("Hud").addComponent<GuiScript>()->draw = [r](Gui& gui) {
           GuiStyle style;
           style.fontSize = 24;
           style.alignment = TextAnchor::MiddleCenter;
           gui.label(r, "Level up! Wg", &style);
         };
       }},
      {"canvas text", {100, 560, 300, 60},
       [](World& w, Rect r) {
         GameObject& root = w.createObject("Canvas");
         root.addComponent<Canvas>();
         GameObject& o = w.createObject("Score");
         o.transform().setParent(&root.transform());
         auto* rt = o.addComponent<RectTransform>();
         rt->size = {r.width, r.height};
         // Turns a top-left rectangle into an offset from the screen's centre with y pointing up:
         // x is 100 + 150 - 640 = -390, y is 360 - (560 + 30) = -230.
         rt->anchoredPosition = {r.x + r.width / 2 - 640, 360 - (r.y + r.height / 2)};
         auto* text = o.addComponent<Text>();
         text->text = "Score 1200";
         text->fontSize = 30;
         text->color = {1, 1, 0, 1};
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    c.build(world, c.rect);
    world.step();
    const Picture p = shot(world);
    if (p.rgba.empty()) return;
    const Box area = changedArea(p, p.at(0, 0));
    // Has to stop the test: the start values of an empty Box would satisfy all four bounds checks
    // below.
    ASSERT_FALSE(area.empty()) << "no text was drawn";
    EXPECT_GE(area.x0, c.rect.x);
    EXPECT_GE(area.y0, c.rect.y);
    EXPECT_LE(area.x1, c.rect.x + c.rect.width);
    EXPECT_LE(area.y1, c.rect.y + c.rect.height);
    // Real glyphs: the text spans most of a line, not a dot.
    EXPECT_GT(area.x1 - area.x0, 100);
    EXPECT_GT(area.y1 - area.y0, 15);
  }
}

}  // namespace
