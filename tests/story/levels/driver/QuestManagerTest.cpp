// The level driver on a small hand-built level: quest set-up by quest, the target panel's
// single-precision layout, the shared target arrays, the end screen, success, counting and
// the finisher, deaths heard on the fighters' channel after the save, moving on once per
// visit, the failure counter, the pause flags and the eat bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/animation/Animation.h"
#include "common/fighters/DeathNotices.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/packages/Ads.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/packages/FurtherInterstitial.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/ads/AdsManager.h"
#include "story/levels/ads/watchvideo.h"
#include "story/levels/cutscenes/CutsceneManager.h"
#include "story/levels/driver/QuestManager.h"
#include "story/levels/progress/CLProgress.h"
#include "story/levels/quests/Quests.h"
#include "story/levels/quests/Tutorials.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/saves/TempSave.h"
#include "story/player/stats/StatusC.h"

using namespace engine;
using story::QuestManager;

namespace {

// Every test gets a new world holding a complete level, but the constructor runs no frame:
// preferences, targets and extra components can still be changed until startLevel steps the world.
// The pointer members refer to objects created in `world`, and a second build() points them all at
// a new set.
class LevelDriverTest : public ::testing::Test {
 protected:
  LevelDriverTest() {
    scenes().addSceneText("CrazyLevelScene", R"({"objects": [{"name": "LevelSelect"}]})");
    scenes().addSceneText("MainMenu", R"({"objects": [{"name": "Menu"}]})");
    scenes().addSceneText("Loading", R"({"objects": [{"name": "Loader"}]})");
    build();
  }

  SceneManager& scenes() { return world.system<SceneManager>(); }

  // The parent is set before the active flag, so the object gets its own state once it is already
  // in place in the hierarchy.
  GameObject& make(const std::string& name, bool active = true, GameObject* parent = nullptr) {
    GameObject& o = world.createObject(name);
    if (parent) o.transform().setParent(&parent->transform(), false);
    o.setActive(active);
    return o;
  }
  Text& textChild(GameObject& parent) { return *make(parent.name() + "Text", true, &parent).addComponent<Text>(); }

  // Quest n has the targets "Target<n>" x2 and "Hulk" x1; tests replace them as needed.
  void build() {
    GameObject& driver = make("Driver");
    quests = driver.addComponent<story::Quests>();
    // The quest table must have its full size before the driver's first frame. Each statement
    // carries its index, so a test that reads "Statement 3" knows which entry was used.
    quests->allQuests.resize(QuestManager::kQuestCount);
    for (int i = 0; i < QuestManager::kQuestCount; ++i) {
      auto& q = quests->allQuests[static_cast<std::size_t>(i)];
      q.statement = "Statement " + std::to_string(i);
      q.targets = {{"", "Target" + std::to_string(i), 2}, {"", "Hulk", 1}};
    }
    driver.addComponent<story::CLProgress>();
    hud = driver.addComponent<story::dogsactive>();
    actions = driver.addComponent<story::UsefulFunctions>();
    qm = driver.addComponent<QuestManager>();

    rig = &make("Player");
    make("rotateCamera", false, rig);
    camera = &make("PlayerCamera");
    hud->cams = Ref<GameObject>(camera);
    hud->canva_Dialogbox = Ref<GameObject>(make("DialogCanvas", false));
    actions->player = Ref<GameObject>(rig);
    actions->canvas_hud = Ref<GameObject>(make("Hud"));
    actions->joystic = Ref<GameObject>(make("Joystick"));
    // Every player slot holds the same rig, and each activePlayerIndex entry below is 0, so the
    // tests can check one transform whichever slot a quest picks.
    qm->players = {Ref<GameObject>(rig), Ref<GameObject>(rig), Ref<GameObject>(rig)};
    qm->playerList = qm->players;
    qm->player = Ref<GameObject>(rig);
    qm->Joystick = actions->joystic;
    for (int i = 0; i < QuestManager::kQuestCount; ++i) {
      const std::string n = std::to_string(i);
      qm->zoneEnemies[static_cast<std::size_t>(i)] = Ref<GameObject>(make("Zone" + n));
      GameObject& pose = make("Start" + n);
      // x and z differ for every quest but 0, so a position names its quest: quest 4 starts at (4,
      // 0, 8). The yaw grows by 10 degrees per quest.
      pose.transform().setPosition({float(i), 0, float(2 * i)});
      pose.transform().setEulerAngles({0, float(10 * i), 0});
      qm->zonePositions.push_back(Ref<GameObject>(pose));
      // Only quests 0 to 9 get an intro camera of this kind, so indexing the list with 10 or 11
      // would run past its end. Those two quests use the fly-in object instead.
      if (i < 10) actions->strtCutsceneCam.push_back(Ref<GameObject>(make("Intro" + n, false)));
      actions->activePlayerIndex.push_back(0);
    }
    GameObject& flyIn = make("FlyIn", false);
    flyIn.addComponent<story::CutsceneManager>()->scene.resize(QuestManager::kQuestCount);
    qm->CutSceneCam1 = Ref<GameObject>(flyIn);
    qm->CutSceneCam = Ref<GameObject>(make("CutSceneCam"));
    qm->Cat = Ref<GameObject>(make("Cat", false));
    GameObject& catSpot = make("CatSpot");
    // No start pose lies at (7, 0, 7), as quest 7 starts at (7, 0, 14). A cat found here was
    // therefore moved by the quest set-up.
    catSpot.transform().setPosition({7, 0, 7});
    qm->Catlvl11Pos = Ref<GameObject>(catSpot);
    infoBox = &make("InfoBox", false);
    textChild(*infoBox);
    qm->infoBox = Ref<GameObject>(infoBox);
    GameObject& banner = make("Banner");
    bannerText = &textChild(banner);
    bannerClips = banner.addComponent<Animation>();
    bannerClips->addClip("GameOver_Open", 1);
    bannerClips->addClip("GameOver_Close", 1);
    qm->gameOverPanel = Ref<GameObject>(banner);
    panel = make("Panel").addComponent<RectTransform>();
    panel->size = {300, 200};
    qm->panel = Ref<GameObject>(panel->gameObject());
    qm->animals.clear();
    // The order fixes the indices the tests use: row 0 is Target0, row 1 is Hulk and row 2 is
    // Target1. Quests from 2 on find only the Hulk row, since there is no row for their own
    // target.
    for (const char* name : {"Target0", "Hulk", "Target1"}) {
      GameObject& row = make(name, false, &panel->gameObject());
      // The starting y of 500 is above every laid-out position, so a row that was never placed
      // shows up at once. The x of 40 has to survive the layout.
      row.addComponent<RectTransform>()->anchoredPosition = {40, 500};
      textChild(row);
      qm->animals.push_back(Ref<GameObject>(row));
    }
    // Pairs each window field of the driver with an object of its own, inactive from the start, so
    // a window that a test sees as shown was opened by the code under test.
    for (auto [field, name] : {std::pair{&qm->pauseWindow, "Pause"}, {&qm->successBox, "SuccessBox"},
                               {&qm->gameOver, "GameOver"}, {&qm->SkipWindow, "Skip"}, {&qm->Eat, "Eat"},
                               {&qm->rateBox, "RateBox"}, {&qm->successCam, "SuccessCam"}})
      *field = Ref<GameObject>(make(name, false));
    qm->EatBAR = Ref<Image>(make("EatBar").addComponent<Image>());
  }

