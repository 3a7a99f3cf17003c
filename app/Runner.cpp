#include "app/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <utility>

#include "app/Registration.h"
#include "app/autoplay/ArenaAutoplayer.h"
#include "app/autoplay/RoadAutoplayer.h"
#include "app/autoplay/StoryAutoplayer.h"
#include "platform/core/Console.h"
#include "platform/core/Input.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/io/FilePrefs.h"
#include "platform/io/ScriptedInput.h"
#include "platform/packages/Ads.h"
#include "platform/packages/AppServices.h"
#include "platform/packages/Joysticks.h"
#include "platform/render/GameWindow.h"
#include "platform/render/LiveInput.h"
#include "platform/render/OffscreenTarget.h"
#include "platform/render/Renderer.h"
#include "platform/scenes/SceneManager.h"
#include "platform/view/Screen.h"

namespace game {

namespace {

bool named(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

// An X or Wayland display, or a video driver chosen by name (SDL_VIDEODRIVER: one that draws
// without a display server is the player's own choice).
bool displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER"); }

}  // namespace

Runner::Runner(GameOptions options, std::ostream& out) : options_(std::move(options)) {
  engine::Console& console = world_.console();
  console.setEcho([&out](const std::string& line) { out << line << std::endl; });

  setUpWorld(world_, options_.mode);

  prefsPath_ =
      options_.prefsFile.empty() ? engine::FilePrefs::defaultPath() : std::filesystem::path(options_.prefsFile);
  auto prefs = std::make_unique<engine::FilePrefs>(prefsPath_, console);
  refused_ = !prefs->usable();
  world_.setPrefs(std::move(prefs));
  if (refused_) return;
  if (options_.seed) world_.random().seed(*options_.seed);
  if (options_.quest) world_.prefs().setInt("Quest", *options_.quest);
  // A setting that is not understood gets the network's own console line, which shows no value.
  for (const std::string& setting : options_.adSettings) {
    const auto eq = setting.find('=');
    engine::Ads::of(world_).applySetting(std::string_view(setting).substr(0, eq),
                                         std::string_view(setting).substr(eq + 1));
  }

  if (!options_.inputFile.empty()) {
    auto script = engine::ScriptedInput::fromFile(options_.inputFile, console);
    engine::World& world = world_;
    script->setJoystickHandler(
        [&world](std::string_view name, engine::Vec2 axes) { engine::Joysticks::of(world).setAxes(name, axes.x, axes.y); });
    script->setQuitHandler([&world] { engine::AppServices::of(world).quit(); });
    script_ = script.get();
    world_.input().addSource(std::move(script));
  }
  if (options_.autoplay) {
    std::unique_ptr<Autoplayer> player;
    if (options_.mode == GameMode::Story)
      player = std::make_unique<StoryAutoplayer>(world_, options_.quest, options_.standStill);
    else if (options_.scene() == ArenaAutoplayer::kArena)
      player = std::make_unique<ArenaAutoplayer>(world_);
    else
      player = std::make_unique<RoadAutoplayer>(world_);
    autoplayer_ = player.get();
    world_.input().addSource(std::move(player));
  }

  engine::SceneManager& scenes = world_.system<engine::SceneManager>();
  scenes.setFolder(options_.scenesDir);
}

std::int64_t Runner::run() {
  // An unknown scene is reported by the scene manager; the frames run all the same.
  world_.system<engine::SceneManager>().loadScene(options_.scene());
  std::int64_t frames = 0;
  if (!options_.shotFile.empty())
    frames = runShot();
  else if (!options_.window || !runWindow(frames)) {
    frames = runHeadless(options_.frameLimit());
    if (!options_.windowShotFile.empty()) failure_ = "no window was opened, so its frame was not written";
  }
  // A shot that failed is the first thing to tell; the summary comes all the same.
  if (autoplayer_ && !autoplayer_->finished()) {
    autoplayer_->cutShort(frames);
    if (failure_.empty())
      failure_ = "the run was cut short before the autoplayer had played everything it set out to play";
  } else if (autoplayer_ && autoplayer_->failed() && failure_.empty()) {
    failure_ = "the autoplayer did not pass everything it set out to play";
  }
  world_.flushPrefs();
  world_.prefs().settle();
  // The store keeps what it could not write, and tries again only on a later flush.
  prefsUnsaved_ = world_.prefs().dirty();
  return frames;
}

bool Runner::quitRequested() const {
  const auto* app = world_.findSystem<engine::AppServices>();
  return app && app->quitRequested();
}

bool Runner::scriptGoesOn(std::int64_t frames) {
  // A second past the last line shows what it did; a script never runs past the autoplay cap.
  constexpr std::int64_t kAfterScript = 60;
  if (!script_ || options_.limited() || frames >= GameOptions::kAutoplayFrames) return false;
  if (!script_->finished()) return true;
  if (scriptDone_ < 0) scriptDone_ = frames;
  return frames < scriptDone_ + kAfterScript;
}

std::int64_t Runner::runHeadless(std::int64_t limit) {
  std::int64_t frames = 0;
  // The script is asked every frame, so that it notes the frame it runs out.
  while (scriptGoesOn(frames) || frames < limit) {
    world_.step(GameOptions::kFrameSeconds);
    ++frames;
    if (quitRequested() || (stopWhen_ && stopWhen_(world_))) break;
  }
  return frames;
}

std::int64_t Runner::runShot() {
  // The context comes first: without one there is no point in running the frames.
  const engine::Screen& screen = world_.system<engine::Screen>();
  std::string error;
  auto target = engine::OffscreenTarget::create(screen.width(), screen.height(), error);
  if (!target) {
    failure_ = "cannot draw offscreen: " + error;
    return 0;
  }
  const std::int64_t frames = runHeadless(options_.frameLimit());
  engine::Renderer renderer(world_);
  renderer.draw(target->width(), target->height());
  if (!target->read().writePng(options_.shotFile, error))
    failure_ = error;
  else
    world_.console().log("Frame " + std::to_string(frames) + " drawn to " + options_.shotFile);
  return frames;
}

bool Runner::runWindow(std::int64_t& frames) {
  // Without a display the video library would try each of its drivers, and their own
  // complaints (a display server library's missing runtime folder) would reach the console.
  if (!displayNamed()) {
    world_.console().log("No window can be opened (no display: neither DISPLAY nor WAYLAND_DISPLAY is set); "
                         "the game runs headless");
    return false;
  }
  engine::Screen& screen = world_.system<engine::Screen>();
  auto live = std::make_unique<engine::LiveInput>(world_);
  engine::LiveInput& input = *live;
  std::string error;
  auto window = engine::GameWindow::open("Tessaly", screen.width(), screen.height(), input, error);
  if (!window) {
    world_.console().log("No window can be opened (" + error + "); the game runs headless");
    return false;
  }
  world_.input().addSource(std::move(live));
  engine::Renderer renderer(world_);
  // Real time, with a frame's step capped so that a stall (a dragged window, a debugger)
  // does not run the game ahead in one leap.
  constexpr double kLongestStep = 0.1;
  const std::int64_t limit = options_.limited() ? options_.frameLimit() : std::numeric_limits<std::int64_t>::max();
  const bool keepFrame = !options_.windowShotFile.empty();
  bool kept = false;
  auto last = std::chrono::steady_clock::now();
  while (frames < limit && window->pollEvents(screen.size())) {
    const auto now = std::chrono::steady_clock::now();
    const double dt = std::min(kLongestStep, std::chrono::duration<double>(now - last).count());
    last = now;
    world_.step(keepFrame ? GameOptions::kFrameSeconds : static_cast<float>(dt));
    ++frames;
    renderer.draw(window->drawableWidth(), window->drawableHeight());
    const bool lastFrame = frames == limit || quitRequested();
    if (keepFrame && lastFrame) {
      if (!window->readFrame().writePng(options_.windowShotFile, error))
        failure_ = error;
      else
        world_.console().log("Frame " + std::to_string(frames) + " of the window written to " + options_.windowShotFile);
      kept = true;
    }
    window->present(GameOptions::kFrameSeconds);
    if (lastFrame) break;
  }
  if (keepFrame && !kept) failure_ = "the window closed before its last frame could be written";
  return true;
}

}  // namespace game
