#pragma once
// The story canvas HUD's damage overlay and power meter. Each frame the overlay's fill
// follows the player's health: 1 - health / 200, full below 16, and left as it is at
// exactly 100 (so healing back to 100 keeps the last value). A meter that is not empty
// starts one lowering of 0.004 each frame, taking effect 2 s later, and an empty one marks
// the power as used; the power button fills it again. While the game is paused (time scale
// 0) no lowering is started: they would pile up and empty the meter at once on resume.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace story {

class Health : public engine::Component {
 public:
  static constexpr const char* kTypeName = "Health";
  static constexpr float kDrainStep = 0.004f;
  static constexpr float kDrainDelay = 2;
  static void Describe(engine::TypeBuilder<Health>& t);
  void Fields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // The power button: a full meter, not used.
  void PowerUsed();

  engine::Ref<engine::Image> image;  // the damage overlay
  engine::Ref<engine::GameObject> mainPlayer;  // the object tagged "Player" when empty
  engine::Ref<engine::Image> powerFront_Img;   // the power meter
  bool isPowerUsed = false;                    // the meter ran empty

 private:
  void ShowDamage();
  void DrainPower();
  engine::Routine PowerWaite();
};

}  // namespace story