  // Looks at the object's own flag, not at its parents. An unset reference counts as not shown, so
  // an EXPECT_FALSE on it also passes when the field was never filled.
  bool shown(const Ref<GameObject>& o) const { return o && o->activeSelf(); }
  GameObject& row(int i) { return *qm->animals[static_cast<std::size_t>(i)]; }
  float rowY(int i) { return row(i).getComponent<RectTransform>()->anchoredPosition.y; }
  std::string rowText(int i) { return row(i).getComponentInChildren<Text>(true)->text; }
  int adCalls(AdRole role, const char* call) {
    int n = 0;
    // Role and call name must both match, because "showInterstitial" is used by the banner and the
    // further role alike. The comparison adds 1 for a match and 0 otherwise.
    for (const AdCall& c : Ads::of(world).calls()) n += c.role == role && c.call == call;
    return n;
  }
  // Starts the level with "Quest" = quest (the first frame sets it up).
  void startLevel(int quest) {
    // The preference has to be written before the step, as the driver reads it during its first
    // frame.
    world.prefs().setInt("Quest", quest);
    world.step();
  }
  // Takes two frames, one with the key down and one with it up. Without the release frame a second
  // call would look like the same key still held and not like a new press.
  void pressBack() {
    world.input().setKey("escape", true);
    world.step();
    world.input().setKey("escape", false);
    world.step();
  }

