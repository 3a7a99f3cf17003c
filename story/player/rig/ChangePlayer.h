#pragma once
// The story player rig's model switcher. The rig carries several character models as
// children, of which one is shown; ActivePlayerWithIndex shows the chosen one only, fits the
// rig's character controller to it (centre first, then radius and height) and hands it to
// the rig's components that work on the shown model (RigModelUser). Switching to the model
// already shown does all of that again. An index outside `players` writes a console line and
// changes nothing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/CharacterController.h"

namespace engine {
class GameObject;
}

namespace story {

class ChangePlayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ChangePlayer";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  // One model of the rig and the controller shape that fits it.
  struct Players {
    engine::Ref<engine::GameObject> mainPlayer;
    float radius_charController = 0;
    float height_charController = 0;
    engine::Vec3 charControllerPos{0, 0, 0};  // the controller's centre
    void Fields(engine::FieldVisitor& v);
  };

  void ActivePlayerWithIndex(int index);
  // The first model shown; 0 when none is.
  int GetActivePlayerIndex() const;
  // The first model shown; null when none is.
  engine::GameObject* shownModel() const;

  static std::string noModelLine(int index, std::size_t models);

  engine::Ref<engine::CharacterController> charContoller;  // the rig's own, taken when it starts
  std::vector<Players> players;

 private:
  void fitController(const Players& model);
  void handModelToRig(engine::GameObject& model);
};

}  // namespace story
