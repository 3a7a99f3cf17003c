#pragma once
// The story level's HUD holder: the active player object and the HUD pieces that cutscenes,
// celebrations and enemy-zone introductions switch off and on again. The hide of
// disableComponents takes effect 0.5 s later and always runs to its end, so showing the
// canvases again within that time is undone by it; it waits in game time, so a paused game
// holds it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class dogsactive : public engine::Component {
 public:
  static constexpr const char* kTypeName = "dogsactive";
  static void Describe(engine::TypeBuilder<dogsactive>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // Shows the joysticks only; the canvases come back through EnableDialogBoxAndButton.
  void enableComponents();
  // In 0.5 s: hides the joysticks, the HUD, the dialogue canvas and the flight buttons, and
  // stops the player's run on the spot.
  void disableComponents();
  void EnableDialogBoxAndButton();
  engine::GameObject* getActivePlayer() const;
  engine::GameObject* getActiveJoystick() const;
  engine::GameObject* getActiveCamera() const;

  engine::Ref<engine::GameObject> germanshepherds;  // the active player object
  std::vector<engine::Ref<engine::GameObject>> models;
  engine::Ref<engine::GameObject> flyCanva;  // the flight buttons
  engine::Ref<engine::GameObject> joysticks;
  engine::Ref<engine::GameObject> cams;  // the player's camera
  engine::Ref<engine::GameObject> canva_hud;
  engine::Ref<engine::GameObject> canva_Dialogbox;  // also the parent of the success box
  engine::Ref<engine::GameObject> cfpp;
  bool completed = false;
  engine::Ref<engine::GameObject> secondPlayer;

 private:
  engine::Routine disable();
};

}  // namespace story
