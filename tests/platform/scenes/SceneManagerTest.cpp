// The scene manager: single, additive and build-index loads at the end of the frame,
// survivors, the asynchronous additive load's progress, and the scene library.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Console.h"
#include "platform/core/PrefStore.h"
#include "platform/scenes/SceneManager.h"
#include "tests/platform/scenes/TestComponents.h"

using namespace engine;
using scenetest::Marker;
using scenetest::Probe;

namespace {

// The object name goes into the JSON unescaped, so it must hold no quotes or backslashes.
// sceneWith("InA", 1) gives one object "InA" with a Marker whose value is 1; other fields keep
// their defaults.
std::string sceneWith(const std::string& objectName, int value = 0) {
  return R"({"objects": [{"name": ")" + objectName + R"(", "components": [{"type": "Marker", "fields": {"value": )" +
         std::to_string(value) + "}}]}]}";
}

// A scene of n objects named "O0", "O1", ...
std::string bigScene(int n) {
  std::string s = R"({"objects": [)";
  // The comma goes in front of each object but the first, so the list has no trailing comma:
  // bigScene(2) lists O0 and O1 with one comma between them. With n = 0 the list is empty and
  // still valid JSON.
  for (int i = 0; i < n; ++i) s += std::string(i ? "," : "") + R"({"name": "O)" + std::to_string(i) + R"("})";
  return s + "]}";
}

class CountingPrefs : public MemoryPrefs {
 public:
  int forced = 0;
  void flush(bool force) override {
    if (force) ++forced;
    MemoryPrefs::flush(force);
  }
};

class SceneManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The component types must be known before a test builds a scene, because scene texts name
    // them by string.
    scenetest::registerTestComponents();
    scenes.addSceneText("A", sceneWith("InA", 1));
    scenes.addSceneText("B", sceneWith("InB", 2));
    scenes.addSceneText("C", sceneWith("InC", 3));
    // Cut off after the opening bracket on purpose. The name is in the library, so a request for
    // it is accepted and the failure shows up only when the text is parsed. It stays out of the
    // build list below.
    scenes.addSceneText("Bad", R"({"objects": [)");
    scenes.setBuildList({"A", "B", "C"});
  }

  World world;
  SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(SceneManagerTest, BuildListQueries) {
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 3);
  EXPECT_EQ(scenes.buildIndexOf("C"), 2);
  // "Bad" has a text in the library but no place in the build list, so its index is -1, the same
  // answer as for no active scene at the end of this block.
  EXPECT_EQ(scenes.buildIndexOf("Bad"), -1);
  EXPECT_EQ(scenes.sceneNameAt(1), "B");
  EXPECT_EQ(scenes.sceneNameAt(3), "");
  EXPECT_EQ(scenes.sceneNameAt(-1), "");
  EXPECT_EQ(scenes.activeSceneName(), "");
  EXPECT_EQ(scenes.activeSceneBuildIndex(), -1);

  // The new list replaces the old one instead of adding to it. Of the four entries "../A" and the
  // second "A" are dropped, which leaves "A" and "B" and a count of 2.
  scenes.setBuildList({"A", "../A", "A", "B"});
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
  EXPECT_TRUE(world.console().contains(R"(Scene build list: "../A" is not a valid scene name (skipped))"));
  EXPECT_TRUE(world.console().contains(R"(Scene build list: "A" is listed twice (the second is skipped))"));
}

