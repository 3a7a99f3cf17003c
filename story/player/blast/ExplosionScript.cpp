#include "story/player/blast/ExplosionScript.h"

#include <algorithm>
#include <string>

#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "story/player/ai/AIsetC.h"

using namespace engine;

namespace story {

// Shared by all instances, so a clean-up started on one also clears what a blast of another left.
// The collider stands for its hidden character, which is reached through gameObject() when it is
// restored.
std::vector<Ref<Collider>> ExplosionScript::Enemies;
std::vector<Ref<GameObject>> ExplosionScript::destroyRag;

void ExplosionScript::Describe(TypeBuilder<ExplosionScript>& t) {
  t.op("StartExplosion", &ExplosionScript::StartExplosion)
      .op("DestroyRagDolls", &ExplosionScript::DestroyRagDolls)
      .op("ActiveChracters", &ExplosionScript::ActiveChracters);
}

void ExplosionScript::Fields(FieldVisitor& v) {
  v.field("multiple", multiple);
  v.field("ball", ball);
  v.field("explosion", explosion);
  v.field("Player", Player);
  v.field("badguyRagdoll", badguyRagdoll);
  v.field("badGirlRagdoll", badGirlRagdoll);
  v.field("civilFemaleRagDoll", civilFemaleRagDoll);
  v.field("civilFatherRagDoll", civilFatherRagDoll);
  v.field("civilMotherRagDoll", civilMotherRagDoll);
}

void ExplosionScript::StartExplosion() {
  startRoutine(Explosion());
  DestroyRagDolls();
  ActiveChracters();
}

void ExplosionScript::DestroyRagDolls() { startRoutine(RemoveRagdollsLater()); }

void ExplosionScript::ActiveChracters() { startRoutine(RestoreCharactersLater()); }

// The player wins when both are active; the ball is the centre only while the player is missing or
// hidden.
GameObject* ExplosionScript::chooseCentre() const {
  if (GameObject* p = Player.get(); p && p->activeInHierarchy()) return p;
  if (GameObject* b = ball.get(); b && b->activeInHierarchy()) return b;
  return nullptr;
}

Routine ExplosionScript::Explosion() {
  Ref<GameObject> centre(chooseCentre());
  if (!centre) {
    world().console().log(gameObject().name() + ": ExplosionScript has neither an active Player nor ball; no blast");
    co_return;
  }
  co_await NextFrame{};
  // The centre may have gone during the frame's wait, so it is checked again; the sphere is then
  // taken around where it stands now.
  if (!centre) co_return;
  const float r = radius();
  // Held as Refs because `swapForRagdoll` hides and creates objects while this list is walked;
  // each entry is looked up again and passed over if gone.
  std::vector<Ref<Collider>> hits;
  for (Collider* c : world().system<Physics>().overlapSphere(centre->transform().position(), r))
    hits.emplace_back(c);
  std::vector<Ref<Rigidbody>> collected;
  auto isCollected = [&collected](const Rigidbody* rb) {
    return std::any_of(collected.begin(), collected.end(), [rb](const Ref<Rigidbody>& c) { return c == rb; });
  };
  for (const Ref<Collider>& hit : hits) {
    Collider* c = hit.get();
    if (!c) continue;
    Rigidbody* rb = c->attachedRigidbody();
    // A body with three colliders in the sphere is added at the first and not again at the other
    // two, so it gets one impulse instead of three.
    if (rb && !isCollected(rb)) {
      collected.emplace_back(rb);
      continue;
    }
    const GameObject& who = c->gameObject();
    // A character on a body of its own is thrown whole, not swapped.
    if (who.compareTag(kEnemyTag) && !rb) {
      // Names are compared whole: an enemy called "Gangster2" matches neither branch and stays as
      // it is, without a console line.
      if (who.name() == "Gangster") swapForRagdoll(*c, badguyRagdoll, "badguyRagdoll", true, collected);
      else if (who.name() == "Gangster_Female") swapForRagdoll(*c, badGirlRagdoll, "badGirlRagdoll", false, collected);
    } else if (who.compareTag(kCivilTag)) {
      if (who.name() == "femaleCiv") swapForRagdoll(*c, civilFemaleRagDoll, "civilFemaleRagDoll", false, collected);
      else if (who.name() == "motherCiv") swapForRagdoll(*c, civilMotherRagDoll, "civilMotherRagDoll", false, collected);
      else if (who.name() == "MaleCiv") swapForRagdoll(*c, civilFatherRagDoll, "civilFatherRagDoll", false, collected);
      else world().console().log(who.name() + ": no ragdoll for this civilian; it stays standing through the blast");
    }
  }
  // Each skipped body costs a frame, so bodies after two skipped ones are pushed two frames later
  // than those before. That is why body and centre are checked again on each pass, and why the
  // centre's position is read anew for each push.
  for (const Ref<Rigidbody>& body : collected) {
    Rigidbody* rb = body.get();
    if (!rb) continue;  // gone during a skipped body's frame
    const GameObject& thrown = rb->gameObject();
    if (thrown.name() == kMeleeCarrier || thrown.compareTag(kBallTag)) {
      co_await NextFrame{};
      continue;
    }
    if (!centre) co_return;
    rb->addExplosionForce(strength(), centre->transform().position(), r, multiple, ForceMode::Impulse);
  }
}

// Both ways to fail come before any change, so a character without a ragdoll is neither hidden nor
// listed. After that it is listed for restoring and hidden, and the first Rigidbody found in the
// copy joins `collected`, so the ragdoll takes its push in the same blast.
void ExplosionScript::swapForRagdoll(Collider& collider, const Ref<GameObject>& ragdoll, const char* field,
                                     bool switchOffAi, std::vector<Ref<Rigidbody>>& collected) {
  GameObject& who = collider.gameObject();
  GameObject* templ = ragdoll.get();
  if (!templ) {
    world().console().log(who.name() + ": ExplosionScript has no " + field + "; it stays standing through the blast");
    return;
  }
  GameObject* copy = world().instantiate(*templ, who.transform().position(), who.transform().rotation());
  if (!copy) {
    world().console().log(who.name() + ": its ragdoll was refused; it stays standing through the blast");
    return;
  }
  Enemies.emplace_back(collider);
  if (switchOffAi) {
    if (auto* ai = who.getComponent<AIsetC>()) ai->setEnabled(false);
    else world().console().log(who.name() + ": a gang member without an AIsetC; only hidden by the blast");
  }
  who.setActive(false);
  destroyRag.emplace_back(copy);
  if (auto* rb = copy->getComponentInChildren<Rigidbody>()) collected.emplace_back(rb);
  else world().console().log(copy->name() + ": a ragdoll without a Rigidbody lies where it was made");
}

// Takes whatever the list holds when the wait ends, not just its own blast's ragdolls: those of a
// second blast set off during the wait go early with the first, and the second timer may find
// nothing left.
Routine ExplosionScript::RemoveRagdollsLater() {
  co_await WaitSeconds{kRagdollSeconds};
  std::vector<Ref<GameObject>> ragdolls;
  ragdolls.swap(destroyRag);
  for (const Ref<GameObject>& r : ragdolls) world().destroy(r);
}

Routine ExplosionScript::RestoreCharactersLater() {
  co_await WaitSeconds{kRestoreSeconds};
  // Taken out first: showing a character runs its hooks.
  std::vector<Ref<Collider>> hidden;
  hidden.swap(Enemies);
  for (const Ref<Collider>& c : hidden)
    if (Collider* collider = c.get(); collider && !collider->gameObject().destroying()) restore(collider->gameObject());
}

// Shows the character and clears its AI flags if it has an AIsetC. A civilian is done after that;
// others have their AI enabled again and start from Moving, whatever state they were hidden in.
void ExplosionScript::restore(GameObject& character) {
  character.setActive(true);
  auto* ai = character.getComponent<AIsetC>();
  if (ai) {
    // Hiding ended its routines mid-way: a knock-back, attack or cast left its flags up.
    ai->flinch = false;
    ai->attacking = false;
    ai->castSkill = false;
    ai->freeze = false;
  }
  if (character.compareTag(kCivilTag)) return;
  if (!ai) {
    world().console().log(character.name() + ": no AIsetC to start again after the blast");
    return;
  }
  ai->setEnabled(true);
  ai->followState = common::AIState::Moving;
}

}  // namespace story