  World world;
  story::Quests* quests = nullptr;
  story::dogsactive* hud = nullptr;
  story::UsefulFunctions* actions = nullptr;
  QuestManager* qm = nullptr;
  GameObject* rig = nullptr;
  GameObject* camera = nullptr;
  GameObject* infoBox = nullptr;
  Text* bannerText = nullptr;
  Animation* bannerClips = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(LevelDriverTest, EachQuestShowsItsZonePlacesThePlayerAndTheCatAndStartsItsIntro) {
  struct Case {
    int quest;
    bool cat;
    bool flyIn;
  };
  // Covers each way a quest can differ: 3 and 7 play without the cat, while 10 and 11 use the
  // fly-in in place of an intro camera.
  const Case cases[] = {{0, true, false}, {1, true, false}, {2, true, false},  {3, false, false},
                        {4, true, false}, {7, false, false}, {9, true, false}, {10, true, true},
                        {11, true, true}};
  // The first frame does the driver's start-up once. After it each case calls getQuest directly,
  // so the start-up is not repeated per quest.
  world.prefs().setInt("Quest", 0);
  world.step();
  for (const Case& c : cases) {
    SCOPED_TRACE("quest " + std::to_string(c.quest));
    // Puts every observed state at the opposite of what is expected or at a neutral value: all
    // zones on, the cat inverted, questNo at -1. A case can then not pass on what the one before
    // it left behind.
    for (auto& zone : qm->zoneEnemies) zone->setActive(true);
    qm->Cat->setActive(!c.cat);
    qm->CutSceneCam1->getComponent<story::CutsceneManager>()->questNo = -1;
    world.prefs().setInt("Quest", c.quest);
    qm->getQuest(c.quest);
    // The set-up switches only the first ten zones. For quest 4 index 4 stays on, 0 to 3 and 5 to
    // 9 go off, and 10 and 11 keep the state they had.
    for (int z = 0; z < QuestManager::kQuestCount; ++z)
      EXPECT_EQ(shown(qm->zoneEnemies[static_cast<std::size_t>(z)]), z == c.quest || z >= 10) << "zone " << z + 1;
    EXPECT_EQ(shown(qm->Cat), c.cat);
    if (c.quest == 11) {
      EXPECT_EQ(qm->Cat->transform().position(), (Vec3{7, 0, 7}));
    }
    EXPECT_EQ(rig->transform().position(), (Vec3{float(c.quest), 0, float(2 * c.quest)}));
    EXPECT_TRUE(shown(qm->infoBox));
    EXPECT_EQ(infoBox->getComponentInChildren<Text>(true)->text, "Statement " + std::to_string(c.quest));
    EXPECT_EQ(qm->CutSceneCam1->getComponent<story::CutsceneManager>()->questNo == c.quest, c.flyIn);
    // This guard also protects the index below it, since strtCutsceneCam has ten entries and the
    // fly-in quests are 10 and 11.
    if (!c.flyIn) {
      EXPECT_TRUE(shown(actions->strtCutsceneCam[static_cast<std::size_t>(c.quest)]));
    }
    EXPECT_TRUE(qm->startQuest);
  }
}

TEST_F(LevelDriverTest, TheIntroHandsTheViewBackAfterFiveSeconds) {
  startLevel(2);
  EXPECT_TRUE(shown(qm->CutSceneCam));
  EXPECT_TRUE(shown(actions->strtCutsceneCam[2]));
  // The two waits bracket the five-second limit: at about 4.9 s the intro camera is still on, at
  // about 5.1 s it is off.
  world.runSeconds(4.9f);
  EXPECT_TRUE(shown(actions->strtCutsceneCam[2]));
  world.runSeconds(0.2f);
  EXPECT_FALSE(shown(qm->CutSceneCam));
  EXPECT_FALSE(shown(actions->strtCutsceneCam[2]));
  EXPECT_TRUE(shown(qm->infoBox)) << "the info box waits for its button";
  // The timer gives back only the view. Closing the info box takes this call, and the tag, the HUD
  // and the joystick are checked after it.
  qm->StartOk();
  EXPECT_FALSE(shown(qm->infoBox));
  EXPECT_EQ(rig->tag(), "Player");
  EXPECT_TRUE(shown(actions->canvas_hud));
  EXPECT_TRUE(shown(actions->joystic));
}

TEST_F(LevelDriverTest, TheTutorialHoldsTheQuestBackAndHidesOnlyTheFirstTwoZones) {
  // The component is added before the first frame, so the driver finds it when it starts. With the
  // "Tutorial" key at 1 the set-up stops short and startQuest stays false.
  auto* tutorial = qm->gameObject().addComponent<story::Tutorials>();
  GameObject& steps = make("TutorialPanel", false);
  make("Step0", false, &steps);
  tutorial->tutorialPanel = Ref<Image>(steps.addComponent<Image>());
  world.prefs().setInt("Tutorial", 1);
  startLevel(4);
  EXPECT_TRUE(steps.activeSelf());
  EXPECT_EQ(world.console().countContaining("tutorial"), 1);
  EXPECT_FALSE(qm->startQuest);
  EXPECT_FALSE(shown(qm->zoneEnemies[0]));
  EXPECT_FALSE(shown(qm->zoneEnemies[1]));
  // With the quest held back, zone 4 is on because nothing has switched it, not because it was
  // chosen. Only zones 0 and 1 are hidden at this stage.
  EXPECT_TRUE(shown(qm->zoneEnemies[4]));
  // Sent by name and not called directly, so the test also depends on the method being reachable
  // as a message. The quest starts only with this call.
  qm->gameObject().sendMessage("setQuestID", 4);
  EXPECT_TRUE(qm->startQuest);
  EXPECT_EQ(qm->questId, 4);
}

TEST_F(LevelDriverTest, FreeModePlaysQuestTen) {
  world.prefs().setInt("FreeMode", 1);
  startLevel(3);
  // The FreeMode key overrides the stored quest for questId alone: "Quest" is 3, yet the driver
  // plays 10.
  EXPECT_EQ(qm->questId, 10);
  // Its fly-in intro takes the shot, the statement and the model of "Quest".
  EXPECT_TRUE(qm->CutSceneCam1->getComponent<story::CutsceneManager>()->started);
  EXPECT_EQ(qm->CutSceneCam1->getComponent<story::CutsceneManager>()->questNo, 3);
  EXPECT_FALSE(shown(actions->strtCutsceneCam[3]));
  EXPECT_EQ(infoBox->getComponentInChildren<Text>(true)->text, "Statement 3");
}

TEST_F(LevelDriverTest, TheTargetPanelStacksMatchingRowsInSinglePrecision) {
  struct Case {
    const char* what;
    std::vector<std::string> targets;
    float start;
    float endPivot;
    Vec2 panelSize;
    float panelY;
  };
  // Repeating one name is enough to test many rows, as each matching target lowers the pivot by
  // 87.36 even when it lands on the same row.
  const std::vector<std::string> five(5, "Hulk"), six(6, "Hulk"), four(4, "Hulk");
  // The expected pivots are worked out in float, because the comparison is exact: 230.13 less five
  // steps of 87.36 is -206.67, and less six is -294.03. The panel keeps its height of 200 up to
  // four matches, then becomes 325 for five and 350 for six, with its y at -25 in both.
  const Case cases[] = {
      {"no match", {"Nobody", ""}, 190.13f, 190.13f, {300, 200}, 0},
      {"two matches", {"Target0", "Hulk"}, 190.13f, 190.13f - 87.36f - 87.36f, {300, 200}, 0},
      {"four rows from 230.13", four, 230.13f, 230.13f - 4 * 87.36f, {300, 200}, 0},
      {"five rows from 230.13", five, 230.13f, -206.67f, {300, 325}, -25},
      {"six rows from 230.13", six, 230.13f, -294.03f, {300, 350}, -25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // showTargets changes the panel, the rows and the pivot and goes on from whatever it finds, so
    // all of them are put back before each case.
    panel->size = {300, 200};
    panel->anchoredPosition = {0, 0};
    for (auto& r : qm->animals) r->setActive(false);
    qm->pivotPoint = c.start;
    *qm->target = c.targets;
    *qm->Amount = std::vector<int>(c.targets.size(), 3);
    qm->showTargets();
    // An exact comparison on purpose: doing the layout in double, or rounding at another point,
    // could change the last bit and fail here.
    EXPECT_EQ(qm->pivotPoint, c.endPivot);
    EXPECT_EQ(panel->size, c.panelSize);
    EXPECT_EQ(panel->anchoredPosition.y, c.panelY);
  }
  // Two matches: in the order of the rows, 87.36 apart from 190.13.
  qm->pivotPoint = 190.13f;
  for (auto& r : qm->animals) r->setActive(false);
  *qm->target = {"Hulk", "Target0"};
  *qm->Amount = {1, 2};
  qm->showTargets();
  // The step is taken before a row is placed, so the first row sits at 190.13 - 87.36 = 102.77 and
  // not at 190.13. The second follows at 102.77 - 87.36 = 15.41.
  EXPECT_FLOAT_EQ(rowY(0), 102.77f);
  EXPECT_FLOAT_EQ(rowY(1), 15.41f);
  EXPECT_EQ(row(0).getComponent<RectTransform>()->anchoredPosition.x, 40) << "the row keeps its x";
  // Target0 is the second target, so its row shows the second amount although the row itself comes
  // first in the panel.
  EXPECT_EQ(rowText(0), "2");
  EXPECT_FALSE(row(2).activeSelf()) << "a row without a target keeps its scene state";
}

// A row is not finished after its first match. The pivot goes from 190.13 to 102.77 and on to
// 15.41, the row ends at the last value, and the text 7 replaces the 4.
TEST_F(LevelDriverTest, DuplicateTargetsMoveTheirRowTwiceAndItShowsTheSecondAmount) {
  *qm->target = {"Hulk", "Hulk"};
  *qm->Amount = {4, 7};
  qm->showTargets();
  EXPECT_EQ(qm->pivotPoint, 190.13f - 87.36f - 87.36f);
  EXPECT_EQ(rowY(1), qm->pivotPoint);
  EXPECT_EQ(rowText(1), "7");
}

TEST_F(LevelDriverTest, TheDriverCountsInTheQuestTablesOwnArraysAndAFreshSetUpStartsFull) {
  startLevel(0);
  // The addresses are compared, not the contents: driver and quest table must hold the same
  // arrays, or a count made through one would not be seen through the other.
  EXPECT_EQ(qm->getTargets().get(), quests->targets.get());
  EXPECT_EQ(qm->getTargetsAmount().get(), quests->Amount.get());
  // Copying the pointer keeps the first set-up's array alive after getQuest replaces it, so that
  // it can still be read below.
  const auto firstAmounts = qm->Amount;
  // Lowers the amount from 2 to 1 in the shared array and rewrites the row's text in the same
  // call.
  qm->reached("Target0");
  EXPECT_EQ((*quests->Amount)[0], 1);
  EXPECT_EQ(rowText(0), "1");
  qm->getQuest(0);
  EXPECT_EQ((*qm->Amount)[0], 2) << "a new set-up counts from the table's amounts";
  EXPECT_EQ((*firstAmounts)[0], 1) << "the earlier arrays are left alone";
}

TEST_F(LevelDriverTest, PastTheLastQuestTheEndScreenRunsItsTimelineAndNothingIsSaved) {
  // The quests run from 0 to 11, so 12 is the first index past the end, which is what remains
  // stored after the last quest has been won.
  startLevel(12);
  EXPECT_EQ(world.console().countContaining(story::Quests::kNoFurtherQuests), 1);
  EXPECT_FALSE(qm->startQuest);
  EXPECT_EQ(bannerText->text, "Game Completed !");
  EXPECT_TRUE(bannerClips->isPlaying("GameOver_Open"));
  for (int z = 0; z < 10; ++z) EXPECT_FALSE(shown(qm->zoneEnemies[static_cast<std::size_t>(z)]));
  EXPECT_EQ(rig->transform().position(), (Vec3{0, 0, 0})) << "no start pose";
  EXPECT_FALSE(shown(qm->CutSceneCam)) << "no intro";
  // The end screen has two marks: at 3 s the panel goes and the text changes, at 5 s the closing
  // clip starts. The waits add up to 2.9, 3.1 and 5.1 s to land on either side of them.
  world.runSeconds(2.9f);
  EXPECT_TRUE(qm->panel->activeSelf());
  world.runSeconds(0.2f);
  EXPECT_FALSE(qm->panel->activeSelf());
  EXPECT_EQ(bannerText->text, "FROM NOW, ROBOT RULES !");
  EXPECT_FALSE(bannerClips->isPlaying("GameOver_Close"));
  world.runSeconds(2);
  EXPECT_TRUE(bannerClips->isPlaying("GameOver_Close"));
  // The stored quest stays at 12 and no scene is loaded, so entering the level again leads to the
  // same end screen.
  EXPECT_EQ(world.prefs().getInt("Quest"), 12);
  EXPECT_EQ(scenes().activeSceneName(), "");
}

TEST_F(LevelDriverTest, ANegativeStoredQuestPlaysQuestZero) {
  startLevel(-3);
  EXPECT_EQ(world.console().countContaining("Stored quest -3 is not a quest; quest 0 is played"), 1);
  EXPECT_EQ(qm->questId, 0);
  // The corrected value is also written back, so the next start no longer meets the negative
  // number.
  EXPECT_EQ(world.prefs().getInt("Quest"), 0);
  EXPECT_TRUE(shown(qm->zoneEnemies[0]));
  EXPECT_TRUE(qm->startQuest);
}

TEST_F(LevelDriverTest, ASuccessIsTakenByQuestIdWithItsLineAndItsAd) {
  struct Case {
    int quest;
    const char* line;
    AdRole role;
    const char* adCall;
  };
  // The lines are compared letter for letter. Quest 0 logs "level" and each later quest in the
  // table logs "leve" followed by its index plus one, so quest 8 gives "leve9".
  const Case cases[] = {
      {0, "level", AdRole::Video, "showVideo"},       {1, "leve2", AdRole::Splash, "showAutoInterstitial"},
      {2, "leve3", AdRole::Further, "showInterstitial"}, {3, "leve4", AdRole::Banner, "showInterstitial"},
      {4, "leve5", AdRole::Splash, "showAutoInterstitial"}, {5, "leve6", AdRole::Video, "showVideo"},
      {8, "leve9", AdRole::Banner, "showInterstitial"}, {11, "leve12", AdRole::Splash, "showAutoInterstitial"},
  };
  GameObject& ads = make("Ads");
  ads.addComponent<story::AdsManager>();
  make("Further").addComponent<FurtherInterstitial>();
  startLevel(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The previous case ends with the time scale at 0. Without this reset the delays of the next
    // success would never run out.
    world.time().setTimeScale(1);
    Ads::of(world).clearCalls();
    // Only questId is set, while the "Quest" preference stays 0, so a driver that picked the
    // success by the stored key would log "level" in every case.
    qm->questId = c.quest;
    qm->startQuest = true;
    actions->SuccessLevel();
    world.step();
    EXPECT_FALSE(qm->isSuccess);
    EXPECT_FALSE(qm->startQuest);
    EXPECT_EQ(world.console().lines().back(), c.line);
    // The ad is due 1.5 s after the success, so it must be absent after 1.4 s and have been called
    // exactly once after 1.6 s.
    world.runSeconds(1.4f);
    EXPECT_EQ(adCalls(c.role, c.adCall), 0);
    world.runSeconds(0.2f);
    EXPECT_EQ(adCalls(c.role, c.adCall), 1);
    world.runSeconds(6);
    EXPECT_TRUE(shown(qm->successBox));
    EXPECT_TRUE(shown(hud->canva_Dialogbox));
    EXPECT_TRUE(shown(qm->successCam));
    EXPECT_EQ(world.time().timeScale(), 0);
    // Hides the box again so that the next case has to show it itself.
    qm->successBox->setActive(false);
  }
}

TEST_F(LevelDriverTest, ASuccessOutsideTheQuestsStaysUntaken) {
  startLevel(0);
  // One index just past each end of the range. Both flags must stay set, and the seven seconds are
  // longer than the box needs to appear after a normal success.
  for (int quest : {12, -1}) {
    qm->questId = quest;
    qm->startQuest = true;
    qm->isSuccess = true;
    world.runSeconds(7);
    EXPECT_TRUE(qm->isSuccess) << quest;
    EXPECT_TRUE(qm->startQuest) << quest;
    EXPECT_FALSE(shown(qm->successBox)) << quest;
  }
}

TEST_F(LevelDriverTest, KillsCountByNameIntoEveryMatchingTargetAboveZero) {
  // Replaces the targets after the set-up, writing through the shared pointers. The first amount
  // is above the others and the last is 0, so single steps and the lower limit both show.
  startLevel(0);
  *qm->target = {"Target0", "Hulk", "Target0", "Target0"};
  *qm->Amount = {2, 1, 1, 0};
  GameObject& goon = make("Target0");
  goon.transform().setPosition({100, 0, 0});
  // One kill lowers every entry with that name that is above 0: {2, 1, 1, 0} becomes {1, 1, 0, 0}.
  // The last entry stays at 0 and does not turn negative.
  qm->targetKilled(goon);
  EXPECT_EQ(*qm->Amount, (std::vector<int>{1, 1, 0, 0}));
  // The third entry was counted last and fell from 1 to 0, so the row reads "0" although the first
  // entry still has 1 to go.
  EXPECT_EQ(rowText(0), "0") << "the row shows the last counted entry";
  // The first call takes the remaining 1 to 0. The second finds nothing above 0 and changes
  // nothing.
  qm->consumed("Target0");
  qm->consumed("Target0");
  EXPECT_EQ(*qm->Amount, (std::vector<int>{0, 1, 0, 0}));
  qm->reached("Nobody");
  EXPECT_EQ(*qm->Amount, (std::vector<int>{0, 1, 0, 0}));
  EXPECT_FALSE(qm->isSuccess) << "reaching 0 does not end the quest";
}

TEST_F(LevelDriverTest, TheFinisherPlaysForABossDyingWithinTenUnits) {
  struct Case {
    const char* name;
    float distance;
    bool finisher;
  };
  // The limit is exclusive, so a Hulk at 9.99 triggers the finisher and one at exactly 10 does
  // not. The name counts as well: Target0 is close enough at 1 unit but is not a boss.
  const Case cases[] = {{"Hulk", 9.99f, true},       {"Hulk", 10, false}, {"Wolverine", 3, true},
                        {"Target0", 1, false},        {"Spider", 0, true}, {"SpiderMan", 9.99f, true}};
  startLevel(0);
  // Lets the five-second intro finish first, so that its hand-back of the view does not fall into
  // one of the cases.
  world.runSeconds(5.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.distance));
    GameObject& boss = make(c.name);
    boss.transform().setPosition(rig->transform().position() + Vec3{0, 0, c.distance});
    qm->startQuest = true;
    qm->targetKilled(boss);
    GameObject* finisherCamera = &rig->transform().find("rotateCamera")->gameObject();
    EXPECT_EQ(finisherCamera->activeSelf(), c.finisher);
    // The finisher clears startQuest, and that is what holds a success back: the flag set below is
    // taken only after the quest runs again.
    EXPECT_EQ(qm->startQuest, !c.finisher);
    EXPECT_EQ(camera->activeSelf(), !c.finisher);
    EXPECT_EQ(world.time().timeScale(), c.finisher ? 0.4f : 1.0f);
    if (!c.finisher) continue;
    qm->isSuccess = true;
    world.runSeconds(4.7f);  // 1.88 s of game time at 0.4
    EXPECT_TRUE(qm->isSuccess) << "a success waits for the finisher";
    // The total is now 5.1 s, or 2.04 s of game time at 0.4, just past the two game seconds the
    // finisher lasts.
    world.runSeconds(0.4f);
    EXPECT_FALSE(finisherCamera->activeSelf());
    EXPECT_TRUE(camera->activeSelf());
    EXPECT_EQ(world.time().timeScale(), 1);
    EXPECT_FALSE(qm->isSuccess) << "taken once the quest runs again";
    // The success just taken has started its own delayed steps, the ad and then the box that stops
    // time. They must not run into the next case.
    qm->stopAllRoutines();
  }
}

// The world as the story game sets it up: the save writer listens before the driver starts.
class DriverDeathTest : public LevelDriverTest {
 protected:
  DriverDeathTest() { story::TempSave::attach(world); }
  story::StatusC& fighter(const std::string& name, const std::string& tag) {
    GameObject& o = make(name);
    o.setTag(tag);
    return *o.addComponent<story::StatusC>();
  }
  int failures() { return world.system<story::FailureCounter>().skipvalue; }
};

TEST_F(DriverDeathTest, DeathsReachTheDriverByTag) {
  struct Case {
    const char* tag;
    int failures;
    int targetLeft;
  };
  const Case cases[] = {{"Player", 1, 2}, {"Enemy", 0, 1}, {"Ally", 0, 2}, {"Untagged", 0, 2}};
  startLevel(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    world.system<story::FailureCounter>().skipvalue = 0;
    (*qm->Amount)[0] = 2;
    story::StatusC& s = fighter("Target0", c.tag);
    s.health = 5;
    s.OnDamage(50, 0);
    EXPECT_EQ(failures(), c.failures);
    EXPECT_EQ((*qm->Amount)[0], c.targetLeft);
    world.step();
  }
}

TEST_F(DriverDeathTest, ThePlayerIsSavedBeforeTheDriverEndsTheQuest) {
  // Listening from the set-up too, so it hears between the writer and the driver.
  int markerHeard = -1;
  int failuresHeard = -1;
  common::DeathNotices::of(world).listen([&](common::StatBlock&) {
    markerHeard = world.prefs().getInt("PreviousSave");
    failuresHeard = failures();
  });
  startLevel(0);
  fighter("Player", "Player").Death();
  EXPECT_EQ(markerHeard, 10) << "the writer has saved";
  EXPECT_EQ(failuresHeard, 0) << "the driver has not heard yet";
  EXPECT_EQ(failures(), 1);
  EXPECT_FALSE(shown(qm->Joystick));
}

TEST_F(DriverDeathTest, ALeavingDriverHearsNoMoreAndTheNextLevelsDriverDoes) {
  startLevel(0);
  world.destroy(qm->gameObject());
  fighter("Player", "Player").Death();
  EXPECT_EQ(failures(), 0) << "on its way out";
  world.step();
  build();
  startLevel(0);
  fighter("Player", "Player").Death();
  EXPECT_EQ(failures(), 1);
  EXPECT_EQ(world.console().count("Saved"), 2);
}

TEST_F(LevelDriverTest, StartNextUnlocksStoresAndRewardsOncePerVisit) {
  world.prefs().setInt("SavedQuest", 2);
  world.prefs().setInt("TotalScore", 1000);
  startLevel(3);
  world.system<story::FailureCounter>().skipvalue = 1;
  // Three calls that each move on by themselves. Only the first may count: 3 becomes 4 and 1000
  // becomes 1500, where a repeated reward would give 2000 or more.
  qm->startNext();
  qm->startNext();
  qm->SkipWatchVideo();
  EXPECT_EQ(world.prefs().getInt("Quest"), 4);
  EXPECT_EQ(world.prefs().getInt("SavedQuest"), 4);
  EXPECT_EQ(world.prefs().getInt("TotalScore"), 1500);
  EXPECT_EQ(qm->ScorePoints, 1500);
  EXPECT_EQ(world.system<story::FailureCounter>().skipvalue, 0);
  // Hiding the banner is not covered by the once-only rule, so each startNext call does it, while
  // SkipWatchVideo adds none.
  EXPECT_EQ(adCalls(AdRole::Banner, "hideBanner"), 2);
  // The scene change is only requested by the call and takes effect in the next frame.
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "CrazyLevelScene");
}

