// The main menu: its start (keys, buttons appearing after 2 and 4 seconds), the reset keys,
// Play to the next scene in build order, the exit screen on the back key, the store links
// and the ad-only buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/FurtherInterstitial.h"
#include "platform/scenes/SceneManager.h"
#include "story/levels/LevelTypes.h"
#include "story/levels/ads/AdsManager.h"
#include "story/levels/menus/Constants.h"
#include "story/levels/menus/MainMenuAds.h"
#include "story/levels/menus/mainmenu.h"

using namespace engine;
using namespace story;

namespace {

// SetUp makes Menu the active scene and puts Select right after it in the build list. The menu
// object itself is left to makeMenu, so that a test can first change the time scale, the build
// list or the product settings its start will meet.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenes().addSceneText("Menu", R"({"objects": []})");
    scenes().addSceneText("Select", R"({"objects": [{"name": "InSelect"}]})");
    scenes().setBuildList({"Menu", "Select"});
    scenes().loadSceneNow("Menu", false);
  }
  // The menu object with its buttons and exit screen, as the scene has it.
  void makeMenu() {
    GameObject& o = world.createObject("MainMenu");
    o.addComponent<AudioSource>()->playOnAwake = false;
    menu = o.addComponent<mainmenu>();
    menu->sound_touch = "touch";
    menu->Playbutton = &world.createObject("Play");
    menu->Resetbutton = &world.createObject("Reset");
    menu->Exitbutton = &world.createObject("Exit");
    menu->exitscreen = &world.createObject("ExitScreen");
    world.createObject("Further").addComponent<FurtherInterstitial>();
    // Runs the menu's start. The delays for the buttons count from here.
    world.step();
  }
  SceneManager& scenes() { return world.system<SceneManager>(); }
  int clicks() { return world.system<AudioLog>().count("touch"); }

  World world;
  mainmenu* menu = nullptr;
};

TEST_F(MainMenuTest, TheButtonsAppearAfterTwoAndFourSeconds) {
  // The slow scale must be gone after the start, or the two seconds would take eight.
  world.time().setTimeScale(0.25f);  // the menu runs at full speed whatever came before
  makeMenu();
  EXPECT_FLOAT_EQ(world.time().timeScale(), 1.0f);
  EXPECT_FALSE(menu->exitscreen->activeSelf());
  struct Step {
    float at;
    bool play, reset;
  } steps[] = {{1.9f, false, false}, {2.1f, false, true}, {3.9f, false, true}, {4.1f, true, true}};
  float elapsed = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.at);
    // Runs only the difference to the previous check, so the waits are 1.9, 0.2, 1.8 and 0.2 s and
    // fall on both sides of the 2 s and 4 s marks.
    world.runSeconds(s.at - elapsed);
    elapsed = s.at;
    EXPECT_EQ(menu->Playbutton->activeSelf(), s.play);
    EXPECT_EQ(menu->Resetbutton->activeSelf(), s.reset);
    EXPECT_EQ(menu->Exitbutton->activeSelf(), s.reset);
  }
  EXPECT_EQ(world.console().count("Main menu: reset and exit buttons shown"), 1);
  EXPECT_EQ(world.console().count("Main menu: play button shown"), 1);
}

TEST_F(MainMenuTest, StartWritesTheTutorialKeyOnlyWhenItIsAbsent) {
  struct Case {
    bool present;
    int stored, want;
  } cases[] = {{false, 0, 1}, {true, 0, 0}, {true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.present) + " " + std::to_string(c.stored));
    // A new world per case, as a key written in one would no longer be absent in the next. The
    // menu is started without any buttons assigned.
    World w;
    if (c.present) w.prefs().setInt("Tutorial", c.stored);
    w.createObject("MainMenu").addComponent<mainmenu>();
    w.step();
    EXPECT_EQ(w.prefs().getInt("Tutorial"), c.want);
  }
}

TEST_F(MainMenuTest, ResetClearsTheProgressButKeepsTheQuestAndThePet) {
  makeMenu();
  PrefStore& prefs = world.prefs();
  // Every value differs from what a reset would write, so each change shows: the cleared keys
  // start above 0, and Tutorial starts at 0 because the reset sets it to 1.
  const std::vector<std::pair<const char*, int>> before = {{"Quest", 7},     {"petno", 2},     {"SavedQuest", 9},
                                                           {"Tutorial", 0},  {"FreeModeLock", 1}, {"car1", 1},
                                                           {"car2", 1},      {"car3", 1},     {"TotalScore", 4500}};
  for (const auto& [key, value] : before) prefs.setInt(key, value);
  menu->gameObject().sendMessage("Reset");
  struct After {
    const char* key;
    int value;
  } after[] = {{"Quest", 7}, {"petno", 2}, {"SavedQuest", 0}, {"Tutorial", 1}, {"car1", 0},
               {"car2", 0},  {"car3", 0},  {"TotalScore", 0}};
  for (const After& a : after) EXPECT_EQ(prefs.getInt(a.key), a.value) << a.key;
  // This key is removed and not set to 0, which getInt could not tell apart, so the test asks for
  // the key itself.
  EXPECT_FALSE(prefs.hasKey("FreeModeLock"));
  EXPECT_EQ(clicks(), 1);
}

