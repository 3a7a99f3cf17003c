#pragma once
// The area blast around the player (or the ball when the player is hidden). Every gang
// member and civilian in its sphere (radius 4 x `multiple`) is hidden and swapped for the
// ragdoll its name calls for; loose rigid bodies and the new ragdolls are thrown by one
// explosion impulse (strength `explosion` x `multiple`, lift `multiple`). 8.4 s after a
// clean-up routine starts the ragdolls go, 8.5 s after the characters come back where
// they were hidden, gang members with their AIsetC running again from `Moving`.
//
// What the blasts hid and made is kept in two lists shared by every instance for the
// whole program run; each clean-up handles whatever is in its list when it fires, and
// skips entries whose objects are gone (a level left within 8.5 s of a blast).
//
// A ragdoll is a template like any other: a root rigid body with the figure's colliders
// on it and on its children (a tumbling dummy; the engine has no joints). The impulse goes
// to the first rigid body found in it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "story/player/ball/AreaBlast.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace story {

class AIsetC;

class ExplosionScript : public engine::Component, public AreaBlast {
 public:
  static constexpr const char* kTypeName = "ExplosionScript";
  static constexpr float kRadiusPerMultiple = 4;
  static constexpr float kRagdollSeconds = 8.4f;
  static constexpr float kRestoreSeconds = 8.5f;
  static constexpr const char* kEnemyTag = "Enemy";
  static constexpr const char* kCivilTag = "civil";
  static constexpr const char* kBallTag = "Ball";
  static constexpr const char* kMeleeCarrier = "Melee(Clone)";
  static void Describe(engine::TypeBuilder<ExplosionScript>& t);
  void Fields(engine::FieldVisitor& v) override;

  // The blast and both clean-ups at once (the ball's contact with an enemy or civilian).
  void StartExplosion() override;
  // Timed clean-ups, run on this component: the ragdolls go after 8.4 s...
  void DestroyRagDolls() override;
  // ...and the hidden characters come back after 8.5 s.
  void ActiveChracters() override;

  float radius() const { return multiple * kRadiusPerMultiple; }
  float strength() const { return explosion * multiple; }

  float multiple = 8;
  engine::Ref<engine::GameObject> ball;
  float explosion = 100;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> badguyRagdoll;
  engine::Ref<engine::GameObject> badGirlRagdoll;
  engine::Ref<engine::GameObject> civilFemaleRagDoll;
  engine::Ref<engine::GameObject> civilFatherRagDoll;
  engine::Ref<engine::GameObject> civilMotherRagDoll;

  // Shared by every instance: the characters hidden, waiting to come back...
  static std::vector<engine::Ref<engine::Collider>> Enemies;
  // ...and the ragdolls made, waiting to be removed.
  static std::vector<engine::Ref<engine::GameObject>> destroyRag;

 private:
  engine::Routine Explosion();
  engine::Routine RemoveRagdollsLater();
  engine::Routine RestoreCharactersLater();
  // The active one of `Player` and `ball`, in that order; null when neither is.
  engine::GameObject* chooseCentre() const;
  // Hides the character of `collider` behind a copy of the template in `ragdoll` (the
  // field of that name); it stays standing, with a console line, when there is no copy.
  void swapForRagdoll(engine::Collider& collider, const engine::Ref<engine::GameObject>& ragdoll,
                      const char* field, bool switchOffAi, std::vector<engine::Ref<engine::Rigidbody>>& collected);
  void restore(engine::GameObject& character);
};

}  // namespace story
