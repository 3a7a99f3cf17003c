#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Input.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"
#include "rpg/fighters/hud/DamagePopup.h"
#include "rpg/fighters/hud/HealthBar.h"
#include "rpg/fighters/hud/ShowEnemyHealth.h"
#include "rpg/fighters/hud/ShowTip.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;
using namespace rpg;

namespace {

class HudTest : public ::testing::Test {
 protected:
  // Returns copies in drawing order, so the result stays usable after later frames replace the
  // draw list.
  std::vector<GuiDrawItem> drawn(GuiDrawKind kind) {
    std::vector<GuiDrawItem> out;
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.kind == kind) out.push_back(item);
    return out;
  }
  // Points into the current draw list, so use the result before the next frame runs. It is null
  // when nothing with that name was drawn.
  const GuiDrawItem* texture(const std::string& name) {
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.kind == GuiDrawKind::Texture && item.texture == name) return &item;
    return nullptr;
  }
  Status& player() {
    GameObject& o = world.createObject("Player");
    o.setTag("Player");
    return *o.addComponent<Status>();
  }
  Camera& mainCamera() {
    GameObject& o = world.createObject("Main Camera");
    o.setTag("MainCamera");
    return *o.addComponent<Camera>();
  }
  World world;
};

TEST_F(HudTest, HealthBarDrawsTheBarsAndNumbers) {
  Status& s = player();
  s.maxHealth = 120;
  s.health = 85;
  s.mana = 50;
  s.exp = 25;
  s.level = 4;
  auto* bar = world.createObject("HUD").addComponent<HealthBar>();
  bar->maxHpBar.name = "frame";
  bar->hpBar.name = "hp";
  bar->mpBar.name = "mp";
  bar->expBar.name = "exp";
  EXPECT_EQ(bar->hptext, 160);  // set at creation
  // The player was created before the bar, so the reference is already set before any frame has
  // run.
  EXPECT_EQ(bar->player, Ref<GameObject>(s.gameObject()));
  world.step();

  ASSERT_NE(texture("frame"), nullptr);
  EXPECT_EQ(texture("frame")->rect, (Rect{20, 20, 310, 115}));
  // The percentage is cut to a whole number first: 85 * 100 / 120 = 70, and 70 percent of 160 is
  // 112, not 113.
  EXPECT_EQ(texture("hp")->rect, (Rect{152, 48, 112, 19}));
  EXPECT_EQ(texture("mp")->rect, (Rect{152, 71, 80, 19}));
  EXPECT_EQ(texture("exp")->rect, (Rect{152, 94, 40, 8}));
  const auto labels = drawn(GuiDrawKind::Label);
  ASSERT_EQ(labels.size(), 3u);
  // Labels come in the order level, health, mana; experience has a bar but no text.
  EXPECT_EQ(labels[0].text, "4");
  EXPECT_EQ(labels[0].rect, (Rect{24, 86, 50, 50}));
  EXPECT_EQ(labels[1].text, "85/120");
  EXPECT_EQ(labels[1].rect, (Rect{152, 48, 160, 19}));
  EXPECT_EQ(labels[2].text, "50/100");
}

TEST_F(HudTest, HealthBarWithZeroMaximumAndWithoutPlayer) {
  auto* lonely = world.createObject("HUD").addComponent<HealthBar>();
  world.step();
  // Without a player the bar stays in the world but draws nothing at all.
  EXPECT_FALSE(lonely->player);
  EXPECT_TRUE(world.system<Gui>().drawList().empty());

  Status& s = player();  // spawned after the HUD: found when the HUD starts
  s.maxHealth = 0;
  s.health = 0;
  auto* bar = world.createObject("HUD2").addComponent<HealthBar>();
  bar->hpBar.name = "hp";
  world.createObject("Player2").setTag("Player");
  world.step();
  // A maximum of zero must give an empty bar rather than a division by zero.
  EXPECT_EQ(texture("hp")->rect.width, 0);
  EXPECT_EQ(drawn(GuiDrawKind::Label)[1].text, "0/0");
}