TEST_F(SceneManagerTest, ALoadTakesEffectAtTheEndOfTheFrame) {
  scenes.loadScene("A");
  EXPECT_FALSE(scenes.isLoaded("A"));
  EXPECT_EQ(world.find("InA"), nullptr);
  // The request is carried out inside this step, after the point where start steps run. The object
  // therefore exists and has had its Awake when the step returns, but its Start waits for the next
  // step: starts is 0 here and 1 after the second step.
  world.step();
  EXPECT_TRUE(scenes.isLoaded("A"));
  EXPECT_EQ(scenes.activeSceneName(), "A");
  EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
  GameObject* a = world.find("InA");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->scene(), world.currentScene());
  Marker* marker = a->getComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  // Marker reads the active scene name inside Awake, so this shows that the scene is already the
  // active one when its objects' creation hooks run, not just once the load is over.
  EXPECT_EQ(marker->activeSceneAtAwake, "A");
  EXPECT_EQ(marker->starts, 0);
  world.step();
  EXPECT_EQ(marker->starts, 1);
}

TEST_F(SceneManagerTest, SingleLoadsUnloadEverythingButSurvivors) {
  GameObject& early = world.createObject("MadeBeforeAnyLoad");
  // A Ref tests false once its object is destroyed, so it can be checked after the load, when the
  // plain reference no longer may be used.
  Ref<GameObject> earlyRef(early);
  scenes.loadScene("A");
  // The first frame loads the scene and the second runs Marker's Start. The survivor thus enters
  // the next load with starts at 1, and the same 1 at the end of the test proves that Start did
  // not run again.
  world.runFrames(2);
  EXPECT_FALSE(earlyRef);

  GameObject& kept = *world.find("InA");
  world.dontDestroyOnLoad(kept);
  Marker* marker = kept.getComponent<Marker>();
  ASSERT_NE(marker, nullptr);
  // The scene text sets value to 1, so 99 tells the surviving object apart from one built anew
  // from the text.
  marker->value = 99;
  // Puts a second, unmarked scene in play, so that the single load below has to unload an additive
  // scene as well as the active one.
  scenes.loadSceneAdditive("C");
  world.step();
  Ref<GameObject> inC(world.find("InC"));
  ASSERT_TRUE(inC);

  scenes.loadScene(1);  // by build index: "B"
  world.runFrames(2);
  EXPECT_FALSE(scenes.isLoaded("A"));
  EXPECT_FALSE(scenes.isLoaded("C"));
  EXPECT_FALSE(inC);
  EXPECT_TRUE(scenes.isLoaded("B"));
  EXPECT_EQ(scenes.activeSceneName(), "B");
  EXPECT_EQ(scenes.activeSceneBuildIndex(), 1);
  // The survivor keeps its state and gets no second start.
  ASSERT_EQ(world.find("InA"), &kept);
  EXPECT_EQ(marker->value, 99);
  EXPECT_EQ(marker->starts, 1);
  // New objects go into the active scene.
  EXPECT_EQ(world.createObject("Late").scene(), world.find("InB")->scene());
}

TEST_F(SceneManagerTest, AdditiveLoadsKeepTheActiveScene) {
  scenes.loadScene("A");
  world.step();
  // Index 2 of the build list is "C", so this also covers the additive overload that takes an
  // index.
  scenes.loadSceneAdditive(2);
  world.step();
  EXPECT_TRUE(scenes.isLoaded("A"));
  EXPECT_TRUE(scenes.isLoaded("C"));
  EXPECT_EQ(scenes.activeSceneName(), "A");
  // Each load gets its own scene id. The object created next shares the id of "InA", since an
  // additive load leaves the active scene, and so the home of new objects, as it was.
  EXPECT_NE(world.find("InA")->scene(), world.find("InC")->scene());
  EXPECT_EQ(world.createObject("Late").scene(), world.find("InA")->scene());
}

TEST_F(SceneManagerTest, RepeatedRequestsInOneFrameCollapseIntoTheLast) {
  scenes.loadSceneAdditive("A");
  scenes.loadSceneAdditive("B");
  // One request is pending at a time, and the last accepted one wins even over additive requests.
  // The single object counted after the step is the one in "C"; had the earlier requests run too,
  // there would be more or their scenes would count as loaded.
  scenes.loadScene("C");
  world.step();
  EXPECT_FALSE(scenes.isLoaded("A"));
  EXPECT_FALSE(scenes.isLoaded("B"));
  EXPECT_TRUE(scenes.isLoaded("C"));
  EXPECT_EQ(world.allObjects().size(), 1u);
}

