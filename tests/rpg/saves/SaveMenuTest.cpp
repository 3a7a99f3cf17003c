// The save menu, the stage start, checkpoints, the stage banner and the game-over retry:
// what each writes and restores, the start order on a load from the title, and the safe
// forms (a slot out of range, a group never written, a player re-created by a retry).
#include <gtest/gtest.h>

#include "SaveKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/ai/AIset.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/hud/RpgWindow.h"
#include "rpg/fighters/camera/MinimapCamera.h"
#include "rpg/fighters/camera/MinimapOnOff.h"
#include "rpg/saves/stage/GameOver.h"
#include "rpg/saves/keys/SaveLoad.h"
#include "rpg/saves/stage/CheckPoint.h"
#include "rpg/saves/stage/StageClear.h"
#include "rpg/saves/stage/StageStart.h"
#include "rpg/saves/keys/PlayerKeys.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

class SaveMenuTest : public ::testing::Test, public SaveWorld {
 protected:
  // Writes the slot to the prefs before the component exists, because the menu takes its slot from
  // there. No frame is run here, so a test can still set fields before the menu starts.
  SaveLoad& addMenu(int slot) {
    world.prefs().setInt("SaveSlot", slot);
    GameObject& o = world.createObject("Menu");
    auto* m = o.addComponent<SaveLoad>();
    return *m;
  }
  // An absent key reads as 0, so a test that must tell "never written" from "written as 0" also
  // asks hasKey.
  int prefInt(const char* key) { return world.prefs().getInt(key); }
};

TEST_F(SaveMenuTest, SaveGameWritesTheRunningSlotAndClosesTheMenu) {
  fillPlayer();
  player->transform().setPosition({4, 1, -2});
  SaveLoad& menu = addMenu(1);
  world.step();
  // Opening the menu stops time, and saving has to close it and start time again, so the time
  // scale is checked on both sides of the click.
  press("escape");
  ASSERT_TRUE(menu.menu);
  EXPECT_EQ(world.time().timeScale(), 0);
  ASSERT_TRUE(clickGui(world, "Save Game"));
  EXPECT_FALSE(menu.menu);
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(prefInt("PreviousSave1"), 10);
  EXPECT_EQ(world.prefs().getString("Name1"), "Aria");
  EXPECT_EQ(prefInt("PlayerLevel1"), 7);
  EXPECT_EQ(prefInt("PlayerHP1"), 90);
  // The position keys carry no slot number: one position is shared by the three slots, while the
  // name, level and health keys end in the slot's digit.
  EXPECT_EQ(world.prefs().getFloat("PlayerX"), 4);
  EXPECT_EQ(world.prefs().getFloat("PlayerZ"), -2);
  EXPECT_FALSE(world.prefs().hasKey("PreviousSave0"));
  EXPECT_TRUE(world.console().contains("Saved"));
}

TEST_F(SaveMenuTest, EscapeDoesNotOpenOverAnotherWindow) {
  SaveLoad& menu = addMenu(0);
  world.step();
  // Another window is open before the key is pressed, so the save menu has to stay closed.
  ASSERT_TRUE(openRpgWindow(world));
  press("escape");
  EXPECT_FALSE(menu.menu);
}

TEST_F(SaveMenuTest, LoadGamePutsThePlayerBackWhereTheLastSaveStood) {
  fillPlayer();
  GameObject& minimap = world.createObject("Minimap");
  minimap.setTag("Minimap");
  GameObject& cam = world.createObject("MinimapCam");
  auto* follower = cam.addComponent<MinimapCamera>();
  // The minimap is found by its tag and leads to the camera object, whose follower is the part
  // that must be aimed at the player again after a load.
  minimap.addComponent<MinimapOnOff>()->minimapCam = cam;
  SaveLoad& menu = addMenu(2);
  world.step();
  // Stores level 7 and health 90 in slot 2. The player is changed right after, so the checks at
  // the end can pass only if the load puts these values back.
  menu.SaveData();
  player->transform().setPosition({9, 0, 9});
  status->health = 3;
  status->level = 1;
  CheckPoint* point = world.createObject("Point").addComponent<CheckPoint>();
  player->transform().setPosition({5, 0, 5});
  // The checkpoint overwrites the shared position with (5, 0, 5) but not the slot's stats. The
  // load below therefore returns to the checkpoint and not to where the menu saved, yet with
  // health 90 and not 3.
  point->OnTriggerEnter(playerCollider());
  EXPECT_EQ(prefInt("PreviousSave"), 10);
  player->transform().setPosition({30, 0, 30});
  // Emptied so that the later check proves the load sets the target, and not that it was still set
  // from before.
  follower->target = {};
  press("escape");
  ASSERT_TRUE(clickGui(world, "Load Game"));
  EXPECT_EQ(player->transform().position(), Vec3(5, 0, 5));
  EXPECT_EQ(status->health, 90);
  EXPECT_EQ(status->level, 7);
  EXPECT_EQ(follower->target.get(), player);
  EXPECT_EQ(world.time().timeScale(), 1);
}

