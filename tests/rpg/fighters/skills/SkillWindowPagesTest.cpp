// The role-playing skill window: the learned-skill banner (by pickup and by level-up), the
// shortcuts handed to the attack controller, and the window's keys, pause rule and pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "platform/view/Screen.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/fighters/skills/AddSkill.h"
#include "rpg/fighters/skills/SkillData.h"
#include "rpg/fighters/skills/SkillWindow.h"
#include "tests/rpg/fighters/PlayerKit.h"

using namespace engine;
using namespace rpg;

namespace {

class SkillWindowPagesTest : public ::testing::Test {
 protected:
  SkillWindowPagesTest() {
    GameObject& d = world.createObject("SkillDatabase");
    db = d.addComponent<SkillData>();
    // Record 0 stays at its defaults and stands for no skill; 1 to 16 are filled. The mana cost is
    // five times the id, so a cost seen later tells which record it came from.
    db->skill.assign(17, Skil{});
    for (int i = 1; i < 17; ++i) {
      Skil& s = db->skill[static_cast<std::size_t>(i)];
      s.skillName = "Skill" + std::to_string(i);
      s.manaCost = i * 5;
      s.skillAnimation = "cast";
      s.icon = Texture{"icon" + std::to_string(i)};
    }
    db->skill[2].skillName = "Fireball";
    // Skill 2 is the one with a prefab, so the tests use it where the prefab matters.
    db->skill[2].skillPrefab = Ref<GameObject>(kit.spellTemplate);
  }
  // Builds the player with its window already pointed at the database, then runs one frame to
  // start it. The skills pointer is null until this has been called.
  void build(int level = 1) {
    kit.build([&](GameObject& p) {
      kit.status->level = level;
      skills = p.addComponent<SkillWindow>();
      skills->database = Ref<GameObject>(db->gameObject());
    });
    world.step();
  }
  // One frame down and one frame up, so that a repeated press is seen as a new one.
  void press(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }
  // Steps one frame first, so that the draw list is current; that frame counts towards the
  // banner's time.
  bool bannerDrawn(const std::string& name) {
    world.step();
    return findGuiControl(world.system<Gui>(), SkillWindow::kBanner + name, GuiDrawKind::Label) != nullptr;
  }
  // Unlike bannerDrawn() this does not step: it reads the last drawn frame, so callers step first
  // after a change.
  bool labelShown(const std::string& text) {
    return findGuiControl(world.system<Gui>(), text, GuiDrawKind::Label) != nullptr;
  }

  World world;
  // Needs the world above it, and the constructor body takes the spell template from it, so the
  // order of these members matters.
  rpg::kit::PlayerKit kit{world};
  SkillData* db = nullptr;
  SkillWindow* skills = nullptr;
};

TEST_F(SkillWindowPagesTest, ANewSkillShowsTheBannerForTenAndAHalfSecondsAKnownOneNone) {
  build();
  skills->AddSkill(2);
  EXPECT_TRUE(bannerDrawn("Fireball"));
  const GuiDrawItem* banner = findGuiControl(world.system<Gui>(), "You Learned  Fireball", GuiDrawKind::Label);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->rect, (Rect{static_cast<float>(world.system<Screen>().width() / 2 - 50), 85, 400, 50}));
  world.runSeconds(10.3f);
  EXPECT_TRUE(skills->showSkillLearned);
  world.runSeconds(0.3f);
  EXPECT_FALSE(skills->showSkillLearned);
  EXPECT_FALSE(bannerDrawn("Fireball"));

  skills->AddSkill(2);  // known
  EXPECT_FALSE(skills->showSkillLearned);
}

TEST_F(SkillWindowPagesTest, TwoBannersCloseTogetherShowTheLaterNameAndEndWithTheEarlier) {
  build();
  skills->AddSkill(1);
  world.runSeconds(5);
  skills->AddSkill(2);
  EXPECT_TRUE(bannerDrawn("Fireball"));
  // The first banner's time is up 10.5 s after it began, and 5 + 5.7 s passes that. The second is
  // then under 6 s old but goes too, since both share one flag.
  world.runSeconds(5.7f);
  EXPECT_FALSE(skills->showSkillLearned);
}