TEST_F(MainMenuTest, PlayShowsTheSplashAdAndLoadsTheNextSceneInBuildOrder) {
  makeMenu();
  menu->gameObject().sendMessage("PlayLevel");
  EXPECT_EQ(Ads::of(world).shownCount(AdRole::Splash, "showSplash"), 1);
  EXPECT_EQ(clicks(), 1);
  // PlayLevel only requests the load, and the new scene is active after the next frame.
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "Select");
  EXPECT_NE(world.find("InSelect"), nullptr);
}

TEST_F(MainMenuTest, PlayFromASceneOutsideTheBuildListLoadsNothing) {
  // A failed lookup that gave -1 would become 0 when one is added, which is the entry "Select".
  // The menu must notice the missing scene and log it rather than load that entry.
  scenes().setBuildList({"Select"});
  makeMenu();
  menu->PlayLevel();
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "Menu");
  EXPECT_TRUE(world.console().contains(
      "The menu's scene \"Menu\" is not in the build list: Play has no next scene to load"));
}

TEST_F(MainMenuTest, TheBackKeyHeldOpensTheExitScreenOnceWithOneInterstitial) {
  makeMenu();
  world.input().setKey("escape", true);
  // Ten frames with the key down must count as one press. Acting on the held state would show an
  // ad and play the click on each of them.
  world.runFrames(10);
  EXPECT_TRUE(menu->exitscreen->activeSelf());
  EXPECT_EQ(Ads::of(world).shownCount(AdRole::Further, "showInterstitial"), 1);
  EXPECT_EQ(clicks(), 1);

  world.input().setKey("escape", false);
  menu->noexit();
  EXPECT_FALSE(menu->exitscreen->activeSelf());
  // Quitting is only recorded as a request, which is what lets the test go on and check it.
  menu->Exit();
  EXPECT_TRUE(AppServices::of(world).quitRequested());
}

TEST_F(MainMenuTest, StoreLinksUseTheProductSettingsOfTheFirstScene) {
  Console unused;
  TypeRegistry types(unused);
  // The types must be registered before the scene text is loaded, because the text refers to its
  // component by type name.
  registerLevelTypes(types);
  const char* product = R"({"objects": [{"name": "Product", "components": [{"type": "ProductSettings", "fields": {
      "packageName": "com.ambrel.velmarook", "gameFullName": "Velmarook",
      "moreAppsUrl": "market://search?q=pub: Ambrel Games"}}]}]})";
  // The result is 0 on failure. Stopping here keeps a mistake in the scene text from showing up as
  // wrong links further down.
  ASSERT_NE(loadSceneText(world, "Product", product), 0);
  makeMenu();
  // A later scene's copy does not change what the first one set.
  ASSERT_NE(loadSceneText(world, "Later", R"({"objects": [{"name": "Later", "components": [
      {"type": "ProductSettings", "fields": {"packageName": "other", "gameFullName": "Other"}}]}]})"), 0);
  EXPECT_EQ(Constants::of(world).GAME_FULLNAME(), "Velmarook");

  menu->Rateus();
  menu->more();
  menu->yt();
  // The rating link is built from the package name, while the other one is opened exactly as set.
  // Three calls give two entries, since yt opens nothing.
  EXPECT_EQ(AppServices::of(world).openedUrls(),
            (std::vector<std::string>{"market://details?id=com.ambrel.velmarook",
                                      "market://search?q=pub: Ambrel Games"}));
  EXPECT_EQ(clicks(), 2);  // yt makes no sound
}

TEST_F(MainMenuTest, WithoutAPackageIdTheRatingLinkIsNotOpened) {
  makeMenu();
  // With an empty package name the link would lead to no product, so the menu logs a line and
  // opens nothing.
  menu->Rateus();
  EXPECT_TRUE(AppServices::of(world).openedUrls().empty());
  EXPECT_TRUE(world.console().contains("No store package id is set: the rating link is not opened"));
}

TEST_F(MainMenuTest, TheAdButtonsShowOneAdEachAndExitDoesNotQuit) {
  world.createObject("Ads").addComponent<AdsManager>();
  // MainMenu is a different class from mainmenu: its operations only show ads. Its Exit therefore
  // shows an interstitial, whereas the one of mainmenu asks to quit.
  auto* buttons = world.createObject("AdButtons").addComponent<MainMenu>();
  world.step();
  Ads& ads = Ads::of(world);
  struct Case {
    const char* operation;
    AdRole role;
    const char* call;
  } cases[] = {{"play", AdRole::Banner, "showInterstitial"},
               {"restRT", AdRole::Video, "showVideo"},
               {"Exit", AdRole::CachedInterstitial, "showInterstitial"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.operation);
    // Clears the record so that the size check counts this operation's ad alone.
    ads.clearCalls();
    buttons->gameObject().sendMessage(c.operation);
    // An ASSERT, because the lines below read the first entry and there must be one.
    ASSERT_EQ(ads.calls().size(), 1u);
    EXPECT_EQ(ads.calls()[0].role, c.role);
    EXPECT_EQ(ads.calls()[0].call, c.call);
    EXPECT_TRUE(ads.calls()[0].shown);
  }
  EXPECT_FALSE(AppServices::of(world).quitRequested());
}

}  // namespace
