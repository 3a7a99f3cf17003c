// How canvas pictures and texts look in a shot: a sprite's steady colour inside a darker
// edge, a plain colour without one, and texts placed by their alignment, broken between
// words and kept inside their rectangle, on the reference screen and on a target half as big.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/render/ScreenDraws.h"
#include "platform/render/TagColors.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderTestKit.h"

using namespace engine;
using rendertest::same;
using rendertest::shot;

namespace {

struct Target {
  int width, height;
  float scale;  // target pixels per screen pixel
};
const Target kTargets[] = {{1280, 720, 1.0f}, {640, 360, 0.5f}};

Picture::Pixel pixelOf(Color c) {
  return {static_cast<int>(std::lround(c.r * 255)), static_cast<int>(std::lround(c.g * 255)),
          static_cast<int>(std::lround(c.b * 255)), 255};
}

// A canvas element at `r`, given in screen pixels from the top left, on its own canvas.
GameObject& element(World& world, Rect r) {
  GameObject& canvas = world.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& o = world.createObject("Element");
  o.transform().setParent(&canvas.transform());
  auto* rt = o.addComponent<RectTransform>();
  rt->size = {r.width, r.height};
  rt->anchoredPosition = {r.x + r.width / 2 - 640, 360 - (r.y + r.height / 2)};
  return o;
}

Text& addText(World& world, Rect r, std::string text, TextAnchor alignment, int size = 28) {
  auto* t = element(world, r).addComponent<Text>();
  t->text = std::move(text);
  t->fontSize = size;
  t->color = {1, 1, 1, 1};
  t->alignment = alignment;
  return *t;
}

// The part of the picture inside `r` (target pixels) that differs from `background`.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  bool empty() const { return x1 < 0; }
};
Box drawnArea(const Picture& p, Picture::Pixel background) {
  Box b;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x)
      if (!same(p.at(x, y), background, 24)) {
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
  return b;
}

TEST(CanvasLookTest, APictureShowsItsSpritesColourInsideADarkerEdge) {
  const Rect r{400, 200, 300, 120};
  for (const Target& t : kTargets) {
    SCOPED_TRACE(std::to_string(t.width) + " wide");
    World world;
    auto* image = element(world, r).addComponent<Image>();
    image->sprite = "button_play";
    image->color = {1, 1, 1, 1};
    world.step();
    const Picture p = shot(world, t.width, t.height);
    if (p.rgba.empty()) return;
    const Color face = nameColor("button_play");
    auto at = [&](float x, float y) { return p.at(static_cast<int>(x * t.scale), static_cast<int>(y * t.scale)); };
    EXPECT_TRUE(same(at(550, 260), pixelOf(face)));
    EXPECT_TRUE(same(at(405, 260), pixelOf(face)));
    // The edge: just inside each side, darker than the face.
    for (auto [x, y] : {std::pair{400.5f, 260.0f}, {699.0f, 260.0f}, {550.0f, 200.5f}, {550.0f, 319.0f}})
      EXPECT_TRUE(same(at(x, y), pixelOf(edgeColor(face)))) << "edge at " << x << ", " << y;
    // Nothing outside it.
    EXPECT_TRUE(same(at(396, 260), p.at(0, 0)));
  }
}

TEST(CanvasLookTest, ATintedSpriteAndAPlainColour) {
  struct Case {
    const char* what;
    std::string sprite;
    Color color;
    Color face;
    bool edged;
  };
  const Color half{0.5f, 1, 0.5f, 1};
  const Color sprite = nameColor("panel");
  const Case cases[] = {
      {"sprite tinted", "panel", half, {sprite.r * 0.5f, sprite.g, sprite.b * 0.5f, 1}, true},
      {"no sprite: the colour alone", "", {0.2f, 0.6f, 0.3f, 1}, {0.2f, 0.6f, 0.3f, 1}, false},
  };
  for (const Target& t : kTargets)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(t.width) + " wide, " + c.what);
      World world;
      auto* image = element(world, {200, 100, 200, 200}).addComponent<Image>();
      image->sprite = c.sprite;
      image->color = c.color;
      world.step();
      const Picture p = shot(world, t.width, t.height);
      if (p.rgba.empty()) return;
      auto at = [&](float x, float y) { return p.at(static_cast<int>(x * t.scale), static_cast<int>(y * t.scale)); };
      EXPECT_TRUE(same(at(300, 200), pixelOf(c.face)));
      EXPECT_EQ(same(at(200.5f, 200), pixelOf(c.face)), !c.edged);
    }
}

