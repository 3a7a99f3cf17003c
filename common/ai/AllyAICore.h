#pragma once
// The ally and pet controller of both games: it tags its object "Ally", follows its master
// (idle within 3 units of it), goes for the nearest object tagged "Enemy" once it is
// horizontally within `detectRange` at most 4 units higher or lower, fights it in a combo
// of `attackAnimation` hits within `approachDistance`, and returns to its master when the
// master is more than `detectRange` + 5 away (12 during a standing fight). An ally more
// than 30 units from its master is put back above it. With no enemy in the scene it
// follows its master. "Flinch" turns it to its target and backs it away at 5 units per
// second for 0.2 s, cancelling the rest of the combo. An ally whose master is gone dies.
// Each game's controller adds its differences through the hooks below.
#include <array>
#include <string>
#include <vector>

#include "common/ai/AIStates.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace common {

class ModelAnimation;
class StatBlock;

class AllyAICore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AllyAICore";
  static constexpr const char* kNoMaster = "Please Assign It's Master first";
  static constexpr float kCatchUpDistance = 30;
  static constexpr float kLeashExtra = 5;
  static constexpr float kFightLeash = 12;
  static constexpr float kNearMaster = 3;
  static constexpr float kWakeHeight = 4;
  static constexpr float kBackSpeed = 5;
  static constexpr float kDashSpeed = 5;
  static constexpr float kTimedSeconds = 0.2f;  // knock-back and dash
  static constexpr int kHurtLayer = 10;
  static constexpr float kFade = 0.2f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void Flinch(engine::Vec3 dir);
  // The nearest object tagged "Enemy" (now the target), or null.
  engine::GameObject* FindClosest();
  void CheckDistance();
  engine::Vec3 GetDestination() const;
  engine::Vec3 GetMasterPosition() const;  // zero without a master

  engine::Ref<engine::GameObject> master;
  engine::Ref<engine::GameObject> mainModel;
  bool useMecanim = false;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::GameObject> followTarget;
  float approachDistance = 3;
  float detectRange = 15;
  float lostSight = 100;
  float speed = 4;
  std::string movingAnimation, idleAnimation;
  std::vector<std::string> attackAnimation = std::vector<std::string>(1);
  std::string hurtAnimation;
  bool flinch = false;
  bool stability = false;
  bool freeze = false;
  engine::Ref<engine::GameObject> attackPrefab;
  engine::Ref<engine::GameObject> attackPoint;
  float attackCast = 0.5f;
  float attackDelay = 1;
  int continueAttack = 1;
  float continueAttackDelay = 0.8f;
  AIStatef followState = AIStatef::FollowMaster;
  float distance = 0;
  float masterDistance = 0;
  int atk = 0, mag = 0;
  bool cancelAttack = false;
  bool meleefwd = false;
  AIatkType attackType = AIatkType::Immobile;
  std::array<std::string, 3> attackVoice{};
  std::string hurtVoice;

 protected:
  struct Rules {
    float catchUpLift;  // height above the master at which a catch-up puts the ally
    // A combo that starts during a knock-back waits a frame and goes on (else it ends); a
    // knock-back or freeze during a cast waits a frame and still lets a frozen ally make
    // its carrier (else the combo ends at once).
    bool lenientCombo;
  };
  explicit AllyAICore(Rules rules) : rules_(rules) {}

  // While false the ally neither catches up nor runs its states (it still searches).
  virtual bool following() const { return true; }
  // Whether reaching an enemy starts a combo (else it only stands by it).
  virtual bool attacks() const { return true; }
  // State-machine mode: called on going idle and on starting to move.
  virtual void onIdle() {}
  virtual void onMoving() {}

  StatBlock* stats() const;
  ModelAnimation modelAnimation() const;
  void goIdle();
  void goMoving();

 private:
  engine::Routine Attack();
  engine::Routine MeleeDash();
  engine::Routine KnockBack();
  void face(engine::Vec3 point);
  float levelDistance(engine::Vec3 point) const;
  float distanceTo(const engine::Ref<engine::GameObject>& other) const;
  void move(float dt);
  void spawnHit(int hit);

  Rules rules_;
};

}  // namespace common
