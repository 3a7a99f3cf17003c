#pragma once
// The scene manager: loads scene files by name or build index, single (every loaded scene
// is unloaded first, except the objects marked to survive loads) or additive, and
// additively over several frames with a progress value. Loads take effect at the end of
// the frame (after deferred destroys); repeated requests in one frame collapse into the
// last. Each load writes the preference store out first.
//
// Scene ids: 0 is the scene of objects made before any file was loaded (it is unloaded by
// the first single load like any other); loaded files get 1, 2, ... and ids are never reused.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/World.h"
#include "platform/scenes/SceneLibrary.h"

namespace engine {

class SceneBuild;

// The handle of an asynchronous additive load.
class AsyncLoad {
 public:
  explicit AsyncLoad(std::string scene) : scene_(std::move(scene)) {}
  const std::string& sceneName() const { return scene_; }
  // 0 to 0.9 while loading, 1 once done.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // The load will not happen: the scene is unknown or does not parse (the console says
  // why), or a later request of the same frame replaced it.
  bool failed() const { return failed_; }

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  bool failed_ = false;
};

class SceneManager : public WorldSystem {
 public:
  // Objects made per frame by an asynchronous load.
  static constexpr std::size_t kObjectsPerFrame = 64;

  explicit SceneManager(World& world);
  ~SceneManager() override;
  // Last at the end of the frame: the creation hooks of a loaded scene may make systems
  // that did not exist yet, and the world's walk over its systems must not go on past them.
  int systemOrder() const override { return 1000; }

  // The scene files: a folder of "<Name>.json" files and its "build.json".
  void setFolder(std::string folder) { library_.setFolder(std::move(folder), world_.console()); }
  // A scene text by name, for tests and tools; it hides a file of the same name.
  void addSceneText(std::string name, std::string json) { library_.addText(std::move(name), std::move(json)); }
  void setBuildList(const std::vector<std::string>& names) { library_.setBuildList(names, world_.console()); }
  const SceneLibrary& library() const { return library_; }

  int sceneCountInBuildSettings() const { return library_.sceneCount(); }
  int buildIndexOf(std::string_view name) const { return library_.buildIndexOf(name); }
  std::string sceneNameAt(int index) const { return library_.nameAt(index); }

  // Requests, carried out at the end of the frame. An unknown name or a build index out of
  // range writes a console line and loads nothing (an earlier request stays).
  void loadScene(std::string_view name);
  void loadScene(int buildIndex);
  void loadSceneAdditive(std::string_view name);
  void loadSceneAdditive(int buildIndex);
  // Never null: an unknown scene gives a handle that has failed.
  std::shared_ptr<AsyncLoad> loadSceneAsyncAdditive(std::string_view name);

  // Loads at once instead of at the end of the frame, for tests and tools. Returns the new
  // scene's id, or 0 when nothing was loaded.
  int loadSceneNow(std::string_view name, bool additive);

  // The active scene is the one the last single load brought in (or the first scene loaded).
  std::string activeSceneName() const;
  // -1 when there is no active scene or it is not in the build list.
  int activeSceneBuildIndex() const;
  bool isLoaded(std::string_view name) const;
  // The loaded scenes' names, in the order they were loaded.
  std::vector<std::string> loadedSceneNames() const;

  void endOfFrame() override;

 private:
  struct Request {
    std::string name;
    bool additive = false;
    std::shared_ptr<AsyncLoad> async;
  };
  struct LoadedScene {
    int id = 0;
    std::string name;
  };
  struct Running {
    std::shared_ptr<AsyncLoad> async;
    std::unique_ptr<SceneBuild> build;
    int id = 0;
  };

  std::optional<std::string> nameFor(int buildIndex) const;
  bool known(std::string_view name) const;
  void request(Request r);
  void carryOut(const Request& r);
  void advance(Running& r);
  // Reads and parses; null (with console lines) when the scene cannot be built.
  std::unique_ptr<SceneBuild> prepare(std::string_view name, int& id);
  void unloadAll();
  void loaded(int id, std::string name, bool additive);

  World& world_;
  SceneLibrary library_;
  std::optional<Request> pending_;
  std::vector<Running> running_;
  std::vector<LoadedScene> loaded_;
  int activeId_ = 0;
  int nextId_ = 1;
};

// Builds a scene from a text at once, additively, as the scene `name` (tests of other
// libraries use it to make scenes without files). Returns the scene id, 0 when the text
// does not parse.
int loadSceneText(World& world, std::string_view name, std::string_view json);

}  // namespace engine
