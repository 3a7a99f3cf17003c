// The story popup and enemy bar over the shared cores: the popup rises and goes without
// drawing; the bar reads the story stat block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/view/Camera.h"
#include "story/player/hud/DamagePopupC.h"
#include "story/player/hud/ShowEnemyHealthC.h"
#include "story/player/stats/SkillWindowC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using namespace story;

namespace {

// Checks the story HUD through component fields and the Gui draw list, not through rendered
// pixels. The popup must advance while that list stays empty, whereas the enemy bar is judged by
// the rectangles it adds. The skill window test uses only the world.
class StoryHudTest : public ::testing::Test {
 protected:
  // Gives the first texture item of that name, or null when none is drawn. The pointer refers to
  // an item in the list, so look it up again after each step.
  const GuiDrawItem* texture(const std::string& name) {
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.kind == GuiDrawKind::Texture && item.texture == name) return &item;
    return nullptr;
  }
  World world;
};

TEST_F(StoryHudTest, PopupRisesAndGoesOnTimeWithoutDrawing) {
  GameObject& camera = world.createObject("Main Camera");
  camera.setTag("MainCamera");
  camera.addComponent<Camera>();
  GameObject& o = world.createObject("Popup");
  o.transform().setPosition({0, 0, 10});
  auto* popup = o.addComponent<DamagePopupC>();
  popup->damage = "37";
  // Turns false once the object is destroyed, whereas the plain reference o must not be used after
  // that.
  Ref<GameObject> alive(o);
  EXPECT_FLOAT_EQ(popup->duration, 0.5f);
  EXPECT_EQ(popup->glide, 50);

  world.step();
  EXPECT_EQ(popup->glide, 52);
  EXPECT_TRUE(world.system<Gui>().drawList().empty());
  world.runSeconds(0.3f);
  // One step added 2, so this asks for at least nine more raises: 52 + 18 = 70.
  EXPECT_GE(popup->glide, 52 + 2 * 9);
  EXPECT_TRUE(alive);
  world.runSeconds(0.25f);
  EXPECT_FALSE(alive);
}

TEST_F(StoryHudTest, EnemyBarReadsTheStoryStatBlockUntilItsTimeIsUp) {
  auto* bar = world.createObject("Player").addComponent<ShowEnemyHealthC>();
  bar->border.name = "border";
  bar->hpBar.name = "bar";
  GameObject& hulk = world.createObject("Hulk");
  auto* stats = hulk.addComponent<StatusC>();
  stats->maxHealth = 300;
  stats->health = 150;
  world.step();
  EXPECT_FLOAT_EQ(bar->hpBarWidth, 180);

  bar->GetHP(300, Ref<GameObject>(hulk), "Hulk");
  world.step();
  EXPECT_EQ(bar->hp, 150);
  EXPECT_EQ(texture("border")->rect, (Rect{540, 25, 200, 26}));
  // Health 150 of 300 is half of the full width 180, hence 90. The bar sits 10 right of and 3
  // below the border's corner.
  EXPECT_EQ(texture("bar")->rect, (Rect{550, 28, 90, 20}));
  stats->OnDamage(1000, 0);
  world.runSeconds(1);
  // The damage far exceeds the 150 left, yet hp stops at 0. The bar is still drawn with no width
  // until the display time ends.
  EXPECT_EQ(bar->hp, 0);  // gone with its death
  EXPECT_EQ(texture("bar")->rect.width, 0);
  world.runSeconds(6.1f);
  EXPECT_FALSE(bar->show);
  EXPECT_EQ(texture("border"), nullptr);
}

TEST_F(StoryHudTest, SkillWindowLearnsByLevel) {
  auto* skills = world.createObject("Player").addComponent<SkillWindowC>();
  // 0 marks an empty slot.
  skills->skillListSlot = {3, 0, 6, 0};
  // Each pair is a level and the skill it gives, so level 4 covers skills 6 and 7 while 9 needs
  // level 5.
  skills->learnSkill = {{2, 6}, {4, 7}, {5, 9}};
  skills->LearnSkillByLevel(4);  // 6 goes into the first empty slot; 7 after it; 9 not yet
  EXPECT_EQ(skills->skillListSlot, (std::vector<int>{3, 6, 6, 7}));
  skills->LearnSkillByLevel(5);  // full of other skills: 9 is not learned
  EXPECT_EQ(skills->skillListSlot, (std::vector<int>{3, 6, 6, 7}));
}

}  // namespace
