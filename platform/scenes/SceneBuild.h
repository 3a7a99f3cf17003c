#pragma once
// One scene text being built into a world, in three steps:
//  1. parse: the text is read; a text that does not parse builds nothing.
//  2. create: every object and component is made out of play, a few at a time if wanted.
//  3. finish: every field is read (references resolve, since every object exists by
//     now), then the templates and the object trees go into play, so every field is set
//     before any creation hook runs.
// Bad data is reported as a console line naming the file and the place, and skipped.
// An object entry may instance another file of the library ("instance": "shared/X.json"),
// with its own name, id, transform, components, children and field overrides (scenes/README.md).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SceneLibrary;
class World;

class SceneBuild {
 public:
  // Null, with a console line giving the line and column, when the text does not parse.
  // The objects will belong to scene `scene`; `label` names the file in console lines. The
  // files it instances come from `library`, which must outlive the build.
  static std::unique_ptr<SceneBuild> parse(World& world, int scene, std::string label, std::string_view text,
                                           SceneLibrary& library);
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Creates up to maxObjects more objects; true once all of them exist.
  bool createObjects(std::size_t maxObjects);
  bool allCreated() const;
  // Share of the objects created so far, 0 to 1 (1 for a file without objects).
  float createdShare() const;
  // Creates what is left, reads the fields and puts everything into play.
  void finish();

 private:
  struct State;
  explicit SceneBuild(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

}  // namespace engine
