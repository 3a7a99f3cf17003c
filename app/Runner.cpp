#include "app/Runner.h"

#include <memory>
#include <utility>

#include "app/Registration.h"
#include "platform/io/FilePrefs.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/Joysticks.h"
#include "platform/scenes/SceneManager.h"

namespace game {

Runner::Runner(GameOptions options, std::ostream& out) : options_(std::move(options)) {
  engine::Console& console = world_.console();
  console.setEcho([&out](const std::string& line) { out << line << std::endl; });

  setUpWorld(world_);

  std::filesystem::path prefsFile =
      options_.prefsFile.empty() ? engine::FilePrefs::defaultPath() : std::filesystem::path(options_.prefsFile);
  world_.setPrefs(std::make_unique<engine::FilePrefs>(std::move(prefsFile), console));
  if (options_.seed) world_.random().seed(*options_.seed);
  if (options_.quest) world_.prefs().setInt("Quest", *options_.quest);

  if (!options_.inputFile.empty()) {
    auto script = engine::ScriptedInput::fromFile(options_.inputFile, console);
    engine::World& world = world_;
    script->setJoystickHandler(
        [&world](std::string_view name, engine::Vec2 axes) { engine::Joysticks::of(world).setAxes(name, axes.x, axes.y); });
    script->setQuitHandler([&world] { engine::AppServices::of(world).quit(); });
    world_.input().addSource(std::move(script));
  }
  if (options_.autoplay) console.log("Autoplay is not available yet; the game runs without it");

  engine::SceneManager& scenes = world_.system<engine::SceneManager>();
  scenes.setFolder(options_.scenesDir);
}

std::int64_t Runner::run() {
  // An unknown scene is reported by the scene manager; the frames run all the same.
  world_.system<engine::SceneManager>().loadScene(options_.scene());
  const std::int64_t limit = options_.frameLimit();
  std::int64_t frames = 0;
  while (frames < limit) {
    world_.step(GameOptions::kFrameSeconds);
    ++frames;
    const auto* app = world_.findSystem<engine::AppServices>();
    if (app && app->quitRequested()) break;
  }
  world_.flushPrefs();
  return frames;
}

}  // namespace game
