// The story game's road through its screens, as a player takes it: the game run from its
// main menu with scripted input to the first quest; a second run that reads the keys the
// first one left, wins the quest and moves on to the level select; and a quest failed twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Registration.h"
#include "app/Runner.h"
#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/io/FilePrefs.h"
#include "platform/packages/Ads.h"
#include "platform/scenes/SceneManager.h"
#include "platform/ui/CanvasEvents.h"
#include "story/levels/actions/UsefulFunctions.h"
#include "story/levels/driver/QuestManager.h"
#include "story/player/saves/StoryKeys.h"
#include "tests/story/levels/LevelWorldKit.h"

namespace fs = std::filesystem;
using namespace engine;
namespace keys = story::keys;

namespace {

// The console line that shows the first quest is ready; both tests wait for it before they touch
// the quest's objects.
constexpr const char* kQuest0 = "Quest 0 set up: Buy a pet for Tessaly at the mall and bring it home.";

class StoryRoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "story-road-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  fs::path prefsFile() const { return dir / "prefs.json"; }

  // A world as the game sets it up, on the preference file.
  std::unique_ptr<World> gameWorld() const {
    auto world = std::make_unique<World>();
    game::setUpWorld(*world, game::GameMode::Story);
    world->setPrefs(std::make_unique<FilePrefs>(prefsFile(), world->console()));
    world->system<SceneManager>().setFolder(GAME_SCENES_DIR);
    return world;
  }
  static std::string activeScene(World& world) { return world.system<SceneManager>().activeSceneName(); }
  static bool stepUntil(World& world, const std::function<bool()>& done, int frames = 900) {
    for (int i = 0; i < frames && !done(); ++i) world.step();
    return done();
  }
  static bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }

  fs::path dir;
};

TEST_F(StoryRoadTest, FromTheMainMenuToTheFirstQuestAndOnToTheNext) {
  std::ofstream(prefsFile()) << R"({"int": {"TotalScore": 2000}})";
  {
    game::GameOptions options;
    std::string error;
    ASSERT_TRUE(game::parseOptions({"story", "--input", std::string(GAME_SCENES_DIR) + "/StoryRoad.input", "--prefs",
                                    prefsFile().string(), "--ad", "Video.result=Failed", "--scenes", GAME_SCENES_DIR,
                                    "--frames", "1200"},
                                   options, error))
        << error;
    std::ostringstream out;
    game::Runner runner(options, out);
    runner.run();
    const Console& console = runner.world().console();
    EXPECT_EQ(console.countContaining("StoryRoad.input"), 0) << "every line of the script reads";
    for (const char* line : {"Main menu: play button shown", "Count : 1", "Count : 2", "Ad failed",
                             "[levels] open: 0", "[levels] level 0 chosen: Quest = 0", "Loading complete", kQuest0})
      EXPECT_TRUE(console.contains(line)) << line;
    EXPECT_TRUE(runner.world().system<SceneManager>().isLoaded("MainScene"));
  }

  // A second run reads back what the first one stored.
  auto world = gameWorld();
  PrefStore& prefs = world->prefs();
  EXPECT_EQ(keys::kCar1.get(prefs), 1) << "bought";
  EXPECT_EQ(keys::kCar2.get(prefs), 0) << "the failed video keeps it locked";
  EXPECT_EQ(keys::kTotalScore.get(prefs), 0);
  EXPECT_EQ(keys::kQuest.get(prefs), 0);
  EXPECT_EQ(keys::kTutorial.get(prefs), 0) << "the tutorial was played";

  world->system<SceneManager>().loadScene("MainScene");
  ASSERT_TRUE(stepUntil(*world, [&] { return world->console().contains(kQuest0); }));
  auto* actions = story::UsefulFunctions::Instance(*world);
  auto* driver = story::QuestManager::Instance(*world);
  ASSERT_NE(actions, nullptr);
  ASSERT_NE(driver, nullptr);
  EXPECT_TRUE(shown(driver->zoneEnemies[0])) << "the first quest's zone";

  // The quest's way is won; its success is taken once its gang is down too.
  actions->SuccessLevel();
  world->runSeconds(1);
  EXPECT_FALSE(shown(driver->successBox)) << "the gang still stands";
  levelworldtest::defeatTheGang(*world);
  ASSERT_TRUE(stepUntil(*world, [&] { return shown(driver->successBox); }));
  ASSERT_TRUE(clickButton(*world, "Next"));
  ASSERT_TRUE(stepUntil(*world, [&] { return activeScene(*world) == "CrazyLevelScene"; }));
  world->step();
  EXPECT_TRUE(world->console().contains("[levels] open: 0 1"));
  EXPECT_EQ(keys::kTotalScore.get(prefs), 500);
  EXPECT_EQ(keys::kSavedQuest.get(prefs), 1);
  EXPECT_EQ(keys::kQuest.get(prefs), 1);
  world->flushPrefs();
  world->prefs().settle();
  Console quiet;
  EXPECT_EQ(FilePrefs(prefsFile(), quiet).getInt("TotalScore"), 500) << "written through to the file";
}