TEST(CanvasLookTest, TextSitsWhereItsAlignmentSays) {
  const Rect r{300, 150, 600, 300};
  struct Case {
    TextAnchor alignment;
    int column, row;  // 0 start, 1 middle, 2 end
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::LowerRight, 2, 2},
                        {TextAnchor::UpperRight, 2, 0}, {TextAnchor::LowerLeft, 0, 2}};
  for (const Target& t : kTargets)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(t.width) + " wide, alignment " + std::to_string(static_cast<int>(c.alignment)));
      World world;
      addText(world, r, "Hold on", c.alignment, 40);
      world.step();
      const Picture p = shot(world, t.width, t.height);
      if (p.rgba.empty()) return;
      const Box b = drawnArea(p, p.at(0, 0));
      ASSERT_FALSE(b.empty());
      // Screen pixels; a line is about 47 pixels tall at size 40 and the glyphs sit inside it.
      const float x0 = static_cast<float>(b.x0) / t.scale, x1 = static_cast<float>(b.x1) / t.scale;
      const float y0 = static_cast<float>(b.y0) / t.scale, y1 = static_cast<float>(b.y1) / t.scale;
      const float left = x0 - r.x, right = r.x + r.width - x1, top = y0 - r.y, bottom = r.y + r.height - y1;
      if (c.column == 0) {
        EXPECT_LT(left, 8);
      }
      if (c.column == 1) {
        EXPECT_NEAR(left, right, 6);
      }
      if (c.column == 2) {
        EXPECT_LT(right, 8);
      }
      if (c.row == 0) {
        EXPECT_LT(top, 16);
      }
      if (c.row == 1) {
        EXPECT_NEAR(top, bottom, 14);
      }
      if (c.row == 2) {
        EXPECT_LT(bottom, 20);
      }
    }
}

TEST(CanvasLookTest, ALongTextBreaksBetweenWordsAndStaysInItsRectangle) {
  const Rect narrow{500, 200, 240, 260};
  for (const Target& t : kTargets) {
    SCOPED_TRACE(std::to_string(t.width) + " wide");
    World world;
    addText(world, narrow, "Take Tessaly to the mall before the shops close at six", TextAnchor::UpperLeft, 28);
    // One word wider than its rectangle is cut at the rectangle's edge.
    addText(world, {100, 550, 120, 60}, "Extraordinarily", TextAnchor::MiddleLeft, 28);
    world.step();
    const Picture p = shot(world, t.width, t.height);
    if (p.rgba.empty()) return;
    const Picture::Pixel back = p.at(0, 0);
    Box wrapped, cut;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (same(p.at(x, y), back, 24)) continue;
        Box& b = static_cast<float>(y) / t.scale < 500 ? wrapped : cut;
        b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y);
        b.x1 = std::max(b.x1, x + 1), b.y1 = std::max(b.y1, y + 1);
      }
    ASSERT_FALSE(wrapped.empty());
    EXPECT_GE(static_cast<float>(wrapped.x0), narrow.x * t.scale - 1);
    EXPECT_LE(static_cast<float>(wrapped.x1), (narrow.x + narrow.width) * t.scale + 1);
    // Three lines or more of about 33 pixels each.
    EXPECT_GT(static_cast<float>(wrapped.y1 - wrapped.y0) / t.scale, 2 * 33);
    ASSERT_FALSE(cut.empty());
    EXPECT_GE(static_cast<float>(cut.x0), 100 * t.scale - 1);
    EXPECT_LE(static_cast<float>(cut.x1), 220 * t.scale + 1);
    EXPECT_GT(static_cast<float>(cut.x1), 210 * t.scale);  // drawn up to the edge
  }
}

TEST(CanvasLookTest, TheRecordsShowTheLinesATextIsBrokenInto) {
  World world;
  addText(world, {500, 200, 240, 260}, "Take Tessaly to the mall\nnow", TextAnchor::UpperCenter, 28);
  world.step();
  const FontFace face(FontFace::gameFont());
  ASSERT_TRUE(face.loaded());
  const ScreenDraws draws = gatherScreenDraws(world, face);
  ASSERT_EQ(draws.items.size(), 1u);
  const TextLayout& layout = draws.items[0].layout;
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_EQ(layout.lines[0].text, "Take Tessaly to the");
  EXPECT_EQ(layout.lines[1].text, "mall");
  EXPECT_EQ(layout.lines[2].text, "now");
  EXPECT_TRUE(layout.fits);
  for (const TextLine& line : layout.lines) EXPECT_NEAR(line.x + line.width / 2, 620, 0.5);
  EXPECT_EQ(draws.items[0].clip, (Rect{500, 200, 240, 260}));
}

TEST(CanvasLookTest, TheSimulatedBannerAdSitsAtTheBottomEdgeMarkedAsAnAd) {
  struct Case {
    const char* what;
    bool shown;
    Vec2 moved;
    bool seen;
  };
  const Case cases[] = {
      {"shown", true, {0, 0}, true},
      {"parked off the screen", true, {-10000, -40000}, false},
      {"hidden", false, {0, 0}, false},
  };
  const FontFace face(FontFace::gameFont());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Ads& ads = Ads::of(world);
    ads.bannerInitialize("key");
    ads.setBannerPosition(c.moved.x, c.moved.y);
    if (c.shown) ads.showBanner();
    world.step();
    const std::optional<Rect> banner = bannerAdRect(world);
    ASSERT_EQ(banner.has_value(), c.seen);
    const ScreenDraws draws = gatherScreenDraws(world, face);
    EXPECT_EQ(draws.items.empty(), !c.seen);
    if (!c.seen) continue;
    EXPECT_FLOAT_EQ(banner->y + banner->height, 720);
    EXPECT_FLOAT_EQ(banner->x + banner->width / 2, 640);
    bool marked = false;
    for (const ScreenDraw& d : draws.items) {
      EXPECT_EQ(d.role == ScreenRole::Ad || d.role == ScreenRole::Edge || d.role == ScreenRole::Text, true);
      if (d.kind == ScreenDrawKind::Text && !d.layout.lines.empty()) marked = marked || d.layout.lines[0].text == "Ad";
    }
    EXPECT_TRUE(marked);
  }
}

}  // namespace