TEST_F(LevelDriverTest, AFinishedVideoMovesOnOnceThroughTheDriver) {
  auto* video = qm->gameObject().addComponent<story::watchvideo>();
  startLevel(5);
  // The video's callback and the driver share one once-only rule: two callbacks and a startNext
  // still give a single step from 5 to 6 and a single 500 points.
  video->ifVideoWatched();
  video->ifVideoWatched();
  qm->startNext();
  EXPECT_EQ(world.prefs().getInt("Quest"), 6);
  EXPECT_EQ(world.prefs().getInt("TotalScore"), 500);
}

TEST_F(LevelDriverTest, TheSkipCountsTheQuestAsPassedButKeepsTheFailureCounter) {
  startLevel(7);
  world.system<story::FailureCounter>().skipvalue = 1;
  qm->SkipWatchVideo();
  qm->SkipWatchVideo();
  EXPECT_EQ(world.prefs().getInt("Quest"), 8);
  EXPECT_EQ(world.prefs().getInt("TotalScore"), 500);
  // This is the difference from startNext, which sets the counter back to 0 and hides the banner.
  // The skip shares only the stored quest and the reward with it.
  EXPECT_EQ(world.system<story::FailureCounter>().skipvalue, 1);
  EXPECT_EQ(adCalls(AdRole::Banner, "hideBanner"), 0);
}