TEST_F(SkillWindowPagesTest, ALevelUpLearnsEveryReachedSkillAndShowsTheLast) {
  build(3);
  // Each pair is a level and the skill learned there. At level 4 the first two are reached; skill
  // 6 is already in the list and must not be added twice, and the level 9 entry has to wait.
  skills->learnSkill = {{2, 6}, {4, 7}, {9, 8}};
  skills->skillListSlot[0] = 6;
  kit.status->gainEXP(kit.status->maxExp);  // to level 4
  EXPECT_EQ(kit.status->level, 4);
  EXPECT_EQ(skills->skillListSlot[0], 6);
  EXPECT_EQ(skills->skillListSlot[1], 7);
  EXPECT_EQ(skills->skillListSlot[2], 0);
  EXPECT_TRUE(bannerDrawn("Skill7"));
}

TEST_F(SkillWindowPagesTest, APickupTeachesWithTheBanner) {
  build();
  GameObject& scroll = world.createDetached("Scroll", world.currentScene());
  auto* teach = scroll.addComponent<rpg::AddSkill>();
  teach->skillID = 2;
  // Auto needs no contact, so the scroll has no collider.
  teach->learnType = progressType::Auto;
  world.addToPlay(scroll, false);
  world.step();
  EXPECT_EQ(skills->skillListSlot[0], 2);
  EXPECT_TRUE(bannerDrawn("Fireball"));
}

