#pragma once
// The clip-animated player of both games: each frame it cross-fades to the jump, strafe,
// run, back or idle clip by the grounded test and the movement axes, while the attack,
// skill, roll and hurt clips play over it on higher layers from the other components. When
// it starts it tells the attack controller that the player is animated by clips.
//
// Layers over the base clips: hurt 5, combo hits 15, skill casts 16, rolls 18, stun and
// webbed-up 25.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

inline constexpr int kHurtLayer = 5;
inline constexpr int kComboLayer = 15;
inline constexpr int kSkillLayer = 16;
inline constexpr int kRollLayer = 18;

// The movement clip to show, by priority: in the air, then the horizontal axis, then the
// vertical one; values of exactly +-0.1 count as neutral.
enum class MoveClip { Jump, Right, Left, Run, Back, Idle };
MoveClip chooseMoveClip(bool grounded, float horizontal, float vertical);

class ClipAnimationCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ClipAnimationCore";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // Applies the clip speeds again, after the inventory replaced the clips for a weapon.
  void AnimationSpeedSet();

  float runMaxAnimationSpeed = 1;
  float backMaxAnimationSpeed = 1;
  float sprintAnimationSpeed = 1.5f;  // kept for the scenes
  engine::Ref<engine::GameObject> player;     // gives the grounded test; own object when empty
  engine::Ref<engine::GameObject> mainModel;  // taken from the attack controller
  std::string idle, run, right, left, back, jump, hurt;  // clip names

 protected:
  // Once the hurt clip is on its layer.
  virtual void hurtLayered() {}

 private:
  void TakeModel();
  const std::string& clipFor(MoveClip c) const;
};

}  // namespace common
