#pragma once
// Steps through the tutorial panel before the first quest: each child of the panel is one
// step, in child order. Every call clears "Tutorial", so a tutorial left half-way is not
// shown again. After the last step the panel and the joystick go and the scene's level
// driver sets up the stored quest.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace story {

class Tutorials : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Tutorials";
  static void Describe(engine::TypeBuilder<Tutorials>& t) { t.op("tutorialOk", &Tutorials::tutorialOk); }
  void Fields(engine::FieldVisitor& v) override;

  // Shows the next step, or ends the tutorial and starts the quest.
  void tutorialOk();

  engine::Ref<engine::Image> tutorialPanel;
  engine::Ref<engine::GameObject> joystick;  // the on-screen joystick, shown during the tutorial
  int progress = 0;                          // the step the next call shows

 private:
  void showPanel(bool shown);
};

}  // namespace story
