// The player bars both games share, run against both twins: the same layout, order and
// texts; each twin's own bar widths (whole numbers in the role-playing game, fractions in
// the story game) and text width.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "rpg/fighters/hud/HealthBar.h"
#include "rpg/fighters/stats/Status.h"
#include "story/player/hud/HealthBarC.h"
#include "story/player/stats/StatusC.h"

using namespace engine;

namespace {

// These widths come from whole-number arithmetic: 55 * 100 / 120 is 45 percent, times 1.6 is 72,
// and 1 * 100 / 3 is 33 percent, whose 52.8 pixels are cut to 52. The text width 155.5 is cut to
// 155 in the same way.
struct RpgTwin {
  using Bar = rpg::HealthBar;
  using Stats = rpg::Status;
  // health 55 of 120, mana 50 of 100, exp 1 of 3, with 1.6 pixels per percent
  static constexpr float kHpWidth = 72, kMpWidth = 80, kExpWidth = 52;
  static constexpr float kTextWidthAt1555 = 155;
};

struct StoryTwin {
  using Bar = story::HealthBarC;
  using Stats = story::StatusC;
  // Nothing is cut here: health gives about 73.33 pixels and experience about 53.33. The mana bar
  // is 80 in both games because 50 percent is already whole.
  static constexpr float kHpWidth = 55 * 100.0f / 120 * 1.6f, kMpWidth = 80, kExpWidth = 1 * 100.0f / 3 * 1.6f;
  static constexpr float kTextWidthAt1555 = 1.555f * 100;
};

template <class Twin>
class TwinHealthBarTest : public ::testing::Test {
 protected:
  typename Twin::Stats& player() {
    GameObject& o = world.createObject("Player");
    o.setTag("Player");
    return *o.template addComponent<typename Twin::Stats>();
  }
  // Finds what the last step drew, by texture name. The first match wins, so a test that reads
  // widths should leave only one bar drawing; nullptr means the name was not drawn.
  const GuiDrawItem* texture(const std::string& name) {
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.kind == GuiDrawKind::Texture && item.texture == name) return &item;
    return nullptr;
  }
  std::vector<GuiDrawItem> labels() {
    std::vector<GuiDrawItem> out;
    for (const GuiDrawItem& item : world.system<Gui>().drawList())
      if (item.kind == GuiDrawKind::Label) out.push_back(item);
    return out;
  }
  typename Twin::Bar& bar() {
    auto* b = world.createObject("HUD").template addComponent<typename Twin::Bar>();
    // The four names must differ, since texture() tells the bars apart by nothing else.
    b->maxHpBar.name = "frame";
    b->hpBar.name = "hp";
    b->mpBar.name = "mp";
    b->expBar.name = "exp";
    return *b;
  }
  World world;
};

using Twins = ::testing::Types<RpgTwin, StoryTwin>;
class TwinNames {
 public:
  template <class T>
  static std::string GetName(int) {
    return std::is_same_v<T, RpgTwin> ? "HealthBar" : "HealthBarC";
  }
};
TYPED_TEST_SUITE(TwinHealthBarTest, Twins, TwinNames);

TYPED_TEST(TwinHealthBarTest, LayoutTextsAndTheGamesOwnWidths) {
  auto& s = this->player();
  s.maxHealth = 120;
  s.health = 55;
  s.mana = 50;
  s.exp = 1;
  s.maxExp = 3;
  s.level = 7;
  auto& b = this->bar();
  // Read before any step: the text width, 100 times the 1.6 multiplier, is already there at
  // creation. It is the full bar's width, so the texts keep 160 pixels while the health bar
  // shrinks.
  EXPECT_FLOAT_EQ(b.hptext, 160);
  this->world.step();
  EXPECT_EQ(this->texture("frame")->rect, (Rect{20, 20, 310, 115}));
  const Rect hp = this->texture("hp")->rect;
  EXPECT_EQ(hp.x, 152);
  EXPECT_EQ(hp.y, 48);
  EXPECT_FLOAT_EQ(hp.width, TypeParam::kHpWidth);
  EXPECT_EQ(hp.height, 19);
  EXPECT_FLOAT_EQ(this->texture("mp")->rect.width, TypeParam::kMpWidth);
  EXPECT_FLOAT_EQ(this->texture("exp")->rect.width, TypeParam::kExpWidth);
  EXPECT_EQ(this->texture("exp")->rect.height, 8);
  const auto texts = this->labels();
  // Level, health and mana in drawing order; experience has a bar but no text.
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "7");
  EXPECT_EQ(texts[0].rect, (Rect{24, 86, 50, 50}));
  EXPECT_EQ(texts[1].text, "55/120");
  EXPECT_EQ(texts[1].rect, (Rect{152, 48, 160, 19}));
  EXPECT_EQ(texts[2].text, "50/100");
  EXPECT_EQ(texts[2].rect, (Rect{152, 71, 160, 19}));
}

TYPED_TEST(TwinHealthBarTest, EmptyMaximumTextWidthAndNoPlayer) {
  // With no player in the world the bar must survive a step and draw nothing at all.
  auto& lonely = this->bar();
  this->world.step();
  EXPECT_FALSE(lonely.player);
  EXPECT_TRUE(this->world.template system<Gui>().drawList().empty());

  auto& s = this->player();
  // A zero maximum must give an empty bar and the text "0/0" instead of a division by zero.
  s.maxHealth = 0;
  s.health = 0;
  this->bar();  // finds the player now
  // Removed so that the new bar is the only one whose items the lookups below can find.
  this->world.destroy(lonely.gameObject());
  this->world.step();
  EXPECT_EQ(this->texture("hp")->rect.width, 0);
  EXPECT_EQ(this->labels()[1].text, "0/0");

  // The text width follows the multiplier the HUD is created with.
  GameObject& hudTemplate = this->world.createTemplate("NarrowHUD");
  // Set on the template before instantiate, because the copy works out its text width as it is
  // created and is read here without a step.
  hudTemplate.template addComponent<typename TypeParam::Bar>()->barMultiply = 1.555f;
  auto* narrow = this->world.instantiate(hudTemplate)->template getComponent<typename TypeParam::Bar>();
  EXPECT_FLOAT_EQ(narrow->hptext, TypeParam::kTextWidthAt1555);
}

}  // namespace
