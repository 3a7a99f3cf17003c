#include "app/gallery/Gallery.h"

#include <fstream>
#include <sstream>

#include "app/GameOptions.h"
#include "app/Runner.h"
#include "app/autoplay/Sight.h"
#include "platform/core/Time.h"
#include "platform/render/ScreenDraws.h"
#include "platform/view/Screen.h"
#include "story/levels/driver/QuestManager.h"

namespace game {

namespace {

using Until = GalleryScreen::Until;

// Close enough to the player to be trading blows.
constexpr float kFightDistance = 4.5f;
// Runs that stop at a moment give up at this frame.
const std::string kLongest = "12000";

GalleryScreen frames(std::string name, std::string caption, std::vector<std::string> args) {
  return {std::move(name), std::move(caption), std::move(args), {}, {}, Until::Frames, {}, -1, {}};
}

GalleryScreen withScript(GalleryScreen s, std::string script) {
  s.script = std::move(script);
  return s;
}

GalleryScreen withPrefs(GalleryScreen s, std::string prefs) {
  s.prefs = std::move(prefs);
  return s;
}

GalleryScreen until(std::string name, std::string caption, std::vector<std::string> args, Until what,
                    std::string which = {}) {
  args.insert(args.end(), {"--frames", kLongest});
  return {std::move(name), std::move(caption), std::move(args), {}, {}, what, std::move(which), -1, {}};
}

std::string key(int frame, const char* name) {
  return "at " + std::to_string(frame) + " key down " + name + "\nat " + std::to_string(frame + 1) + " key up " +
         name + "\n";
}

std::vector<GalleryScreen> makeScreens() {
  std::vector<GalleryScreen> s;
  // The story game's front end.
  s.push_back(frames("story-01-loading-bar", "Main menu: the first loading bar", {"story", "--frames", "40"}));
  s.push_back(frames("story-02-main-menu", "Main menu", {"story", "--frames", "300"}));
  s.push_back(withScript(frames("story-03-exit", "Main menu: exit?", {"story", "--frames", "310"}),
                         "at 300 click 800 270\n"));
  s.push_back(frames("story-04-characters", "Character selection", {"story", "--scene", "CharacterSelect", "--frames", "90"}));
  s.push_back(withScript(frames("story-05-not-enough", "Character selection: not enough score",
                                {"story", "--scene", "CharacterSelect", "--frames", "100"}),
                         "at 30 click 1140 360\nat 80 click 640 110\n"));
  s.push_back(withPrefs(withScript(frames("story-06-buy", "Character selection: buy",
                                          {"story", "--scene", "CharacterSelect", "--frames", "100"}),
                                   "at 30 click 1140 360\nat 80 click 640 110\n"),
                        R"({"int": {"TotalScore": 5000}})"));
  s.push_back(frames("story-07-levels", "Level select: the first level open",
                     {"story", "--scene", "CrazyLevelScene", "--frames", "30"}));
  s.push_back(withPrefs(frames("story-08-levels-open", "Level select: five levels passed",
                               {"story", "--scene", "CrazyLevelScene", "--frames", "30"}),
                        R"({"int": {"SavedQuest": 5}})"));
  s.push_back(frames("story-09-loading", "Loading", {"story", "--scene", "Loading", "--frames", "2"}));
  s.push_back(withPrefs(frames("story-10-tutorial", "Level world: the tutorial",
                               {"story", "--scene", "MainScene", "--quest", "0", "--frames", "90"}),
                        R"({"int": {"Tutorial": 1}})"));
  // Each quest's start, then the moments of play.
  for (int quest = 0; quest < 12; ++quest) {
    const std::string n = std::to_string(quest);
    s.push_back(frames("story-11-quest-" + std::string(quest < 10 ? "0" : "") + n, "Quest " + n + ": the start",
                       {"story", "--scene", "MainScene", "--quest", n, "--frames", "90"}));
  }
  s.push_back(frames("story-12-pitch", "Quest 8: on the pitch", {"story", "--quest", "8", "--autoplay", "--frames", "1500"}));
  s.push_back(frames("story-12-fight", "Quest 3: a fight", {"story", "--quest", "3", "--autoplay", "--frames", "420"}));
  // The move stick and the fight buttons under it go a frame after the car's buttons show.
  GalleryScreen car =
      until("story-12-car", "Quest 1: driving", {"story", "--quest", "1", "--autoplay"}, Until::Button, "Accelerate");
  car.settleFrames = 2;
  s.push_back(std::move(car));
  s.push_back(withScript(frames("story-12-minimap", "Quest 4: the minimap (\"m\")",
                                {"story", "--quest", "4", "--autoplay", "--frames", "345"}),
                         key(300, "m")));
  // The information box's OK, then the HUD's pause and information buttons.
  const std::string startOk = "at 100 click 640 220\n";
  s.push_back(withScript(
      frames("story-12-pause", "Pause window", {"story", "--scene", "MainScene", "--quest", "3", "--frames", "170"}),
      startOk + "at 140 click 80 680\n"));
  s.push_back(withScript(frames("story-12-quest-info", "Quest information",
                                {"story", "--scene", "MainScene", "--quest", "11", "--frames", "400"}),
                         startOk + "at 140 click 1200 600\n"));
  s.push_back(until("story-13-success", "Success box", {"story", "--quest", "0", "--autoplay"}, Until::Text,
                    "Mission Passed"));
  // The player's death, as the stat block reports it to the level driver.
  GalleryScreen gameOver =
      until("story-14-game-over", "Game over", {"story", "--scene", "MainScene", "--quest", "0"}, Until::Button, "Restart");
  gameOver.eventFrame = 60;
  gameOver.event = [](engine::World& world) {
    if (story::QuestManager* driver = story::QuestManager::Instance(world)) driver->GameOver();
  };
  s.push_back(std::move(gameOver));
  // A second failure since the last quest passed offers the skip.
  GalleryScreen skip =
      until("story-14-skip", "Skip window", {"story", "--scene", "MainScene", "--quest", "0"}, Until::Button, "SkipNo");
  skip.eventFrame = 60;
  skip.event = [](engine::World& world) {
    if (story::QuestManager* driver = story::QuestManager::Instance(world)) {
      driver->GameOver();
      driver->GameOver();
    }
  };
  s.push_back(std::move(skip));
  s.push_back(frames("story-15-end", "The end screen", {"story", "--scene", "MainScene", "--quest", "12", "--frames", "240"}));

  // The role-playing game.
  s.push_back(frames("rpg-01-title", "Title", {"rpg", "--frames", "30"}));
  s.push_back(frames("rpg-02-new-game", "Title: a new game",
                     {"rpg", "--input", GAME_SCENES_DIR "/Title.input.txt", "--frames", "38"}));
  s.push_back(frames("rpg-03-field", "Field", {"rpg", "--scene", "Field1", "--frames", "60"}));
  s.push_back(frames("rpg-04-talk", "Field: a villager talks",
                     {"rpg", "--input", GAME_SCENES_DIR "/Title.input.txt", "--frames", "150"}));
  s.push_back(frames("rpg-05-quest-talk", "Field: the elder's quest",
                     {"rpg", "--input", GAME_SCENES_DIR "/Title.input.txt", "--frames", "265"}));
  s.push_back(until("rpg-06-fight", "Arena: a fight", {"rpg", "--scene", "ArenaDemo", "--autoplay"}, Until::Fight));
  const std::vector<std::string> field1 = {"rpg", "--scene", "Field1", "--frames", "40"};
  s.push_back(withScript(frames("rpg-07-skills", "Skill window", field1), key(30, "k")));
  s.push_back(withScript(frames("rpg-08-quest-log", "Quest log", field1), key(30, "q")));
  s.push_back(withScript(frames("rpg-09-inventory", "Inventory", field1), key(30, "i")));
  s.push_back(withScript(frames("rpg-10-save-menu", "Save menu", field1), key(30, "escape")));
  const std::string field = GAME_SCENES_DIR "/Field.input.txt";
  s.push_back(frames("rpg-11-shop", "Shop", {"rpg", "--scene", "Field", "--input", field, "--frames", "125"}));
  s.push_back(frames("rpg-12-crafting", "Crafting", {"rpg", "--scene", "Field", "--input", field, "--frames", "365"}));
  return s;
}

bool reached(const GalleryScreen& screen, engine::World& world) {
  const Sight sight = look(world);
  switch (screen.until) {
    case Until::Frames: return false;
    case Until::Text: return sight.showsText(screen.untilWhat);
    case Until::Button: return sight.button(screen.untilWhat) != nullptr;
    case Until::Fight:
      if (!sight.player) return false;
      for (const SeenFighter& enemy : sight.enemies)
        if (glm::length(enemy.position - sight.player->position) < kFightDistance) return true;
      return false;
  }
  return false;
}

}  // namespace

const std::vector<GalleryScreen>& galleryScreens() {
  static const std::vector<GalleryScreen> screens = makeScreens();
  return screens;
}

GalleryShot playScreen(const GalleryScreen& screen, const std::filesystem::path& workDir, const engine::FontFace& face,
                       const std::filesystem::path& pictureFile) {
  GalleryShot shot;
  std::error_code ignored;
  std::filesystem::create_directories(workDir, ignored);
  std::vector<std::string> args = screen.args;
  const std::filesystem::path prefs = workDir / (screen.name + ".prefs.json");
  std::filesystem::remove(prefs, ignored);
  if (!screen.prefs.empty()) std::ofstream(prefs) << screen.prefs;
  args.insert(args.end(), {"--prefs", prefs.string()});
  if (!screen.script.empty()) {
    const std::filesystem::path input = workDir / (screen.name + ".input");
    std::ofstream(input) << screen.script;
    args.insert(args.end(), {"--input", input.string()});
  }
  if (!pictureFile.empty()) args.insert(args.end(), {"--shot", pictureFile.string()});

  GameOptions options;
  if (!parseOptions(args, options, shot.failure)) return shot;
  std::ostringstream console;
  Runner runner(std::move(options), console);
  bool hit = false;
  std::int64_t reachedAt = -1;
  runner.stopWhen([&](engine::World& world) {
    const std::int64_t frame = world.time().frameCount();
    if (screen.event && frame == screen.eventFrame) screen.event(world);
    if (reachedAt < 0 && reached(screen, world)) reachedAt = frame;
    return hit = reachedAt >= 0 && frame >= reachedAt + screen.settleFrames;
  });
  shot.frames = runner.run();
  if (screen.until != Until::Frames && !hit) {
    shot.failure = "the run never reached its moment";
    return shot;
  }
  if (!pictureFile.empty() && !std::filesystem::exists(pictureFile)) {
    shot.failure = runner.failure().empty() ? "no picture was drawn" : runner.failure();
    return shot;
  }
  engine::World& world = runner.world();
  shot.reading = engine::readScreen(engine::gatherScreenDraws(world, face), world.system<engine::Screen>().size(),
                                    engine::sceneBehind(world));
  return shot;
}

}  // namespace game
