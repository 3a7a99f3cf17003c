#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/render/Readability.h"
#include "platform/render/ScreenDraws.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

TEST(ReadabilityTest, ContrastRatiosFollowRelativeLuminance) {
  struct Case {
    Color a, b;
    double ratio;
  };
  const Case cases[] = {
      {{1, 1, 1, 1}, {0, 0, 0, 1}, 21.0},
      {{0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}, 1.0},
      {{0.4666667f, 0.4666667f, 0.4666667f, 1}, {1, 1, 1, 1}, 4.48},  // #777 on white
      {{0, 0, 1, 1}, {1, 1, 1, 1}, 8.59},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01);
    EXPECT_NEAR(contrastRatio(c.b, c.a), c.ratio, 0.01);
  }
}

// Builds a small canvas screen (rectangles from the top left) and reads it as a player would.
class ScreenKit {
 public:
  GameObject& element(Rect r, GameObject* parent = nullptr) {
    if (!canvas_) {
      canvas_ = &world_.createObject("Canvas");
      canvas_->addComponent<Canvas>();
    }
    GameObject& o = world_.createObject("Element" + std::to_string(++made_));
    o.transform().setParent(&(parent ? *parent : *canvas_).transform());
    auto* rt = o.addComponent<RectTransform>();
    rt->size = {r.width, r.height};
    // Positions are given from the screen's top left whatever the parent.
    Vec2 above{0, 0};
    if (parent) above = parent->getComponent<RectTransform>()->anchoredPosition;
    rt->anchoredPosition = Vec2{r.x + r.width / 2 - 640, 360 - (r.y + r.height / 2)} - above;
    return o;
  }
  Image& picture(Rect r, std::string sprite, Color color = {1, 1, 1, 1}, GameObject* parent = nullptr) {
    auto* image = element(r, parent).addComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return *image;
  }
  GameObject& button(Rect r, const std::string& label) {
    Image& face = picture(r, "button_play");
    face.gameObject().addComponent<Button>();
    text({r.x + 5, r.y + 5, r.width - 10, r.height - 10}, label, {0.05f, 0.05f, 0.05f, 1}, &face.gameObject());
    return face.gameObject();
  }
  Text& text(Rect r, const std::string& s, Color color, GameObject* parent = nullptr) {
    auto* t = element(r, parent).addComponent<Text>();
    t->text = s;
    t->fontSize = 24;
    t->color = color;
    return *t;
  }
  ScreenReading read() {
    world_.step();
    return readScreen(gatherScreenDraws(world_, face_), {1280, 720}, sceneBehind(world_));
  }
  static std::string all(const ScreenReading& r) {
    std::string s;
    for (const std::string& f : r.faults) s += f + "\n";
    return s;
  }


 private:
  World world_;
  const FontFace face_{FontFace::gameFont()};
  GameObject* canvas_ = nullptr;
  int made_ = 0;
};

TEST(ReadabilityTest, ALabelledButtonOnAPanelReadsWell) {
  ScreenKit s;
  s.picture({0, 0, 1280, 720}, "menu_background");
  s.button({500, 300, 280, 90}, "Play");
  const ScreenReading r = s.read();
  EXPECT_TRUE(r.faults.empty()) << ScreenKit::all(r);
  ASSERT_TRUE(r.worst);
  EXPECT_EQ(r.worst->text, "Play");
  EXPECT_GT(r.worst->contrast, 7);
}

TEST(ReadabilityTest, FaintTextIsAFault) {
  ScreenKit s;
  s.picture({0, 0, 1280, 720}, "", {1, 1, 1, 1});
  s.text({100, 100, 400, 60}, "Score", {0.9f, 0.9f, 0.9f, 1});
  const ScreenReading r = s.read();
  ASSERT_EQ(r.faults.size(), 1u) << ScreenKit::all(r);
  EXPECT_NE(r.faults[0].find("\"Score\""), std::string::npos);
  EXPECT_NE(r.faults[0].find("only 1.2"), std::string::npos) << r.faults[0];
}

TEST(ReadabilityTest, TextThatDoesNotFitOrLeavesTheScreenIsAFault) {
  ScreenKit s;
  s.text({100, 100, 60, 30}, "Unbreakable", {0, 0, 0, 1});
  s.text({1200, 100, 300, 40}, "Off the edge", {0, 0, 0, 1});
  const ScreenReading r = s.read();
  const std::string faults = ScreenKit::all(r);
  EXPECT_NE(faults.find("\"Unbreakable\" of \"Element1\" does not fit its rectangle"), std::string::npos) << faults;
  EXPECT_NE(faults.find("\"Off the edge\" of \"Element2\" runs off the screen"), std::string::npos) << faults;
}

TEST(ReadabilityTest, APictureDrawnOverATextHidesIt) {
  struct Case {
    const char* what;
    Rect cover;
    bool fault;
  };
  const Case cases[] = {
      {"a banner across the text on its panel", {240, 300, 800, 120}, true},
      {"a dialog over the whole panel: the text is not shown", {300, 150, 680, 420}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenKit s;
    GameObject& panel = s.picture({340, 160, 600, 400}, "panel").gameObject();
    s.text({400, 300, 480, 60}, "Buy a pet for Tessaly", {0, 0, 0, 1}, &panel);
    s.picture(c.cover, "banner");
    const ScreenReading r = s.read();
    if (c.fault) {
      ASSERT_EQ(r.faults.size(), 1u) << ScreenKit::all(r);
      EXPECT_EQ(r.faults[0], "\"Element3\" is drawn over the text \"Buy a pet for Tessaly\" of \"Element2\"");
    } else {
      EXPECT_TRUE(r.faults.empty()) << ScreenKit::all(r);
    }
  }
}

TEST(ReadabilityTest, APictureOverPartOfAButtonCoversIt) {
  struct Case {
    const char* what;
    Rect rect;
    Color color;
    bool fault;
  };
  const Case cases[] = {
      {"a banner across half of it", {400, 320, 480, 40}, {1, 1, 1, 1}, true},
      {"a dialog over all of it: the button is not shown", {300, 200, 680, 320}, {1, 1, 1, 1}, false},
      {"a see-through veil over all of it", {300, 200, 680, 320}, {1, 1, 1, 0.5f}, true},
      {"a picture beside it", {900, 300, 100, 90}, {1, 1, 1, 1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreenKit s;
    s.button({500, 300, 280, 90}, "Play");
    s.picture(c.rect, "banner", c.color);
    const ScreenReading r = s.read();
    EXPECT_EQ(!r.faults.empty(), c.fault) << ScreenKit::all(r);
    if (c.fault) {
      EXPECT_NE(ScreenKit::all(r).find("covers the button"), std::string::npos) << ScreenKit::all(r);
    }
  }
}

}  // namespace