TEST_F(SceneManagerTest, BadRequestsLoadNothingAndKeepTheCurrentScene) {
  scenes.loadScene("A");
  world.step();
  world.console().clear();

  // A valid request comes first, so that the three rejected ones after it can show that they leave
  // it pending. The valid indices are 0 to 2, which puts 3 just past the end and -1 just before
  // the start.
  scenes.loadScene("B");
  scenes.loadScene("Nowhere");  // rejected at once; the request for B stays
  scenes.loadScene(3);
  scenes.loadScene(-1);
  world.step();
  EXPECT_TRUE(scenes.isLoaded("B"));
  // Comparing the whole list, rather than searching it, also fixes the order of the messages and
  // rules out extra ones.
  EXPECT_EQ(world.console().lines(),
            (std::vector<std::string>{
                R"(Scene "Nowhere" is not in the scene library; nothing was loaded)",
                "Scene build index 3 is out of range (the build list has 3 scenes); nothing was loaded",
                "Scene build index -1 is out of range (the build list has 3 scenes); nothing was loaded",
            }));

  world.console().clear();
  scenes.loadScene("Bad");
  world.step();
  ASSERT_EQ(world.console().lines().size(), 1u);
  // rfind with position 0 matches only at the start, so this is a prefix test that leaves the
  // parser's own wording open. The text of "Bad" is 13 characters long, so the parser runs out of
  // input at column 14.
  EXPECT_EQ(world.console().lines()[0].rfind("Bad.json: does not parse (line 1, column 14): ", 0), 0u);
  // The text is parsed before anything is unloaded, so a text that fails leaves the current scene,
  // its objects and the active name in place.
  EXPECT_TRUE(scenes.isLoaded("B"));
  EXPECT_NE(world.find("InB"), nullptr);
  EXPECT_EQ(scenes.activeSceneName(), "B");
  EXPECT_FALSE(scenes.isLoaded("Bad"));
}

TEST_F(SceneManagerTest, EveryLoadWritesThePreferencesOut) {
  auto prefs = std::make_unique<CountingPrefs>();
  // The reference is taken before the unique_ptr is moved away, because prefs is empty afterwards;
  // the counter is then read through it while the world uses the object.
  CountingPrefs& counted = *prefs;
  world.setPrefs(std::move(prefs));
  scenes.loadScene("A");
  world.step();
  EXPECT_EQ(counted.forced, 1);
  scenes.loadSceneAdditive("B");
  world.step();
  EXPECT_EQ(counted.forced, 2);
  auto async = scenes.loadSceneAsyncAdditive("C");
  // A one-object asynchronous load needs three frames, so five leave some to spare. The whole load
  // adds one forced flush, not one for each frame.
  world.runFrames(5);
  ASSERT_TRUE(async->isDone());
  EXPECT_EQ(counted.forced, 3);
}

// Runs frames until the load is done; returns the progress seen after each frame.
std::vector<float> progressUntilDone(World& world, AsyncLoad& load, const char* object) {
  std::vector<float> seen;
  // The limit of 100 frames ends the loop when a load gets stuck or fails, since a failed load
  // does not report isDone. Callers therefore check isDone themselves afterwards.
  for (int frame = 0; frame < 100 && !load.isDone(); ++frame) {
    world.step();
    seen.push_back(load.progress());
    if (!load.isDone()) {
      EXPECT_EQ(world.find(object), nullptr) << "in play before the load is done";
    }
  }
  return seen;
}

