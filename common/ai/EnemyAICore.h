#pragma once
// The enemy controller of both games: it tags its object "Enemy", searches a target every
// frame (each game its own way), wakes when the target comes near (horizontally within
// `detectRange`, at most 4 units higher or lower) or when it is hurt, walks to it, stops
// and attacks within `approachDistance`, and gives up (healing fully) at `lostSight`.
// "Flinch" turns it to its target and slides it back at 6 units per second for 0.2 s and
// cancels the carrier of a running attack or cast. Each game's controller adds its attack
// routine and its differences through the hooks below.
//
// While the knock-back, an attack or cast (`freeze`), a stun or web, or the lack of a
// target holds, the state does not change.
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

class EnemyAICore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "EnemyAICore";
  static constexpr float kWakeHeight = 4;
  static constexpr float kKnockSpeed = 6;
  static constexpr float kKnockSeconds = 0.2f;
  static constexpr int kHurtLayer = 10;
  static constexpr float kFade = 0.2f;

  void Fields(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  // "Flinch" (the direction is not used).
  void Flinch(engine::Vec3 dir);
  // A skill carrier cast from the attack point when the target is nearer than `dist`.
  engine::Routine UseSkill(engine::Ref<engine::GameObject> skill, float castTime, float delay, std::string anim,
                           float dist);
  // The decision at the end of an attack: chain, walk in again, or idle without a target.
  void CheckDistance();
  // The target's x and z at the enemy's own height.
  engine::Vec3 GetDestination() const;

  engine::Ref<engine::GameObject> mainModel;
  engine::Ref<engine::GameObject> followTarget;
  float approachDistance = 2;
  float detectRange = 15;
  float lostSight = 100;
  float speed = 4;
  bool useMecanim = false;
  engine::Ref<engine::Animator> animator;
  std::string movingAnimation, idleAnimation, hurtAnimation;
  bool flinch = false;
  bool stability = false;
  bool freeze = false;
  engine::Ref<engine::GameObject> bulletPrefab;
  engine::Ref<engine::GameObject> attackPoint;
  float attackCast = 0.3f;
  float attackDelay = 0.5f;
  AIState followState = AIState::Idle;
  float distance = 0;
  int atk = 0, matk = 0;
  engine::Vec3 knock{0, 0, 0};
  bool cancelAttack = false;
  bool attacking = false;
  bool castSkill = false;
  std::vector<engine::Ref<engine::GameObject>> gos;
  std::string attackVoice, hurtVoice;

 protected:
  struct Rules {
    // A cast whose carrier a "Flinch" cancelled ends right after the cast (else only while
    // the knock-back lasts, and otherwise the recovery is waited out without the carrier).
    bool cancelEndsCast;
  };
  explicit EnemyAICore(Rules rules) : rules_(rules) {}

  // The frame's target search.
  virtual void searchTarget() = 0;
  virtual engine::Routine Attack() = 0;
  // The target within this (true) distance after an attack makes it attack again.
  virtual float chainRange() const { return approachDistance; }
  virtual void onGiveUp() {}
  // Whether the object keeps the tag it has instead of becoming "Enemy".
  virtual bool keepsOwnTag() const { return false; }

  StatBlock* stats() const;
  ModelAnimation modelAnimation() const;
  engine::GameObject* target() const { return followTarget.get(); }
  // The straight distance to the target (infinity without one).
  float trueDistance() const;
  float levelDistance(engine::Vec3 point) const;
  void faceTarget();
  void goMoving();
  void goIdle();
  // The attack state (state machine) or clip of that name.
  void playAttack(const std::string& name);
  void playVoice(const std::string& clip);
  // `carrier` created at the attack point, set up for the enemy's side.
  void spawnCarrier(engine::GameObject* carrier);
  // Nearest of `candidates` by squared distance; the first on a tie; null when empty.
  engine::GameObject* nearest(const std::vector<engine::GameObject*>& candidates) const;
  // The nearest collider tagged "Player" or "Ally" within `radius` becomes the target;
  // with none the target stays.
  void searchSphere(float radius);

 private:
  engine::Routine KnockBack();

  Rules rules_;
};

}  // namespace common