TEST_F(SaveMenuTest, ASlotOutOfRangeOrNeverSavedLoadsNothing) {
  fillPlayer();
  player->transform().setPosition({1, 0, 1});
  // Slot 5 is outside 0 to 2. The save and the load each refuse it and log the same line, which is
  // why the count below is 2.
  SaveLoad& menu = addMenu(5);
  world.step();
  menu.SaveData();
  menu.LoadData();
  EXPECT_FALSE(world.prefs().hasKey("PreviousSave5"));
  EXPECT_EQ(world.console().countContaining("save slot 5 is not 0 to 2"), 2);
  menu.saveSlot = 0;
  // A position alone does not make a slot saved. With no PreviousSave0 the load must stop before
  // it moves the player, so x stays 1 and does not become 40.
  world.prefs().setFloat("PlayerX", 40);
  menu.LoadData();
  EXPECT_TRUE(world.console().contains("Slot 0 was never saved: nothing is restored"));
  EXPECT_EQ(player->transform().position(), Vec3(1, 0, 1));
  EXPECT_EQ(status->level, 7);
}

TEST_F(SaveMenuTest, ALoadFromTheTitleRestoresTheSlotThenTakesAFreshSnapshot) {
  fillPlayer();
  // Writes slot 2 straight from the live player without a menu, then leaves the same request that
  // the title screen leaves when a saved slot is chosen.
  slotGroup(PlayerParts::of(*player), 2, {}).writeTo(world.prefs());
  world.prefs().setInt("Loadgame", 10);
  status->level = 2;
  status->health = 1;
  // The stage start is made first; the menu still starts before it.
  world.createObject("Stage").addComponent<StageStart>();
  addMenu(2);
  world.step();
  // The saved level 7 replaces the 2 set above. Health ends at the maximum of 220, not at the
  // saved 90, unlike a load from the menu during play.
  EXPECT_EQ(status->level, 7);
  EXPECT_EQ(status->health, 220);
  EXPECT_EQ(prefInt("Loadgame"), 0);
  // Proves the order: a snapshot taken before the slot was restored would hold level 2. The
  // request is already back at 0, so it is not answered twice.
  EXPECT_EQ(prefInt("StagePlayerLevel"), 7);
  EXPECT_TRUE(world.console().contains("Loaded"));
}

TEST_F(SaveMenuTest, AutoLoadReloadsEveryStartAndLeavesTheRequest) {
  fillPlayer();
  slotGroup(PlayerParts::of(*player), 0, {}).writeTo(world.prefs());
  status->level = 2;
  // Set before the first frame, so the menu sees it when it starts. No request is needed, and the
  // load must not create the key either.
  addMenu(0).autoLoad = true;
  world.step();
  EXPECT_EQ(status->level, 7);
  EXPECT_EQ(prefInt("Loadgame"), 0);
  EXPECT_FALSE(world.prefs().hasKey("Loadgame"));
}

TEST_F(SaveMenuTest, QuitGoesToTheTitleAtFullSpeed) {
  auto& scenes = world.system<SceneManager>();
  // The scene has to be registered before the click, since quitting loads it by name. It is empty,
  // so a player or camera found afterwards would have been carried over.
  scenes.addSceneText("Title", R"({"objects": []})");
  GameObject& cam = world.createObject("Camera");
  cam.setTag("MainCamera");
  SaveLoad& menu = addMenu(0);
  world.step();
  press("escape");
  ASSERT_TRUE(menu.menu);
  ASSERT_TRUE(clickGui(world, "Quit Game"));
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(scenes.activeSceneName(), "Title");
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_EQ(world.findWithTag("MainCamera"), nullptr);
}

TEST_F(SaveMenuTest, TheMenuFollowsThePlayerARetryCreates) {
  SaveLoad& menu = addMenu(1);
  world.step();
  world.destroy(*player);
  world.step();
  // Repoints status to the new player, so the level below is set on that one. The player pointer
  // still names the destroyed object and is not used again here.
  GameObject& again = makePlayer("Player(Clone)");
  status->level = 4;
  // The menu started with the first player. Saving has to look up the current one, which shows
  // both in its player reference and in the stored level 4.
  menu.SaveData();
  EXPECT_EQ(menu.player.get(), &again);
  EXPECT_EQ(prefInt("PlayerLevel1"), 4);
}