TEST_F(SceneManagerTest, AsynchronousAdditiveLoadRunsOverSeveralFramesWithProgress) {
  scenes.loadScene("A");
  world.step();
  // Building goes 64 objects at a time: 300 objects take four full batches, 256 in all, and a
  // fifth of 44.
  scenes.addSceneText("Big", bigScene(300));

  auto load = scenes.loadSceneAsyncAdditive("Big");
  EXPECT_EQ(load->sceneName(), "Big");
  EXPECT_FLOAT_EQ(load->progress(), 0.0f);
  EXPECT_FALSE(load->isDone());
  std::vector<float> seen = progressUntilDone(world, *load, "O299");

  ASSERT_TRUE(load->isDone());
  EXPECT_FALSE(load->failed());
  EXPECT_FLOAT_EQ(load->progress(), 1.0f);
  // Parse, five frames of 64 objects, then into play.
  EXPECT_EQ(seen.size(), 7u);
  // The bound i + 1 leaves out the last entry, which is 1.0. The entries before it must rise
  // strictly from above 0 and stop at 0.9; the 1e-6 allows for float rounding.
  for (std::size_t i = 0; i + 1 < seen.size(); ++i) {
    EXPECT_GT(seen[i], 0.0f);
    EXPECT_LE(seen[i], 0.9f + 1e-6f);
    if (i > 0) {
      EXPECT_GT(seen[i], seen[i - 1]);
    }
  }
  // The second to last frame has all objects built but not yet in play, which is why progress
  // waits at 0.9.
  EXPECT_FLOAT_EQ(seen[seen.size() - 2], 0.9f);
  EXPECT_NE(world.find("O299"), nullptr);
  EXPECT_TRUE(scenes.isLoaded("Big"));
  EXPECT_TRUE(scenes.isLoaded("A"));
  EXPECT_EQ(scenes.activeSceneName(), "A");
  EXPECT_EQ(world.find("O0")->scene(), world.find("O299")->scene());
  EXPECT_NE(world.find("O0")->scene(), world.find("InA")->scene());
}

TEST_F(SceneManagerTest, SmallAsynchronousLoadStillSpansFrames) {
  auto load = scenes.loadSceneAsyncAdditive("B");
  std::vector<float> seen = progressUntilDone(world, *load, "InB");
  ASSERT_TRUE(load->isDone());
  // One frame parses, one builds the single object and one puts it into play, so even the smallest
  // load takes three steps.
  EXPECT_EQ(seen, (std::vector<float>{0.1f, 0.9f, 1.0f}));
  // The first scene loaded becomes the active one.
  EXPECT_EQ(scenes.activeSceneName(), "B");
}

TEST_F(SceneManagerTest, AsynchronousLoadsThatCannotHappenFail) {
  // A name the library lacks fails within the call itself, yet the caller still gets a load object
  // to ask. "Bad" is found, so it fails only once a frame has tried to parse it.
  auto unknown = scenes.loadSceneAsyncAdditive("Nowhere");
  EXPECT_TRUE(unknown->failed());
  EXPECT_TRUE(world.console().contains(R"(Scene "Nowhere" is not in the scene library; nothing was loaded)"));

  auto bad = scenes.loadSceneAsyncAdditive("Bad");
  EXPECT_FALSE(bad->failed());
  world.runFrames(3);
  EXPECT_TRUE(bad->failed());
  EXPECT_FALSE(bad->isDone());
  EXPECT_FLOAT_EQ(bad->progress(), 0.0f);

  auto replaced = scenes.loadSceneAsyncAdditive("A");
  // A second asynchronous request made before the first has run takes its place, and the holder of
  // the first learns of it through failed().
  auto last = scenes.loadSceneAsyncAdditive("B");
  world.runFrames(3);
  EXPECT_TRUE(replaced->failed());
  EXPECT_TRUE(last->isDone());
  EXPECT_FALSE(scenes.isLoaded("A"));
}

