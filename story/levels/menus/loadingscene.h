#pragma once
// The loader of the scene "Loading": it brings in the level world "MainScene" additively
// over several frames (whatever the key "Scene" holds), shows the load's progress on its
// bar (the progress over 0.9, so the bar is full when the files are read), switches its
// background to the second picture from 0.4 on, and hides its screen when the load is
// done ("Loading complete"). Its own scene stays loaded under the level world.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace engine {
class AsyncLoad;
}

namespace story {

class loadingscene : public engine::Component {
 public:
  static constexpr const char* kTypeName = "loadingscene";
  static constexpr const char* kLevelScene = "MainScene";
  static constexpr float kLoadedProgress = 0.9f;
  static constexpr float kSecondImageFrom = 0.4f;
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> loadobj;
  std::string levelName = "Enter Scene Name";
  engine::Ref<engine::Slider> progressSlider;
  std::string loadingSecondImage;
  engine::Ref<engine::GameObject> panel;

 private:
  engine::Routine load();
  void showProgress(float progress);
};

}  // namespace story