TEST_F(LevelDriverTest, HomeFromTheSuccessBoxRecordsTheProgressionAndGoesToTheMenu) {
  startLevel(2);
  // Leaving by the home button must not lose the win, so it stores quest 3 and the 500 points
  // before the menu loads, and a second press adds nothing.
  qm->HomeSuccess();
  qm->HomeSuccess();
  EXPECT_EQ(world.prefs().getInt("Quest"), 3);
  EXPECT_EQ(world.prefs().getInt("TotalScore"), 500);
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "MainMenu");
}

TEST_F(LevelDriverTest, TheFirstFailureShowsTheGameOverPanelAfterThreeSecondsLaterOnesTheSkipWindow) {
  startLevel(1);
  // The counter belongs to the world and not to the driver, so it keeps its value when the level
  // is built again below.
  auto& counter = world.system<story::FailureCounter>();
  qm->GameOver();
  EXPECT_EQ(counter.skipvalue, 1);
  EXPECT_FALSE(shown(qm->Joystick));
  world.runSeconds(2.9f);
  EXPECT_FALSE(shown(qm->gameOver));
  world.runSeconds(0.2f);
  EXPECT_TRUE(shown(qm->gameOver));
  // The panel slows time to a thousandth and does not stop it completely, unlike the pause and
  // success windows, which set 0.
  EXPECT_EQ(world.time().timeScale(), 0.001f);
  EXPECT_FALSE(shown(qm->SkipWindow));

  qm->Restart();
  EXPECT_EQ(world.prefs().getString("Scene"), "MainScene");
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "Loading");
  EXPECT_EQ(counter.skipvalue, 1) << "the counter outlives the level";

  // The level again: its first failure shows the skip window at once.
  build();
  startLevel(1);
  // The counter is already 1, so this failure goes straight to the skip window. The game-over
  // panel does not follow by itself, even after four seconds, until SkipNo asks for it.
  qm->GameOver();
  EXPECT_TRUE(shown(qm->SkipWindow));
  world.runSeconds(4);
  EXPECT_FALSE(shown(qm->gameOver));
  qm->SkipNo();
  EXPECT_FALSE(shown(qm->SkipWindow));
  EXPECT_TRUE(shown(qm->gameOver));
  // Going home clears the counter but leaves "Quest" at 1, as a failed quest has not been passed.
  qm->Home();
  EXPECT_EQ(counter.skipvalue, 0);
  EXPECT_EQ(world.prefs().getInt("Quest"), 1);
}