TEST_F(StoryRoadTest, AQuestFailedTwiceOffersTheSkipAndHomeClearsTheCount) {
  auto world = gameWorld();
  keys::kQuest.set(world->prefs(), 0);
  keys::kTutorial.set(world->prefs(), 0);
  world->system<SceneManager>().loadScene("MainScene");
  ASSERT_TRUE(stepUntil(*world, [&] { return world->console().contains(kQuest0); }));
  // The counter belongs to the world and not to the scene, so it keeps its 1 when the quest is set
  // up again after the restart.
  auto& failures = world->system<story::FailureCounter>();

  story::QuestManager::Instance(*world)->GameOver();
  // The two waits stand on either side of the delay: 2.9 s is too early, and 2.9 + 0.2 = 3.1 s is
  // past it.
  world->runSeconds(2.9f);
  EXPECT_FALSE(shown(story::QuestManager::Instance(*world)->gameOver)) << "the panel waits 3 s";
  world->runSeconds(0.2f);
  EXPECT_TRUE(shown(story::QuestManager::Instance(*world)->gameOver));
  EXPECT_EQ(failures.skipvalue, 1);

  ASSERT_TRUE(clickButton(*world, "Restart"));
  // The first set-up line is still in the console, so only a count of two proves that the restart
  // has finished.
  ASSERT_TRUE(stepUntil(*world, [&] { return world->console().count(kQuest0) == 2; }));
  // The driver is asked for again at each use, because a pointer kept from before the restart
  // could belong to the earlier set-up.
  story::QuestManager::Instance(*world)->GameOver();
  world->step();
  EXPECT_TRUE(shown(story::QuestManager::Instance(*world)->SkipWindow)) << "a repeated failure offers the skip at once";

  ASSERT_TRUE(clickButton(*world, "SkipNo"));
  world->step();
  EXPECT_TRUE(shown(story::QuestManager::Instance(*world)->gameOver));
  ASSERT_TRUE(clickButton(*world, "Home"));
  world->step();
  // Checked one step after the click, before the wait for the menu, so the count is cleared by
  // going home and not by something the menu does later.
  EXPECT_EQ(failures.skipvalue, 0);
  ASSERT_TRUE(stepUntil(*world, [&] { return activeScene(*world) == "MainMenu"; }));
}

// Failed by play: the player stands among quest 0's gang until it falls; the game-over panel
// comes 3 s later with its rewarded video, which, watched to the end, moves on as a success
// does; a skipped one plays the quest again through the loading screen. Quest 0's gang
// stands by the start, and the cat that follows the player there goes for it at once: the
// gang turns on the nearer cat and never on the player, and the cat bites it down. So the cat
// is taken out of the quest, as the level driver hides it in quests 3 and 7, and the gang has
// the player alone.
TEST_F(StoryRoadTest, AFallenPlayersRewardedVideoMovesOnAndASkippedOnePlaysAgain) {
  struct Case {
    const char* result;
    const char* scene;
    int quest, score;
  };
  for (const Case& c : {Case{"Finished", "CrazyLevelScene", 1, 500}, Case{"Skipped", "Loading", 0, 0}}) {
    SCOPED_TRACE(c.result);
    std::filesystem::remove(prefsFile());
    auto world = gameWorld();
    ASSERT_TRUE(Ads::of(*world).applySetting("Video.result", c.result));
    keys::kQuest.set(world->prefs(), 0);
    world->system<SceneManager>().loadScene("MainScene");
    ASSERT_TRUE(stepUntil(*world, [&] { return world->console().contains(kQuest0); }));
    story::QuestManager* driver = story::QuestManager::Instance(*world);
    ASSERT_TRUE(driver->Cat);
    driver->Cat->setActive(false);
    world->runSeconds(5.2f);
    driver->StartOk();
    // Into the gang, and nothing more.
    GameObject* player = world->findWithTag("Player");
    ASSERT_NE(player, nullptr);
    player->transform().setPosition(world->find("Goon")->transform().position() + Vec3{0, 0, 1.5f});
    ASSERT_TRUE(stepUntil(*world, [&] { return world->console().contains("Saved"); }, 60 * 90)) << "the player fell";
    world->runSeconds(2.9f);
    EXPECT_FALSE(shown(driver->gameOver));
    ASSERT_TRUE(stepUntil(*world, [&] { return shown(driver->gameOver); }, 30));
    ASSERT_TRUE(clickButton(*world, "WatchVideo"));
    ASSERT_TRUE(stepUntil(*world, [&] { return activeScene(*world) == c.scene; }, 30));
    EXPECT_EQ(keys::kQuest.get(world->prefs()), c.quest);
    EXPECT_EQ(keys::kTotalScore.get(world->prefs()), c.score);
  }
}

}  // namespace
