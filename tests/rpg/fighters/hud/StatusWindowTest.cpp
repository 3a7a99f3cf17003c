// The role-playing status window: spending status points through its "+" buttons and the
// limits of that, the values it lists, the "c" key and "X" under the pause rule, the return
// of a window dragged off the screen, and the buff icons drawn whether or not it is open.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/saves/PlayerSections.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/fighters/hud/StatusWindow.h"
#include "rpg/fighters/stats/Status.h"

using namespace engine;
using rpg::Status;
using rpg::StatusWindow;

namespace {

constexpr int kWindow = StatusWindow::kWindowId;

// A player with a stat block and the window, started.
struct Sheet {
  // The four stats all differ, so a value shown or raised in the wrong place is noticed. Health
  // and mana start at their limits.
  Sheet() {
    GameObject& p = world.createObject("Player");
    p.setTag("Player");
    status = p.addComponent<Status>();
    status->atk = 10;
    status->def = 8;
    status->matk = 6;
    status->mdef = 4;
    status->maxHealth = status->health = 100;
    status->maxMana = status->mana = 50;
    window = p.addComponent<StatusWindow>();
    // The icons get names because icon() finds them in the draw list by texture name.
    window->braveIcon.name = "brave";
    window->barrierIcon.name = "barrier";
    window->faithIcon.name = "faith";
    window->magicBarrierIcon.name = "magicBarrier";
    // Starts the components, so the tests begin with a running but closed window.
    world.step();
  }
  // A toggle, not a plain open: called while the window is open it would close it. The step then
  // draws the window, which has to happen before a control can be found or clicked.
  void open() {
    window->OnOffMenu();
    world.step();
  }
  // The key is held for one frame and up for the next, so that a second call counts as a new
  // press.
  void press(const char* key) {
    world.input().setKey(key, true);
    world.step();
    world.input().setKey(key, false);
    world.step();
  }
  const Gui& gui() { return world.system<Gui>(); }
  bool plusShown() { return findGuiControl(gui(), "+") != nullptr; }
  // A missing control gives "(none)" instead of a null pointer, so a failed comparison prints
  // something readable and the remaining cases still run.
  std::string valueAt(Rect r) {
    const GuiDrawItem* item = findGuiControlAt(gui(), r, kWindow);
    return item ? item->text : "(none)";
  }
  // The pointer leads into the GUI's own draw list, so use it before the next frame draws again.
  const GuiDrawItem* icon(const std::string& name) {
    for (const GuiDrawItem& item : gui().drawList())
      if (item.kind == GuiDrawKind::Texture && item.texture == name) return &item;
    return nullptr;
  }