TEST_F(SceneManagerTest, SingleLoadDuringAnAsynchronousLoadKeepsIt) {
  scenes.addSceneText("Big", bigScene(100));
  auto load = scenes.loadSceneAsyncAdditive("Big");
  // One step gets the load under way before the single load is asked for. 100 objects need a
  // parse, batches of 64 and 36, and a last frame, so the four frames below are enough to finish.
  world.step();
  scenes.loadScene("A");
  world.runFrames(4);
  EXPECT_TRUE(load->isDone());
  EXPECT_TRUE(scenes.isLoaded("A"));
  EXPECT_TRUE(scenes.isLoaded("Big"));
  EXPECT_EQ(scenes.activeSceneName(), "A");
  EXPECT_NE(world.find("O99"), nullptr);
}

TEST_F(SceneManagerTest, CreationHooksMayFetchNewWorldSystems) {
  // Fetched first so that this system exists before the load. The creation hook then adds
  // LateSystem while the world is in the middle of calling its systems, and frames reaching 2
  // after two steps shows that this one was neither skipped nor called twice.
  auto& after = world.system<scenetest::AfterScenesSystem>();
  scenes.addSceneText("Hooks", R"({"objects": [{"name": "H", "components": [{"type": "NeedsLateSystem"}]}]})");
  scenes.loadScene("Hooks");
  world.step();
  EXPECT_NE(world.findSystem<scenetest::LateSystem>(), nullptr);
  world.step();
  EXPECT_EQ(after.frames, 2);
}

TEST_F(SceneManagerTest, SceneTextsLoadAtOnce) {
  // No step is needed: the scene is in play and active when the call returns, and a positive id
  // means success.
  int id = loadSceneText(world, "Inline", sceneWith("Now", 5));
  EXPECT_GT(id, 0);
  GameObject* now = world.find("Now");
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->scene(), id);
  EXPECT_TRUE(scenes.isLoaded("Inline"));
  EXPECT_EQ(scenes.activeSceneName(), "Inline");
  // The text stays in the library: it can be loaded by name again.
  scenes.loadScene("Inline");
  world.step();
  EXPECT_EQ(world.console().lines().size(), 0u);
  // Loading the name again builds a new "Now" under a new scene id instead of reusing the one in
  // play.
  EXPECT_NE(world.find("Now")->scene(), id);
}

// ---- scene files in a folder ----

class SceneFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scenetest::registerTestComponents();
    // The process id and the test name keep folders apart when several test processes run at the
    // same time.
    dir = std::filesystem::path(::testing::TempDir()) /
          ("scenes_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream is destroyed at the end of the statement, which closes the file, so its
  // text is complete before setFolder reads it.
  void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }

  std::filesystem::path dir;
  World world;
  SceneManager& scenes = world.system<SceneManager>();
};

TEST_F(SceneFolderTest, LoadsFilesByNameAndBuildIndex) {
  // The 7 is entry 2, counted from 0, and is skipped with a message. "Menu" and "Level" keep the
  // indices 0 and 1, so loadScene(1) below brings in "Level".
  write("build.json", R"({"scenes": ["Menu", "Level", 7]})");
  write("Menu.json", sceneWith("InMenu"));
  write("Level.json", sceneWith("InLevel"));
  write("Extra.json", sceneWith("InExtra"));
  scenes.setFolder(dir.string());
  EXPECT_EQ(scenes.sceneCountInBuildSettings(), 2);
  EXPECT_EQ(world.console().count("Scene build list \"" + (dir / "build.json").string() +
                                  "\": entry 2 is not a scene name (skipped)"),
            1);

  scenes.loadScene(1);
  world.step();
  EXPECT_NE(world.find("InLevel"), nullptr);
  scenes.loadSceneAdditive("Extra");  // a file not in the build list loads by name
  world.step();
  EXPECT_NE(world.find("InExtra"), nullptr);
  EXPECT_EQ(scenes.buildIndexOf("Extra"), -1);

  // Names from data never reach outside the folder.
  write("../Outside.json", sceneWith("Outside"));
  // The file really exists one level up, so the refusal comes from the name and not from a missing
  // file.
  scenes.loadScene("../Outside");
  world.step();
  EXPECT_EQ(world.find("Outside"), nullptr);
  EXPECT_TRUE(world.console().contains(R"(Scene "../Outside" is not in the scene library; nothing was loaded)"));
  // It lies beside dir, not in it, so TearDown's remove_all would leave it behind.
  std::filesystem::remove(dir / "../Outside.json");
}

