// The title screen's pages, slots and new game; the spawner, teleports and survivors of
// scene loads.
#include <gtest/gtest.h>

#include "SaveKit.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/TypeRegistry.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Gui.h"
#include "platform/ui/GuiProbe.h"
#include "rpg/fighters/camera/ARPGcamera.h"
#include "rpg/fighters/combat/AttackTrigger.h"
#include "rpg/saves/keys/PlayerKeys.h"
#include "rpg/saves/spawn/DontDestroyOnload.h"
#include "rpg/saves/spawn/SpawnPlayer.h"
#include "rpg/saves/spawn/Teleporter.h"
#include "rpg/saves/title/CharacterData.h"
#include "rpg/saves/title/Title.h"

using namespace engine;
using namespace rpg;
using rpg::testkit::SaveWorld;

namespace {

class TitleTest : public ::testing::Test, public SaveWorld {
 protected:
  TitleTest() {
    // Removed at once, so a later search for the Player tag can find only what the title makes.
    // The kit's player, status, bag, log and skills pointers are stale from here on.
    world.destroyImmediate(*player);  // the title makes its own
    auto& scenes = world.system<SceneManager>();
    // Both a new game and a load end by going to this scene, so it must be known by name first.
    scenes.addSceneText("Field1", R"({"objects": []})");
    GameObject& d = world.createObject("Characters");
    characters = d.addComponent<CharacterData>();
    for (int c = 0; c < 3; ++c) {
      GameObject& t = world.createTemplate("Hero" + std::to_string(c));
      t.setTag("Player");
      // The id equals the index in the character list, so reading it from the finished player
      // tells which template was used.
      t.addComponent<Status>()->characterId = c;
      // Without this the new player would be unloaded together with the title scene when the field
      // loads.
      t.addComponent<DontDestroyOnload>();
      characters->player[static_cast<std::size_t>(c)].playerPrefab = t;
      characters->player[static_cast<std::size_t>(c)].characterSelectModel = world.createTemplate("Model" + std::to_string(c));
    }
    characters->player[1].description.textLine1 = "A mage";
    title = world.createObject("Title").addComponent<Title>();
    title->characterDatabase = d;
    // Lets the title start and draw its first page, so the tests have controls to click.
    world.step();
  }
  // A click, then the frame that draws the page it leads to.
  bool click(const char* caption) {
    const bool hit = clickGui(world, caption);
    world.step();
    return hit;
  }
  // For slots that share a caption, where a search by text cannot choose one of them. The extra
  // frame again draws the page the click leads to.
  bool clickAt(Rect r) {
    const bool hit = clickGuiAt(world, r);
    world.step();
    return hit;
  }
  bool shown(const std::string& caption) { return findGuiControl(world.system<Gui>(), caption) != nullptr; }
  int countShown(const std::string& caption) {
    int n = 0;
    // Adds 1 for each drawn item whose text matches exactly, so equal captions are counted
    // separately.
    for (const auto& item : world.system<Gui>().drawList()) n += item.text == caption;
    return n;
  }
  CharacterData* characters = nullptr;
  Title* title = nullptr;
};

TEST_F(TitleTest, AFreshInstallShowsThreeEmptySlotsAndLoadsNothing) {
  EXPECT_EQ(title->maxChar, 3);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
  ASSERT_TRUE(click("Load Game"));
  EXPECT_EQ(countShown("- Empty Slot -"), 3);
  // The click lands, but an empty slot has nothing to load: the page stays and no request is
  // written.
  ASSERT_TRUE(click("- Empty Slot -"));
  EXPECT_EQ(title->page, Title::kLoadSlot);
  EXPECT_FALSE(world.prefs().hasKey("Loadgame"));
  ASSERT_TRUE(click("X"));
  ASSERT_TRUE(click("Start Game"));
  EXPECT_EQ(countShown("- Empty Slot -"), 3);
}

TEST_F(TitleTest, HowToPlayShowsTheTipAndGoesBack) {
  title->tip.name = "how_to_play";
  ASSERT_TRUE(click("How to Play"));
  EXPECT_EQ(title->page, Title::kHowToPlay);
  bool tipShown = false;
  for (const auto& item : world.system<Gui>().drawList()) tipShown |= item.texture == "how_to_play";
  EXPECT_TRUE(tipShown);
  ASSERT_TRUE(click("Back"));
  EXPECT_EQ(title->page, Title::kMain);
}

TEST_F(TitleTest, ANewGameMakesTheChosenCharacterAndGoesToTheField) {
  ASSERT_TRUE(click("Start Game"));
  ASSERT_TRUE(clickAt({440, 425, 400, 100}));  // slot 2
  EXPECT_EQ(title->page, Title::kCreate);
  EXPECT_NE(world.find("Model0(Clone)"), nullptr);
  // The click is reported as a hit although the choice stays at 0; the button is there and simply
  // does not go below the first character.
  ASSERT_TRUE(click("<"));  // the first character: nothing
  EXPECT_EQ(title->charSelect, 0);
  ASSERT_TRUE(click(">"));
  EXPECT_EQ(title->charSelect, 1);
  EXPECT_NE(findGuiControl(world.system<Gui>(), "A mage", GuiDrawKind::Label), nullptr);
  // The choice runs 1, 2, 2 and then back to 1 with the next click, so the second character is the
  // one created.
  ASSERT_TRUE(click(">"));
  ASSERT_TRUE(click(">"));  // the last: nothing
  EXPECT_EQ(title->charSelect, 2);
  ASSERT_TRUE(click("<"));
  // Gives the name field the focus, without which the typed text would not reach it.
  ASSERT_TRUE(clickAt({120, 140, 220, 40}));
  // Thirty backspaces are more than the 25 characters a name can have, so whatever stood in the
  // field is gone before the new name.
  world.input().typeText(std::string(30, '\b') + "Mira");
  world.step();
  EXPECT_EQ(title->charName, "Mira");
  // Four letters and 30 more would make 34, and the field cuts the name at 25.
  world.input().typeText(std::string(30, 'x'));
  world.step();
  EXPECT_EQ(title->charName.size(), 25u);
  title->charName = "Mira";
  world.step();
  ASSERT_TRUE(click("Done"));
  EXPECT_EQ(world.prefs().getInt("SaveSlot"), 2);
  EXPECT_EQ(world.prefs().getInt("Loadgame"), 0);
  // Starting a new game chooses the slot but does not mark it as saved, so it still counts as
  // empty until the first save.
  EXPECT_FALSE(world.prefs().hasKey("PreviousSave2"));
  EXPECT_TRUE(world.console().contains("Mira"));
  GameObject* made = world.findWithTag("Player");
  ASSERT_NE(made, nullptr);
  auto* s = made->getComponent<Status>();
  EXPECT_EQ(s->characterId, 1);
  EXPECT_EQ(s->characterName, "Mira");
  EXPECT_EQ(s->spawnPointName, "PlayerSpawnPoint");
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Field1");
  // The same object is found after the field has loaded, not a copy made there.
  EXPECT_EQ(world.findWithTag("Player"), made);  // it travelled
}

TEST_F(TitleTest, AUsedSlotShowsItsCaptionAndAsksBeforeItIsOverwritten) {
  auto& prefs = world.prefs();
  // This mark makes the slot count as used; the name and level supply the two lines of its
  // caption.
  prefs.setInt("PreviousSave0", 10);
  prefs.setString("Name0", "Richea");
  prefs.setInt("PlayerLevel0", 3);
  ASSERT_TRUE(click("Start Game"));
  ASSERT_TRUE(click("Richea\nLevel 3"));
  EXPECT_EQ(title->page, Title::kOverwrite);
  // Refusing leads to the main page and not back to the slots, so the second attempt has to begin
  // with Start Game again.
  ASSERT_TRUE(click("No"));
  EXPECT_EQ(title->page, Title::kMain);
  ASSERT_TRUE(click("Start Game"));
  ASSERT_TRUE(click("Richea\nLevel 3"));
  ASSERT_TRUE(click("Yes"));
  EXPECT_EQ(title->page, Title::kCreate);
}

TEST_F(TitleTest, LoadingASlotMakesItsStoredCharacter) {
  auto& prefs = world.prefs();
  prefs.setInt("PreviousSave2", 10);
  // The stored id alone picks the template here; no other value of the slot is set.
  prefs.setInt("PlayerID2", 2);
  ASSERT_TRUE(click("Load Game"));
  ASSERT_TRUE(clickAt({440, 425, 400, 100}));
  EXPECT_EQ(prefs.getInt("SaveSlot"), 2);
  EXPECT_EQ(prefs.getInt("Loadgame"), 10);
  GameObject* made = world.findWithTag("Player");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getComponent<Status>()->characterId, 2);
}