TEST_F(LevelDriverTest, TwoFailuresWithinThreeSecondsShowBothPanels) {
  startLevel(0);
  qm->GameOver();
  world.runSeconds(1);
  // The second failure does not cancel the first one's wait. The skip window opens at 1 s and the
  // panel still comes 3 s after the first failure, here checked at 3.1 s.
  qm->GameOver();
  EXPECT_TRUE(shown(qm->SkipWindow));
  world.runSeconds(2.1f);
  EXPECT_TRUE(shown(qm->gameOver));
  EXPECT_TRUE(shown(qm->SkipWindow));
}

TEST_F(LevelDriverTest, ReviveReplaysTheQuestLikeRestartAndKeepsTheCounter) {
  startLevel(0);
  qm->GameOver();
  world.runSeconds(3.1f);
  // Reviving resumes nothing in place: it goes through the Loading scene just as Restart does, and
  // the counter stays at 1.
  qm->Revive();
  world.step();
  EXPECT_EQ(scenes().activeSceneName(), "Loading");
  EXPECT_EQ(world.system<story::FailureCounter>().skipvalue, 1);
}

TEST_F(LevelDriverTest, TheBackKeyAndThePauseButtonKeepTheirOwnFlags) {
  startLevel(0);
  pressBack();
  EXPECT_TRUE(shown(qm->pauseWindow));
  EXPECT_EQ(world.time().timeScale(), 0);
  // Resume closes the window but does not touch the back key's own flag, which still says open.
  // The next press therefore only sets the flag back, and the one after it opens the window.
  qm->Resume();
  EXPECT_FALSE(shown(qm->pauseWindow));
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::Locked);
  pressBack();  // closes the window already closed
  EXPECT_FALSE(shown(qm->pauseWindow));
  EXPECT_EQ(world.time().timeScale(), 1);
  pressBack();
  EXPECT_TRUE(shown(qm->pauseWindow));

  qm->PauseMenu();  // the time scale is 0: this closes
  EXPECT_FALSE(shown(qm->pauseWindow));
  EXPECT_EQ(world.time().timeScale(), 1);
  // The button decides by the time scale, not by the back key's flag. At scale 1 it opens the
  // window, stops time and frees the cursor.
  qm->PauseMenu();
  EXPECT_TRUE(qm->showWindow);
  EXPECT_EQ(world.time().timeScale(), 0);
  EXPECT_EQ(world.input().cursorLock(), CursorLock::None);
  // The back key has opened the window twice and the button once, yet only a single line with
  // "pause" is in the log.
  EXPECT_EQ(world.console().countContaining("pause"), 1);
}