  // The world owns the components that the two pointers below refer to, so they are valid for as
  // long as this sheet and its player are.
  World world;
  Status* status = nullptr;
  StatusWindow* window = nullptr;
};

// Inherits the sheet so that tests reach its members directly, while a test can still build
// further sheets of its own.
class StatusWindowTest : public ::testing::Test, protected Sheet {};

TEST_F(StatusWindowTest, EachPlusSpendsOnePointOnItsStat) {
  struct Case {
    const char* stat;
    Rect plus;
    int atk, def, matk, mdef, maxHealth, maxMana;
  };
  // The four buttons share the text "+", so each is told apart by its rectangle, one row every 30
  // units. DEF also adds 5 to the health limit and MATK adds 3 to the mana limit; STR and MDEF
  // raise nothing but themselves.
  for (const Case& c : {Case{"STR", {200, 70, 25, 25}, 11, 8, 6, 4, 100, 50},
                        Case{"DEF", {200, 100, 25, 25}, 10, 9, 6, 4, 105, 50},
                        Case{"MATK", {200, 130, 25, 25}, 10, 8, 7, 4, 100, 53},
                        Case{"MDEF", {200, 160, 25, 25}, 10, 8, 6, 5, 100, 50}}) {
    SCOPED_TRACE(c.stat);
    // A new sheet for each case, as points spent in one world would add up across the cases.
    Sheet fresh;
    // Two points, so that one is left and the check can tell spending one from spending all.
    fresh.status->statusPoint = 2;
    fresh.open();
    ASSERT_TRUE(clickGuiAt(fresh.world, c.plus, kWindow));
    const Status& s = *fresh.status;
    EXPECT_EQ(s.statusPoint, 1);
    EXPECT_EQ(s.atk, c.atk);
    EXPECT_EQ(s.def, c.def);
    EXPECT_EQ(s.matk, c.matk);
    EXPECT_EQ(s.mdef, c.mdef);
    EXPECT_EQ(s.maxHealth, c.maxHealth);
    EXPECT_EQ(s.maxMana, c.maxMana);
    EXPECT_EQ(s.health, 100) << "a higher limit heals nothing";
    EXPECT_EQ(s.mana, 50);
    // Without buffs or equipment bonuses the derived attack equals the base value, so an old value
    // here would mean the recalculation was skipped.
    EXPECT_EQ(s.addAtk, c.atk) << "the derived stats are recomputed";
    EXPECT_EQ(s.addMatk, c.matk);
  }
}

TEST_F(StatusWindowTest, DefenceRaisesTheLimitThatTheHealthPercentThenScales) {
  status->statusPoint = 1;
  // The point lifts the limit from 100 to 105, and 10 percent more makes 115.5, stored as 115.
  // Health of 150 is then cut to that scaled limit, not to 105.
  status->addHPpercent = 10;
  status->health = 150;  // above its limit: capped when the stats are recomputed
  ASSERT_TRUE(window->SpendPoint(StatusWindow::Stat::DEF));
  EXPECT_EQ(status->maxHealth, 115);
  EXPECT_EQ(status->health, 115);
}

TEST_F(StatusWindowTest, PointsNeverGoBelowZero) {
  struct Case {
    int points;
    bool plusShown;
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{-3, false}}) {
    SCOPED_TRACE(c.points);
    status->statusPoint = c.points;
    // open() toggles, so it is called in the first round alone; the window then stays open while
    // the points change.
    if (!window->show) open();
    world.step();
    EXPECT_EQ(plusShown(), c.plusShown);
  }
  // A direct call without points changes nothing.
  for (int points : {0, -3}) {
    SCOPED_TRACE(points);
    status->statusPoint = points;
    EXPECT_FALSE(window->SpendPoint(StatusWindow::Stat::STR));
    // A negative balance is left as it is, neither lowered further nor reset to zero.
    EXPECT_EQ(status->statusPoint, points);
    EXPECT_EQ(status->atk, 10);
  }

  // The last point spent: the buttons are gone from the next pass on.
  status->statusPoint = 1;
  // The buttons were hidden when the balance was last zero or less, so a frame must draw them
  // again before the click.
  world.step();
  ASSERT_TRUE(clickGuiAt(world, {200, 160, 25, 25}, kWindow));
  EXPECT_EQ(status->statusPoint, 0);
  world.step();
  EXPECT_FALSE(plusShown());
  EXPECT_EQ(status->mdef, 5);
}

TEST_F(StatusWindowTest, AStatAtTheIntLimitStaysThere) {
  status->statusPoint = 2;
  status->atk = std::numeric_limits<int>::max();
  // Two below the largest int, so the 5 that DEF adds would overflow by 3. The sum has to stop at
  // the limit instead of wrapping to a negative number.
  status->maxHealth = std::numeric_limits<int>::max() - 2;
  EXPECT_TRUE(window->SpendPoint(StatusWindow::Stat::STR));
  EXPECT_TRUE(window->SpendPoint(StatusWindow::Stat::DEF));
  EXPECT_EQ(status->atk, std::numeric_limits<int>::max());
  EXPECT_EQ(status->maxHealth, std::numeric_limits<int>::max());
  // Both points are used up even though attack could not rise at all.
  EXPECT_EQ(status->statusPoint, 0);
}

TEST_F(StatusWindowTest, ASpentPointIsInTheSavedStats) {
  status->statusPoint = 4;
  for (auto stat : {StatusWindow::Stat::STR, StatusWindow::Stat::DEF, StatusWindow::Stat::MATK, StatusWindow::Stat::MDEF})
    window->SpendPoint(stat);
  // The null entries leave the status as the one component handed over for saving.
  const common::KeyWriter temp = common::tempGroup({status, nullptr, nullptr, nullptr});
  // Looks an entry up by key. std::get throws if the value was stored as something other than an
  // int; a missing key records a failure and returns -1, so the remaining keys are still checked.
  auto stored = [&](const std::string& key) {
    for (const auto& [name, value] : temp.entries())
      if (name == key) return std::get<int>(value);
    ADD_FAILURE() << key << " not written";
    return -1;
  };
  EXPECT_EQ(stored("TempPlayerATK"), 11);
  EXPECT_EQ(stored("TempPlayerDEF"), 9);
  EXPECT_EQ(stored("TempPlayerMATK"), 7);
  EXPECT_EQ(stored("TempPlayerMDEF"), 5);
  // 100 plus the 5 that come with DEF; the mana limit below is 50 plus the 3 that come with MATK.
  EXPECT_EQ(stored("TempPlayerMaxHP"), 105);
  EXPECT_EQ(stored("TempPlayerMaxMP"), 53);
  EXPECT_EQ(stored("TempPlayerSTP"), 0);
}