TEST_F(HudTest, PopupRisesAboveItsPointAndGoesOnTime) {
  mainCamera();
  GameObject& o = world.createObject("Popup");
  o.transform().setPosition({0, 0, 10});  // straight ahead: the screen's centre
  auto* popup = o.addComponent<DamagePopup>();
  popup->damage = "37";
  Ref<GameObject> alive(o);

  world.step();  // starts: glide 52
  auto labels = drawn(GuiDrawKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "37");
  EXPECT_NEAR(labels[0].rect.x, 634, 0.01);
  // The camera measures from the bottom and the GUI from the top, hence 720 - 360; the glide of 52
  // then lifts the label above the point.
  EXPECT_NEAR(labels[0].rect.y, 720 - 360 - 52, 0.01);
  EXPECT_EQ(labels[0].rect.width, 200);
  EXPECT_EQ(labels[0].rect.height, 50);
  // z keeps the distance from the camera; its sign is what tells a point ahead from one behind.
  EXPECT_NEAR(popup->targetScreenPosition.z, 10, 1e-3);

  world.runSeconds(0.25f);
  const float y = drawn(GuiDrawKind::Label)[0].rect.y;
  // 2 pixels each 0.03 s: about 60 pixels a second at 60 frames a second.
  EXPECT_LE(y, 720 - 360 - 52 - 14);
  EXPECT_GE(y, 720 - 360 - 52 - 18);
  world.runSeconds(0.3f);
  EXPECT_FALSE(alive);
}

TEST_F(HudTest, PopupBehindTheCameraDrawsNothingButStillGoes) {
  mainCamera();
  GameObject& o = world.createObject("Popup");
  o.transform().setPosition({0, 0, -5});
  auto* popup = o.addComponent<DamagePopup>();
  popup->damage = "12";
  Ref<GameObject> alive(o);
  world.runSeconds(0.2f);
  EXPECT_TRUE(drawn(GuiDrawKind::Label).empty());
  EXPECT_LT(popup->targetScreenPosition.z, 0);
  // The glide goes on although nothing is drawn, so hiding the label does not stop the popup's
  // timing.
  EXPECT_GT(popup->glide, 52);
  world.runSeconds(0.4f);
  EXPECT_FALSE(alive);
}

TEST_F(HudTest, PopupWithoutMainCameraDrawsNothing) {
  auto* popup = world.createObject("Popup").addComponent<DamagePopup>();
  popup->damage = "5";
  world.runFrames(3);
  EXPECT_TRUE(drawn(GuiDrawKind::Label).empty());
}

TEST_F(HudTest, EnemyBarShowsTheLastHitEnemyForSevenSeconds) {
  Status& p = player();
  auto* shown = p.gameObject().addComponent<ShowEnemyHealth>();
  shown->border.name = "border";
  shown->hpBar.name = "bar";
  GameObject& orc = world.createObject("Orc");
  auto* orcStatus = orc.addComponent<Status>();
  orcStatus->maxHealth = 200;
  orcStatus->health = 50;
  world.step();
  // The width is read after the first step, once the component has started.
  EXPECT_FLOAT_EQ(shown->hpBarWidth, 180);

  shown->GetHP(200, Ref<GameObject>(orc), "Orc");
  world.step();
  EXPECT_EQ(shown->hp, 50);
  // Centred at the top: 540 plus half of 200 is 640, the middle of the screen.
  EXPECT_EQ(texture("border")->rect, (Rect{540, 25, 200, 26}));
  EXPECT_EQ(texture("bar")->rect, (Rect{550, 28, 45, 20}));  // 25 percent of 180
  const auto labels = drawn(GuiDrawKind::Label);
  ASSERT_EQ(labels.size(), 1u);
  EXPECT_EQ(labels[0].text, "Orc");
  EXPECT_EQ(labels[0].rect, (Rect{550, 28, 180, 20}));

  world.destroy(orc);  // died
  world.runSeconds(3);
  EXPECT_TRUE(shown->show);
  // With the enemy gone the health falls to 0, but the frame stays until its time is up.
  EXPECT_EQ(shown->hp, 0);
  EXPECT_EQ(texture("bar")->rect.width, 0);
  // Together with the 3 seconds above this passes the limit of seven, counted from the hit and not
  // from the enemy's death.
  world.runSeconds(4.1f);
  EXPECT_FALSE(shown->show);
  EXPECT_EQ(texture("bar"), nullptr);
}

TEST_F(HudTest, TipTogglesOnH) {
  auto* tip = world.createObject("Tip").addComponent<ShowTip>();
  tip->tip.name = "help";
  world.step();
  ASSERT_NE(texture("help"), nullptr);
  // Flush with the right edge, since 980 + 300 = 1280.
  EXPECT_EQ(texture("help")->rect, (Rect{980, 235, 300, 255}));
  world.input().setKey("h", true);
  world.step();
  EXPECT_FALSE(tip->show);
  EXPECT_EQ(texture("help"), nullptr);
  world.step();  // held, not pressed again
  EXPECT_FALSE(tip->show);
  world.input().setKey("h", false);
  // A frame has to see the key released, or the next press would look like the same one still
  // held.
  world.step();
  world.input().setKey("h", true);
  world.step();
  EXPECT_TRUE(tip->show);
}

}  // namespace