TEST_F(TitleTest, AStoredCharacterOutOfRangeMakesNoPlayer) {
  auto& prefs = world.prefs();
  prefs.setInt("PreviousSave1", 10);
  // The list ends at id 2. The load must log the bad id and still go to the field, just without a
  // player.
  prefs.setInt("PlayerID1", 7);
  title->saveSlot = 1;
  // Called directly with the slot already set, which skips the clicks through the page.
  title->LoadData();
  world.step();
  EXPECT_EQ(world.findWithTag("Player"), nullptr);
  EXPECT_TRUE(world.console().contains("CharacterData: character 7 does not exist; read as none"));
  EXPECT_EQ(world.system<SceneManager>().activeSceneName(), "Field1");
}

class SpawnTest : public ::testing::Test, public SaveWorld {
 protected:
  GameObject& point(const char* name, Vec3 at) {
    GameObject& p = world.createObject(name);
    p.transform().setPosition(at);
    return p;
  }
  // Each call makes a new spawner that acts when it starts, so a test needs a frame after it, and
  // a second call to have the player placed again.
  SpawnPlayer& spawner() { return *world.createObject("Spawner").addComponent<SpawnPlayer>(); }
};

TEST_F(SpawnTest, TheArrivingPlayerGoesToItsNamedSpawnPoint) {
  point("PlayerSpawnPoint", {1, 0, 2});
  point("East", {9, 0, 0});
  player->transform().setPosition({50, 0, 50});
  status->spawnPointName = "East";
  spawner();
  world.step();
  EXPECT_EQ(player->transform().position(), Vec3(9, 0, 0));
  // No object has this name, so the player stays at (9, 0, 0) and is not sent to the default point
  // at (1, 0, 2).
  status->spawnPointName = "Nowhere";
  spawner();
  world.step();
  EXPECT_EQ(player->transform().position(), Vec3(9, 0, 0));
}

