#pragma once
// A zone trigger of the fight quests. When the player walks into an armed zone whose leader
// is there and active, the HUD holder starts hiding the HUD and the enemy camera shows the
// leader for 2 s; then the player's camera comes back and the instruction panel opens. Its
// close button brings back the joysticks and the canvases the hide took away (HUD, dialogue
// box, flight buttons), so a zone never leaves the player without the HUD. The zone stays
// armed, so walking out and in again replays it; every entry runs its own sequence.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace story {

class dogsactive;

class DetectPlayer : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DetectPlayer";
  static constexpr float kLeaderShotSeconds = 2;
  static void Describe(engine::TypeBuilder<DetectPlayer>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void HideEnemyInsturctions();
  // The panel's text for a zone of this name.
  static std::string instructionFor(const std::string& zoneName);

  engine::Ref<engine::GameObject> MainCamera;
  engine::Ref<engine::GameObject> EnemyCamera;
  engine::Ref<engine::GameObject> targetObject;  // the zone's leader
  engine::Ref<engine::GameObject> EnemyInstruction;
  engine::Ref<engine::Text> instructText;
  std::vector<engine::Ref<engine::GameObject>> boxes;  // the first two are hidden with the instruction
  bool isRotate = false;  // armed by the scene
  engine::Ref<dogsactive> joyStickOff;  // the HUD holder, found at start

 private:
  engine::Routine showLeader();
  void setInstruction();
  dogsactive* holder();
};

}  // namespace story