TEST_F(LevelDriverTest, PauseControlsUnpauseBehindTheSuccessBox) {
  startLevel(0);
  actions->SuccessLevel();
  world.runSeconds(6.2f);
  ASSERT_TRUE(shown(qm->successBox));
  ASSERT_EQ(world.time().timeScale(), 0);
  // The first press opens the pause window and the second closes it. Closing sets the scale to 1
  // without looking at who stopped time.
  pressBack();
  pressBack();
  EXPECT_EQ(world.time().timeScale(), 1) << "known: the back key un-pauses behind the box";
  EXPECT_TRUE(shown(qm->successBox));
  world.time().setTimeScale(0);
  // The button reads a scale of 0 as its own pause, so it takes the closing path and time runs
  // again while the box is still up.
  qm->PauseMenu();
  EXPECT_EQ(world.time().timeScale(), 1);
  EXPECT_TRUE(shown(qm->successBox));
}

TEST_F(LevelDriverTest, FiveBitesEmptyTheEatBarAndTheSixthHidesAndRefillsIt) {
  qm->showEat();
  // Five bites take the fill from 1 to about 0, with a small float remainder, hence the tolerance.
  // An empty bar alone does not end the meal; that takes one more bite, which returns false.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(qm->Eatbar()) << i;
  EXPECT_NEAR(qm->EatBAR->fillAmount(), 0, 1e-5f);
  EXPECT_TRUE(qm->allowEat);
  EXPECT_TRUE(shown(qm->Eat));
  EXPECT_FALSE(qm->Eatbar());
  EXPECT_FALSE(shown(qm->Eat));
  EXPECT_EQ(qm->eatProgress, 1);
  EXPECT_FALSE(qm->allowEat);
}

