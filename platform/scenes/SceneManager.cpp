#include "platform/scenes/SceneManager.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/scenes/SceneBuild.h"

namespace engine {

namespace {
// Progress of an asynchronous load once its file has parsed; creating the objects takes it
// to 0.9, and putting them into play (one frame later) to 1.
constexpr float kParsedProgress = 0.1f;
constexpr float kCreatedProgress = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

// ---- requests ----

std::optional<std::string> SceneManager::nameFor(int buildIndex) const {
  if (buildIndex >= 0 && buildIndex < library_.sceneCount()) return library_.nameAt(buildIndex);
  world_.console().log("Scene build index " + std::to_string(buildIndex) + " is out of range (the build list has " +
                       std::to_string(library_.sceneCount()) + " scenes); nothing was loaded");
  return std::nullopt;
}

bool SceneManager::known(std::string_view name) const {
  if (library_.has(name)) return true;
  world_.console().log("Scene \"" + std::string(name) + "\" is not in the scene library; nothing was loaded");
  return false;
}

void SceneManager::request(Request r) {
  // Requests of one frame collapse into the last: an asynchronous one replaced here never runs.
  if (pending_ && pending_->async) pending_->async->failed_ = true;
  pending_ = std::move(r);
}

void SceneManager::loadScene(std::string_view name) {
  if (known(name)) request({std::string(name), false, nullptr});
}

void SceneManager::loadScene(int buildIndex) {
  if (auto name = nameFor(buildIndex)) loadScene(*name);
}

void SceneManager::loadSceneAdditive(std::string_view name) {
  if (known(name)) request({std::string(name), true, nullptr});
}

void SceneManager::loadSceneAdditive(int buildIndex) {
  if (auto name = nameFor(buildIndex)) loadSceneAdditive(*name);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsyncAdditive(std::string_view name) {
  auto handle = std::make_shared<AsyncLoad>(std::string(name));
  if (known(name))
    request({std::string(name), true, handle});
  else
    handle->failed_ = true;
  return handle;
}

// ---- carrying out ----

std::unique_ptr<SceneBuild> SceneManager::prepare(std::string_view name, int& id) {
  // A load is a moment when what was saved must reach the disk.
  world_.flushPrefs();
  std::string text, label;
  if (!library_.read(name, text, label, world_.console())) return nullptr;
  id = nextId_++;
  return SceneBuild::parse(world_, id, std::move(label), text, library_);
}

void SceneManager::unloadAll() {
  std::vector<LoadedScene> old = std::move(loaded_);
  loaded_.clear();
  activeId_ = 0;
  world_.unloadScene(0);
  for (const LoadedScene& s : old) world_.unloadScene(s.id);
}

void SceneManager::loaded(int id, std::string name, bool additive) {
  loaded_.push_back({id, std::move(name)});
  if (!additive || activeId_ == 0) activeId_ = id;
  world_.setCurrentScene(activeId_);
}

int SceneManager::loadSceneNow(std::string_view name, bool additive) {
  int id = 0;
  std::unique_ptr<SceneBuild> build = prepare(name, id);
  if (!build) return 0;
  if (!additive) {
    // Objects that unloading hooks create go into the new scene, not into one that is gone.
    world_.setCurrentScene(id);
    unloadAll();
  }
  // Counted as loaded (and active, for a single load) before its creation hooks run.
  loaded(id, std::string(name), additive);
  build->finish();
  return id;
}

void SceneManager::carryOut(const Request& r) {
  if (!r.async) {
    loadSceneNow(r.name, r.additive);
    return;
  }
  int id = 0;
  std::unique_ptr<SceneBuild> build = prepare(r.name, id);
  if (!build) {
    r.async->failed_ = true;
    return;
  }
  r.async->progress_ = kParsedProgress;
  running_.push_back({r.async, std::move(build), id});
}

void SceneManager::advance(Running& r) {
  if (!r.build->allCreated()) {
    r.build->createObjects(kObjectsPerFrame);
    r.async->progress_ = kParsedProgress + (kCreatedProgress - kParsedProgress) * r.build->createdShare();
    return;
  }
  loaded(r.id, r.async->sceneName(), true);
  r.build->finish();
  r.build.reset();
  r.async->progress_ = 1.0f;
  r.async->done_ = true;
}

void SceneManager::endOfFrame() {
  std::optional<Request> now = std::exchange(pending_, std::nullopt);
  // Loads requested by hooks that run in here wait in pending_ for the next frame.
  for (Running& r : running_) advance(r);
  std::erase_if(running_, [](const Running& r) { return !r.build; });
  if (now) carryOut(*now);
}

// ---- queries ----

std::string SceneManager::activeSceneName() const {
  for (const LoadedScene& s : loaded_)
    if (s.id == activeId_) return s.name;
  return {};
}

int SceneManager::activeSceneBuildIndex() const {
  std::string name = activeSceneName();
  return name.empty() ? -1 : library_.buildIndexOf(name);
}

bool SceneManager::isLoaded(std::string_view name) const {
  return std::any_of(loaded_.begin(), loaded_.end(), [&](const LoadedScene& s) { return s.name == name; });
}

std::vector<std::string> SceneManager::loadedSceneNames() const {
  std::vector<std::string> names;
  for (const LoadedScene& s : loaded_) names.push_back(s.name);
  return names;
}

int loadSceneText(World& world, std::string_view name, std::string_view json) {
  SceneManager& scenes = world.system<SceneManager>();
  scenes.addSceneText(std::string(name), std::string(json));
  return scenes.loadSceneNow(name, true);
}

}  // namespace engine