TEST_F(StatusWindowTest, TheSheetListsTheBaseStatsAndTheExperienceStillNeeded) {
  status->level = 7;
  status->exp = 30;
  status->maxExp = 125;
  status->statusPoint = 3;
  status->buffAtk = 20;  // bonuses are not listed
  // Brings the bonus into the derived stats before the window draws. The sheet must still list
  // attack as 10, not 30.
  status->CalculateStatus();
  open();
  ASSERT_NE(findGuiControl(gui(), "Status", GuiDrawKind::Window), nullptr);
  struct Case {
    Rect rect;
    const char* text;
  };
  // "Next LV" shows what is missing, not the threshold: 125 - 30 = 95. The rectangles identify the
  // values, since a number alone does not say which row it belongs to.
  for (const Case& c : {Case{{30, 40, 100, 50}, "7"}, Case{{70, 70, 100, 50}, "10"}, Case{{70, 100, 100, 50}, "8"},
                        Case{{70, 130, 100, 50}, "6"}, Case{{70, 160, 100, 50}, "4"}, Case{{95, 220, 100, 50}, "30"},
                        Case{{95, 250, 100, 50}, "95"}, Case{{95, 280, 100, 50}, "3"},
                        Case{{20, 280, 120, 50}, "Status Point"}, Case{{20, 250, 100, 50}, "Next LV"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(valueAt(c.rect), c.text);
  }
}

TEST_F(StatusWindowTest, COpensAndClosesUnlessAnotherWindowPausedTheGame) {
  press("c");
  EXPECT_TRUE(window->show);
  // Opening stops time and frees the cursor for the buttons; closing has to undo both.
  EXPECT_EQ(world.time().timeScale(), 0);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
  press("c");
  EXPECT_FALSE(window->show);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);

  // Takes the pause as another window would. The key must then neither open this window nor end a
  // pause that belongs to the other one.
  ASSERT_TRUE(rpg::openRpgWindow(world));  // another window
  press("c");
  EXPECT_FALSE(window->show);
  EXPECT_EQ(world.time().timeScale(), 0);
  // Gives the pause back; otherwise the next open() would be refused as well.
  rpg::closeRpgWindow(world);

  open();
  ASSERT_TRUE(clickGuiAt(world, {200, 5, 30, 30}, kWindow));  // X
  EXPECT_FALSE(window->show);
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(StatusWindowTest, AWindowDraggedOffTheScreenReturnsWhenItOpens) {
  window->windowRect = {-70, 300, 240, 320};
  open();
  EXPECT_EQ(window->windowRect, (Rect{180, 170, 240, 320}));
  window->OnOffMenu();
  window->windowRect = {-69, 300, 240, 320};
  open();
  EXPECT_EQ(window->windowRect, (Rect{-69, 300, 240, 320}));
}

TEST_F(StatusWindowTest, EachBuffIconHasItsOwnPlaceWhetherOrNotTheWindowIsOpen) {
  status->barrier = true;
  world.step();
  EXPECT_EQ(icon("brave"), nullptr);
  ASSERT_NE(icon("barrier"), nullptr);
  EXPECT_EQ(icon("barrier")->rect, (Rect{30, 260, 60, 60})) << "not moved up into the brave icon's place";

  status->brave = status->faith = status->mbarrier = true;
  open();
  struct Case {
    const char* name;
    Rect rect;
  };
  for (const Case& c : {Case{"brave", {30, 200, 60, 60}}, Case{"barrier", {30, 260, 60, 60}},
                        Case{"faith", {30, 320, 60, 60}}, Case{"magicBarrier", {30, 380, 60, 60}}}) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(icon(c.name), nullptr);
    EXPECT_EQ(icon(c.name)->rect, c.rect);
  }
}

TEST(StatusWindowAlone, WithoutAStatusItSaysSoOnceAndStillOpens) {
  World world;
  auto* w = world.createObject("Player").addComponent<StatusWindow>();
  world.step();
  // Opened without a Status and drawn for two frames, so that a message repeated in each frame
  // would be counted more than once.
  w->OnOffMenu();
  world.step();
  world.step();
  EXPECT_TRUE(w->show);
  EXPECT_FALSE(w->SpendPoint(StatusWindow::Stat::STR));
  EXPECT_EQ(world.console().countContaining("Player has no Status: the status window shows nothing"), 1);
}

}  // namespace