TEST_F(LevelDriverTest, TheCountdownTimesOutAndReplaysTheQuestFromTheScenesOwnPivot) {
  // Must be set before the first frame, because the replay later goes back to the pivot the scene
  // started with.
  qm->pivotPoint = 230.13f;
  qm->allowTimer = true;
  qm->timerCount = 2;
  GameObject& timer = make("Timer");
  qm->timerText = Ref<Text>(timer.addComponent<Text>());
  startLevel(0);
  const float laidOut = qm->pivotPoint;
  // Quest 0 matches two rows, so the pivot ends at about 55.41. Starting the replay from there
  // would end at about -119.31, which the later comparison would catch.
  EXPECT_EQ(laidOut, 230.13f - 87.36f - 87.36f);
  EXPECT_EQ(qm->timerText->text, "1");
  // Lowers the first amount to 1, so that the 2 found after the replay proves the amounts were set
  // up again.
  qm->reached("Target0");
  world.runSeconds(2.1f);
  EXPECT_EQ(bannerText->text, "TIME UP !");
  EXPECT_TRUE(bannerClips->isPlaying("GameOver_Open"));
  EXPECT_FALSE(qm->allowTimer);
  world.runSeconds(3);
  EXPECT_EQ(qm->pivotPoint, laidOut) << "laid out again from 230.13";
  EXPECT_EQ((*qm->Amount)[0], 2);
  EXPECT_EQ(qm->timerCount, 140);
  EXPECT_FALSE(qm->allowTimer) << "the replay has no countdown";
}

}  // namespace