TEST_F(SpawnTest, OnlyThePlayersOwnCameraStays) {
  GameObject& own = world.createObject("OwnCam");
  own.setTag("MainCamera");
  GameObject& sceneCam = world.createObject("SceneCam");
  sceneCam.setTag("MainCamera");
  // The player's own camera is known through this reference. Both cameras carry the same tag, so
  // the tag alone could not tell them apart.
  player->addComponent<AttackTrigger>()->Maincam = own;
  spawner();
  world.step();
  // One more frame, so that a camera destroyed during the first is gone before the search by tag.
  world.step();
  EXPECT_EQ(world.findGameObjectsWithTag("MainCamera"), std::vector<GameObject*>{&own});
}

TEST_F(SpawnTest, AFieldStartedWithoutAPlayerMakesOneAndTheCameraFollowsIt) {
  world.destroyImmediate(*player);
  GameObject& t = world.createTemplate("Hero");
  t.setTag("Player");
  GameObject& cam = world.createObject("Camera");
  cam.setTag("MainCamera");
  auto* chase = cam.addComponent<ARPGcamera>();
  SpawnPlayer& s = spawner();
  // Used because no player exists. The new one appears where the spawner stands, since no named
  // point is present.
  s.player = t;
  s.transform().setPosition({3, 0, 3});
  world.step();
  GameObject* made = world.findWithTag("Player");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform().position(), Vec3(3, 0, 3));
  EXPECT_EQ(chase->target.get(), made);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
}

TEST_F(SpawnTest, TwoTeleportersIntoOneMapNameTwoSpawnPoints) {
  auto& scenes = world.system<SceneManager>();
  // Two points lie on opposite sides, so arriving at z 10 and not at -10 shows that the
  // teleporter's name was followed.
  scenes.addSceneText("Level1", R"({"objects": [
    {"name": "North", "position": [0, 0, 10]},
    {"name": "South", "position": [0, 0, -10]},
    {"name": "Spawner", "components": [{"type": "SpawnPlayer"}]}]})");
  // The scene text names its component by type, so the type has to be registered before the scene
  // is loaded.
  TypeRegistry(world.console()).add<SpawnPlayer>();
  // The player has to outlive the load, because the spawner in the new scene moves the one that
  // arrives.
  player->addComponent<DontDestroyOnload>();
  auto* north = world.createObject("ToNorth").addComponent<Teleporter>();
  north->spawnPointName = "North";
  world.step();
  north->OnTriggerEnter(playerCollider());
  world.step();
  EXPECT_EQ(scenes.activeSceneName(), "Level1");
  // The scene is active after the frame above; this one lets its spawner start and move the
  // player.
  world.step();
  EXPECT_EQ(player->transform().position(), Vec3(0, 0, 10));
}

TEST_F(SpawnTest, ASurvivorKeepsTheTemplatesItNamesThroughALoad) {
  auto& scenes = world.system<SceneManager>();
  scenes.addSceneText("Level1", R"({"objects": []})");
  GameObject& body = world.createTemplate("PlayerBody");
  // Held as a Ref and not as a plain reference, so it can be asked after the load whether the
  // object still exists.
  Ref<GameObject> other = world.createTemplate("Other");
  world.createObject("Survivors").addComponent<DontDestroyOnload>();
  GameObject& t = world.createTemplate("Keeper");
  // The template is passed on by the instance made from it below, so body is kept although it has
  // no component of its own to keep it.
  t.addComponent<DontDestroyOnload>()->alsoKeep = {body};
  world.instantiate(t);
  scenes.loadScene("Level1");
  world.step();
  EXPECT_TRUE(world.survivesLoads(body));
  EXPECT_FALSE(other);  // unloaded with its scene
  EXPECT_NE(world.find("Keeper(Clone)"), nullptr);
  EXPECT_NE(world.find("Survivors"), nullptr);
}

}  // namespace