TEST_F(SkillWindowPagesTest, AssigningPutsTheListedSkillOnTheShortcutAndTheAttackController) {
  build();
  // Four entries, so index 4 is the first one out of range. The last holds an id that the database
  // does not have.
  skills->skillListSlot = {4, 2, 0, 99};
  // The first argument is the shortcut and the second an index into the list, not a skill id:
  // index 1 holds skill 2, which costs 10.
  skills->AssignSkill(1, 1);
  const AttackTrigger& attack = *kit.attack;
  EXPECT_EQ(skills->skill, (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(attack.skillPrefab[1], Ref<GameObject>(kit.spellTemplate));
  EXPECT_EQ(attack.skillAnimation[1], "cast");
  EXPECT_EQ(attack.manaCost[1], 10);
  EXPECT_EQ(attack.skillIcon[1].name, "icon2");
  EXPECT_TRUE(world.console().contains("1")) << "the list index";

  struct Case {
    int id, sk;
    const char* line;
  };
  // Each bad index, past the end or negative, writes one console line and leaves the shortcuts as
  // they were.
  for (const Case& c : {Case{3, 0, "Skill shortcut 3 does not exist"}, Case{-1, 0, "Skill shortcut -1 does not exist"},
                        Case{0, 4, "Skill list index 4 is out of range"},
                        Case{0, -2, "Skill list index -2 is out of range"}}) {
    SCOPED_TRACE(c.line);
    skills->AssignSkill(c.id, c.sk);
    EXPECT_EQ(world.console().countContaining(c.line), 1);
    EXPECT_EQ(skills->skill, (std::vector<int>{0, 2, 0}));
  }
  // A listed id the database lacks reads as no skill.
  skills->AssignSkill(0, 3);
  // The id itself is kept on the shortcut, but the attack controller receives an empty prefab.
  EXPECT_EQ(skills->skill[0], 99);
  EXPECT_FALSE(attack.skillPrefab[0]);
  EXPECT_EQ(world.console().countContaining("Skill id 99 is not in the skill database"), 1);
}

TEST_F(SkillWindowPagesTest, AssignAllCopiesTheThreeShortcutsAndRunsAtStartWhenAsked) {
  // Uses the kit directly instead of build(), because the shortcuts and the automatic assignment
  // must be set before the window starts.
  kit.build([&](GameObject& p) {
    skills = p.addComponent<SkillWindow>();
    skills->database = Ref<GameObject>(db->gameObject());
    skills->skill = {3, 0, 2};
    skills->autoAssignSkill = true;
  });
  world.step();
  const AttackTrigger& attack = *kit.attack;
  // Skill 3 costs 15 and skill 2 costs 10. The middle 10 comes from record 0, whose cost was left
  // at its default.
  EXPECT_EQ(attack.manaCost, (std::array<int, 3>{15, 10, 10}));
  EXPECT_EQ(attack.skillIcon[0].name, "icon3");
  EXPECT_FALSE(attack.skillPrefab[1]) << "record 0 on an empty shortcut";
  EXPECT_EQ(attack.skillPrefab[2], Ref<GameObject>(kit.spellTemplate));

  // With a single shortcut left, that one alone is copied: 5 * 5 = 25. The other two keep what
  // they had, and nothing is read past the end of the list.
  skills->skill = {5};  // shortened by a save
  skills->AssignAllSkill();
  EXPECT_EQ(attack.manaCost, (std::array<int, 3>{25, 10, 10}));
}

TEST_F(SkillWindowPagesTest, KOpensAndClosesUnlessAnotherWindowPausedTheGame) {
  build();
  press("k");
  EXPECT_TRUE(skills->menu);
  // The window opens on the shortcut page, not on the skill list.
  EXPECT_TRUE(skills->shortcutPage);
  EXPECT_EQ(world.time().timeScale(), 0);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
  EXPECT_NE(findGuiControl(world.system<Gui>(), "Skill", GuiDrawKind::Window), nullptr);
  press("k");
  EXPECT_FALSE(skills->menu);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);

  // While another window holds the pause, the key must leave both the menu and the stopped time
  // alone.
  ASSERT_TRUE(openRpgWindow(world));  // another window
  press("k");
  EXPECT_FALSE(skills->menu);
  EXPECT_EQ(world.time().timeScale(), 0);
  closeRpgWindow(world);
}

TEST_F(SkillWindowPagesTest, AShortcutButtonLeadsToTheListWhoseButtonAssignsAndLeadsBack) {
  build();
  // Sixteen skills fill two pages of eight, with skill i + 1 at list index i.
  for (int i = 0; i < 16; ++i) skills->skillListSlot[static_cast<std::size_t>(i)] = i + 1;
  skills->OnOffMenu();
  world.step();
  ASSERT_TRUE(clickGuiAt(world, {130, 45, 80, 80}, SkillWindow::kWindowId));  // shortcut 2
  // Counted from zero, so the second shortcut is 1. It is remembered until a skill is chosen from
  // the list.
  EXPECT_EQ(skills->skillSelect, 1);
  EXPECT_TRUE(skills->skillListPage);
  // The click changed the page, but its labels appear with the next frame drawn.
  world.step();
  EXPECT_TRUE(labelShown("Skill1"));
  // Skill 8, the last row of the first page, costs 8 * 5 = 40; skill 9 belongs to the next page.
  EXPECT_TRUE(labelShown("MP : 40"));
  EXPECT_FALSE(labelShown("Skill9"));

  ASSERT_TRUE(clickGuiAt(world, {250, 514, 25, 30}, SkillWindow::kWindowId));  // page 2
  world.step();
  // page holds the list index of the first row shown, not a page number.
  EXPECT_EQ(skills->page, 8);
  EXPECT_TRUE(labelShown("Skill9"));
  EXPECT_TRUE(labelShown("Skill16"));
  EXPECT_FALSE(labelShown("Skill8"));

  ASSERT_TRUE(clickGuiAt(world, {30, 120, 50, 50}, SkillWindow::kWindowId));  // row 2: list index 9
  // The first index 8 plus row 1, counted from zero, is index 9, which holds skill 10 at a cost of
  // 50. It goes to the shortcut remembered from the first click.
  EXPECT_EQ(skills->skill[1], 10);
  EXPECT_EQ(kit.attack->manaCost[1], 50);
  EXPECT_TRUE(skills->shortcutPage);
  EXPECT_FALSE(skills->skillListPage);

  // Draws the shortcut page again, so that the X is clicked on the page the choice led back to.
  world.step();
  ASSERT_TRUE(clickGuiAt(world, {310, 2, 30, 30}, SkillWindow::kWindowId));  // X
  EXPECT_FALSE(skills->menu);
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(SkillWindowPagesTest, AWindowDraggedOffTheScreenReturnsWhenItOpens) {
  build();
  skills->windowRect = {-70, 80, 360, 185};
  skills->OnOffMenu();
  EXPECT_EQ(skills->windowRect, (Rect{360, 80, 360, 185}));
  skills->OnOffMenu();
  skills->windowRect = {-69, 80, 360, 185};
  skills->OnOffMenu();
  EXPECT_EQ(skills->windowRect, (Rect{-69, 80, 360, 185}));
}

}  // namespace