// Shares the helpers of the menu fixture and gives the stage tests a suite name of their own.
class StageTest : public SaveMenuTest {};

TEST_F(StageTest, ANewGameTakesTheSnapshotAndAStageLoadRestoresIt) {
  fillPlayer();
  player->transform().setPosition({2, 0, 3});
  auto* stage = world.createObject("Stage").addComponent<StageStart>();
  // With no load request waiting, the stage start stores the player as it stands: stats under
  // Stage keys, position under the shared keys, and no save slot touched.
  world.step();
  EXPECT_EQ(prefInt("StagePreviousSave"), 10);
  EXPECT_EQ(world.prefs().getFloat("PlayerZ"), 3);
  EXPECT_TRUE(stage->show);
  EXPECT_NE(findGuiControlAt(world.system<Gui>(), {960, 5, 300, 204}), nullptr);
  EXPECT_FALSE(world.prefs().hasKey("PreviousSave0"));
  status->level = 1;
  status->characterName = "Other";
  // Level 1 goes back to the stored 7, while the changed name stays.
  stage->LoadGame();
  EXPECT_EQ(status->level, 7);
  EXPECT_EQ(status->characterName, "Other");  // the snapshot has no name
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
}

TEST_F(StageTest, AStageLoadBeforeAnySnapshotIsSkipped) {
  fillPlayer();
  // Asks for a load although no snapshot exists. The player must keep level 7, and the message for
  // a finished load must not appear.
  world.prefs().setInt("Loadgame", 10);
  world.createObject("Stage").addComponent<StageStart>();
  world.step();
  EXPECT_TRUE(world.console().contains("The stage snapshot was never saved: nothing is restored"));
  EXPECT_EQ(status->level, 7);
  EXPECT_FALSE(world.console().contains("Loaded"));
}

TEST_F(StageTest, TheBannerShowsFromSecondTwoToTen) {
  auto* banner = world.createObject("Clear").addComponent<StageClear>();
  // The frames stop 0.1 seconds either side of each limit: at 1.9 hidden, at 2.1 shown, at 9.9
  // still shown, at 10.1 hidden.
  world.runSeconds(1.9f);
  EXPECT_FALSE(banner->show);
  world.runSeconds(0.2f);
  EXPECT_TRUE(banner->show);
  EXPECT_NE(findGuiControl(world.system<Gui>(), "Text Here", GuiDrawKind::Label), nullptr);
  world.runSeconds(7.8f);
  EXPECT_TRUE(banner->show);
  world.runSeconds(0.2f);
  EXPECT_FALSE(banner->show);
}

class GameOverTest : public SaveMenuTest {
 protected:
  // The template needs the same components and database references as a kit player, because the
  // retry makes its player from it and then fills these components from the stored group.
  GameOverTest() {
    GameObject& t = world.createTemplate("Hero");
    t.setTag("Player");
    t.addComponent<Status>();
    auto* b = t.addComponent<Inventory>();
    b->database = world.find("Databases");
    t.addComponent<QuestStat>()->questDataBase = world.find("Databases");
    t.addComponent<SkillWindow>()->database = world.find("Databases");
    hero = &t;
  }
  // Stages a death without a fight. The group has to be written before the player is destroyed,
  // since it is read from the player's components. Afterwards the kit's player pointers are stale,
  // so tests look the player up by tag.
  GameOver& die() {
    fillPlayer();
    tempGroup(PlayerParts::of(*player)).writeTo(world.prefs());
    world.destroy(*player);
    GameObject& body = world.createObject("Body");
    auto* g = body.addComponent<GameOver>();
    g->player = *hero;
    return *g;
  }
  GameObject* hero = nullptr;
};