TEST_F(SceneFolderTest, ABadBuildListLeavesItEmpty) {
  const std::string path = (dir / "build.json").string();
  const std::pair<const char*, std::string> cases[] = {
      {nullptr, "Scene build list \"" + path + "\" cannot be read; the build list is empty"},
      {"{\"scenes\": [", "Scene build list \"" + path + "\" does not parse; the build list is empty"},
      {"[\"A\"]", "Scene build list \"" + path +
                      "\" must be a record with a list \"scenes\" of scene names; the build list is empty"},
  };
  // A null text stands for no file at all. Removing the file first makes that hold whatever the
  // order of the cases; remove just returns false when there is nothing to delete.
  for (const auto& [text, line] : cases) {
    std::filesystem::remove(dir / "build.json");
    if (text) write("build.json", text);
    world.console().clear();
    scenes.setFolder(dir.string());
    EXPECT_EQ(scenes.sceneCountInBuildSettings(), 0);
    EXPECT_EQ(world.console().lines(), std::vector<std::string>{line});
  }
}

// The game's own scenes: the build list reads cleanly and every scene in it parses.
TEST(GameScenes, BuildListNamesScenesThatParse) {
  World world;
  SceneManager& scenes = world.system<SceneManager>();
  scenes.setFolder(GAME_SCENES_DIR);
  // An unreadable build list would come out empty and the loop below would check nothing, so the
  // silent console is what gives the loop its meaning.
  EXPECT_EQ(world.console().lines(), std::vector<std::string>{});
  for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
    const std::string name = scenes.sceneNameAt(i);
    EXPECT_TRUE(scenes.library().has(name)) << name << " is in the build list but has no file";
    // A world of its own for each scene keeps the objects of one from affecting the next. Only the
    // returned id is checked, so console lines about components not registered here do not fail
    // the test.
    World w;
    SceneManager& s = w.system<SceneManager>();
    s.setFolder(GAME_SCENES_DIR);
    EXPECT_GT(s.loadSceneNow(name, false), 0) << name << " does not parse";
  }
}

// The example that scenes/README.md gives scene writers stays a file that loads.
TEST(GameScenes, TheReadmeExampleLoads) {
  std::ifstream in(std::string(GAME_SCENES_DIR) + "/README.md");
  std::stringstream text;
  text << in.rdbuf();
  const std::string readme = text.str();
  // Finding the heading first passes over any JSON block that stands earlier in the file. If the
  // file cannot be opened, readme is empty and this search already fails.
  const std::size_t section = readme.find("## A scene file");
  ASSERT_NE(section, std::string::npos);
  const std::size_t start = readme.find("```json\n", section);
  ASSERT_NE(start, std::string::npos);
  // The opening fence with "json" and its newline is 8 characters long. Searching from start + 8
  // finds the closing fence instead of the opening one, and the same 8 is taken off the length
  // below.
  const std::size_t end = readme.find("```", start + 8);
  ASSERT_NE(end, std::string::npos);
  World world;
  ASSERT_GT(loadSceneText(world, "Example", readme.substr(start + 8, end - start - 8)), 0);
  // The game's components are not registered here: only they may be reported.
  for (const std::string& line : world.console().lines())
    EXPECT_NE(line.find(": unknown component "), std::string::npos) << line;
  EXPECT_NE(world.find("Player"), nullptr);
  EXPECT_NE(world.find("AttackPoint"), nullptr);
}

}  // namespace