TEST_F(GameOverTest, RetryBringsThePlayerBackAsItStoodAtDeath) {
  // The retry group holds no position, so the retry takes it from the shared keys. The new player
  // stands 0.2 above the stored height: 1 becomes 1.2.
  world.prefs().setFloat("PlayerX", 5);
  world.prefs().setFloat("PlayerY", 1);
  world.prefs().setFloat("PlayerZ", 5);
  GameObject& cam = world.createObject("Camera");
  cam.setTag("MainCamera");
  auto* chase = cam.addComponent<ARPGcamera>();
  GameObject& minimap = world.createObject("Minimap");
  minimap.setTag("Minimap");
  GameObject& top = world.createObject("MinimapCam");
  auto* follower = top.addComponent<MinimapCamera>();
  minimap.addComponent<MinimapOnOff>()->minimapCam = top;
  auto* wolf = world.createObject("Wolf").addComponent<AIset>();
  wolf->setEnabled(false);  // only its target is looked at
  GameOver& box = die();
  // The box opens after three seconds: still closed at 2.9, open at 3.1 with the cursor released
  // for its buttons.
  world.runSeconds(2.9f);
  EXPECT_FALSE(box.menu);
  world.runSeconds(0.2f);
  ASSERT_TRUE(box.menu);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
  ASSERT_TRUE(clickGui(world, "Retry"));
  GameObject* back = world.findWithTag("Player");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->transform().position(), Vec3(5, 1.2f, 5));
  auto* s = back->getComponent<Status>();
  EXPECT_EQ(s->level, 7);
  EXPECT_EQ(s->characterName, "Aria");
  EXPECT_EQ(s->characterId, 1);
  // Health and mana come back at their maximum, not at the 90 and 20 the player had when the group
  // was written.
  EXPECT_EQ(s->health, 220);
  EXPECT_EQ(s->mana, 160);
  EXPECT_EQ(back->getComponent<Inventory>()->itemSlot[10], 5);
  EXPECT_EQ(back->getComponent<QuestStat>()->questSlot[0], 2);
  EXPECT_EQ(back->getComponent<SkillWindow>()->skill[2], 3);
  // The chase camera, the minimap camera and the enemy get the new object as their target, as the
  // one they could have followed is gone.
  EXPECT_EQ(chase->target.get(), back);
  EXPECT_EQ(follower->target.get(), back);
  EXPECT_EQ(wolf->followTarget.get(), back) << "enemies turn to the new player";
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  EXPECT_EQ(world.find("Body"), nullptr);  // the box is gone
}

TEST_F(GameOverTest, RetryWhileAPlayerExistsOnlyRemovesTheBox) {
  GameOver& box = die();
  // A player is present again before the retry runs. Had the retry still made one from the
  // template, the count below would be 2.
  makePlayer("Player");
  box.LoadData();
  EXPECT_EQ(world.findGameObjectsWithTag("Player").size(), 1u);
  EXPECT_TRUE(box.gameObject().destroying());
}

TEST_F(GameOverTest, ARetryWithoutARetryGroupBringsTheTemplateBack) {
  // Removes the kit's player without storing a retry group. The retry still makes a player, which
  // keeps the template's own level of 1.
  world.destroy(*player);
  world.step();
  GameObject& body = world.createObject("Body");
  auto* box = body.addComponent<GameOver>();
  box->player = *hero;
  box->LoadData();
  GameObject* back = world.findWithTag("Player");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getComponent<Status>()->level, 1);
  EXPECT_TRUE(world.console().contains("The retry group was never saved: nothing is restored"));
}

// Each character comes back on its own template, chosen by the id stored at death; an id
// outside the list takes the first, with a console line.
TEST_F(GameOverTest, RetryBringsEachCharacterBackOnItsOwnTemplate) {
  GameObject& other = world.createTemplate("OtherHero");
  other.setTag("Player");
  other.addComponent<Status>();
  other.addComponent<Inventory>()->database = world.find("Databases");
  other.addComponent<QuestStat>()->questDataBase = world.find("Databases");
  other.addComponent<SkillWindow>()->database = world.find("Databases");
  struct Case {
    int storedId;
    const char* comesBackAs;
    bool complains;
  };
  for (const Case& c : {Case{0, "Hero(Clone)", false}, Case{1, "OtherHero(Clone)", false},
                        Case{2, "Hero(Clone)", true}, Case{-1, "Hero(Clone)", true}}) {
    SCOPED_TRACE(c.storedId);
    if (!player) player = &makePlayer("Player");
    GameOver& box = die();
    box.player = {};
    box.players = {Ref<GameObject>(*hero), Ref<GameObject>(other)};
    world.prefs().setInt("TempID", c.storedId);
    constexpr const char* kComplaint = "GameOver: no template for character";
    const int linesBefore = world.console().countContaining(kComplaint);
    world.step();
    box.LoadData();
    player = world.findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), c.comesBackAs);
    EXPECT_EQ(world.console().countContaining(kComplaint) - linesBefore, c.complains ? 1 : 0);
    world.destroy(*player);
    world.step();
    player = nullptr;
  }
}

TEST_F(GameOverTest, QuitGameGoesToTheTitle) {
  world.system<SceneManager>().addSceneText("Title", R"({"objects": []})");
  die();
  // Runs past the three seconds after which the box opens; before that there is no button to
  // click.
  world.runSeconds(3.1f);
  ASSERT_TRUE(clickGui(world, "Quit Game"));
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Title");
}

}  // namespace
