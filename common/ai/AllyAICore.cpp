#include "common/ai/AllyAICore.h"

#include <cmath>
#include <limits>

#include "common/Tags.h"
#include "common/animation/ModelAnimation.h"
#include "common/fighters/StatBlock.h"
#include "common/fighters/carriers/BulletStatusCore.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

using namespace engine;

namespace common {

void AllyAICore::Fields(FieldVisitor& v) {
  v.field("master", master);
  v.field("mainModel", mainModel);
  v.field("useMecanim", useMecanim);
  v.field("animator", animator);
  v.field("followTarget", followTarget);
  v.field("approachDistance", approachDistance);
  v.field("detectRange", detectRange);
  v.field("lostSight", lostSight);
  v.field("speed", speed);
  v.field("movingAnimation", movingAnimation);
  v.field("idleAnimation", idleAnimation);
  v.field("attackAnimation", attackAnimation);
  v.field("hurtAnimation", hurtAnimation);
  v.field("flinch", flinch);
  v.field("stability", stability);
  v.field("freeze", freeze);
  v.field("attackPrefab", attackPrefab);
  v.field("attackPoint", attackPoint);
  v.field("attackCast", attackCast);
  v.field("attackDelay", attackDelay);
  v.field("continueAttack", continueAttack);
  v.field("continueAttackDelay", continueAttackDelay);
  // The count travels with the enum, so a value added to AIStatef needs kAIStatefCount raised too.
  v.field("followState", followState, kAIStatefCount);
  v.field("distance", distance);
  v.field("masterDistance", masterDistance);
  v.field("atk", atk);
  v.field("mag", mag);
  v.field("cancelAttack", cancelAttack);
  v.field("meleefwd", meleefwd);
  v.field("attackType", attackType, kAIatkTypeCount);
  v.field("attackVoice", attackVoice);
  v.field("hurtVoice", hurtVoice);
}

// Null for an ally without a StatBlock; each caller tests for that. Attack asks again after its
// waits instead of keeping the pointer.
StatBlock* AllyAICore::stats() const { return getComponent<StatBlock>(); }

ModelAnimation AllyAICore::modelAnimation() const { return {useMecanim, animator.get(), mainModel.get()}; }

void AllyAICore::Start() {
  gameObject().setTag(std::string(tags::kAlly));
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  StatBlock* s = stats();
  if (s) s->mainModel = mainModel;
  if (!master) world().console().log(kNoMaster);
  if (!attackPoint) attackPoint = Ref<GameObject>(gameObject());
  continueAttack = static_cast<int>(attackAnimation.size());
  if (s) {
    s->useMecanim = useMecanim;
    atk = s->atk;
    mag = s->matk;
  }
  followState = AIStatef::FollowMaster;
  findMachine(useMecanim, animator, *mainModel);
  if (useMecanim) onMoving();
  if (Animator* a = modelAnimation().machine()) a->setBool("run", true);
  if (Animation* animation = modelAnimation().clips()) {
    animation->play(movingAnimation);
    if (AnimationState* hurt = animation->state(hurtAnimation)) hurt->layer = kHurtLayer;
  }
  if (GameObject* m = master.get()) {
    auto* own = getComponent<Collider>();
    auto* theirs = m->getComponent<Collider>();
    if (own && theirs) world().system<Physics>().ignoreCollision(*own, *theirs);
  }
}

// The target's position at the ally's own height, so that turning stays level. Without a target it
// is the ally's own position, which gives distance 0 and makes face do nothing.
Vec3 AllyAICore::GetDestination() const {
  const GameObject* t = followTarget.get();
  if (!t) return transform().position();
  const Vec3 p = t->transform().position();
  return {p.x, transform().position().y, p.z};
}

Vec3 AllyAICore::GetMasterPosition() const {
  const GameObject* m = master.get();
  if (!m) return {0, 0, 0};
  const Vec3 p = m->transform().position();
  return {p.x, transform().position().y, p.z};
}

// Horizontal only because callers pass points already brought to the ally's height.
float AllyAICore::levelDistance(Vec3 point) const { return math::distance(point, transform().position()); }

// Counts height, unlike the level distances: a target 3 units ahead and 4 up is 5 away here. A
// missing object is infinitely far.
float AllyAICore::distanceTo(const Ref<GameObject>& other) const {
  const GameObject* o = other.get();
  return o ? math::distance(o->transform().position(), transform().position()) : std::numeric_limits<float>::infinity();
}

void AllyAICore::face(Vec3 point) {
  const Vec3 at{point.x, transform().position().y, point.z};
  // A point straight above, below or at the ally gives no direction to look in, so the facing is
  // kept.
  if (math::distance(at, transform().position()) > 0) transform().lookAt(at);
}

void AllyAICore::goMoving() {
  if (useMecanim) onMoving();
  modelAnimation().setOrFade("run", true, movingAnimation, kFade);
}

void AllyAICore::goIdle() {
  modelAnimation().setOrFade("run", false, idleAnimation, kFade);
  if (useMecanim) onIdle();
}

void AllyAICore::move(float dt) {
  if (auto* controller = getComponent<CharacterController>()) controller->move(transform().forward() * speed * dt);
}

// Compares squared distances, which order the same as real ones without a root. On a tie the enemy
// listed first wins.
GameObject* AllyAICore::FindClosest() {
  GameObject* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  const Vec3 own = transform().position();
  for (GameObject* enemy : world().findGameObjectsWithTag(tags::kEnemy)) {
    const Vec3 d = enemy->transform().position() - own;
    const float sq = math::dot(d, d);
    if (sq < bestSq) {
      bestSq = sq;
      best = enemy;
    }
  }
  if (best) {
    followTarget = Ref<GameObject>(*best);
    return best;
  }
  followTarget = {};
  // Held in place while following is off: only its target goes.
  if (following()) {
    followState = AIStatef::FollowMaster;
    goMoving();
  }
  return nullptr;
}

void AllyAICore::Update() {
  StatBlock* s = stats();
  GameObject* m = master.get();
  if (!m) {
    if (s) s->Death();
    else world().destroy(gameObject());
    return;
  }
  const float dt = world().time().deltaTime();
  auto* controller = getComponent<CharacterController>();
  const bool frozen = s && s->freeze;
  if (meleefwd && !frozen) {
    if (controller) controller->move(transform().forward() * kDashSpeed * dt);
    return;
  }
  if (freeze || frozen) return;
  if (Animator* a = modelAnimation().machine()) a->setBool("hurt", flinch);
  if (flinch) {
    cancelAttack = true;
    if (controller) controller->simpleMove(-transform().forward() * kBackSpeed);
    return;
  }
  if (following() && distanceTo(master) > kCatchUpDistance)
    transform().setPosition(m->transform().position() + Vec3{0, rules_.catchUpLift, 0});
  FindClosest();
  if (!following()) return;
  switch (followState) {
    case AIStatef::Moving: {
      masterDistance = levelDistance(GetMasterPosition());
      const float d = distanceTo(followTarget);
      if (masterDistance > detectRange + kLeashExtra) {
        followState = AIStatef::FollowMaster;
        goMoving();
      } else if (d <= approachDistance) {
        followState = AIStatef::Pausing;
        goIdle();
        if (attacks()) startRoutine(Attack());
      } else if (d >= lostSight) {
        if (s) s->health = s->maxHealth;
        followState = AIStatef::Idle;
        goIdle();
      } else {
        move(dt);
        face(GetDestination());
      }
      break;
    }
    case AIStatef::Pausing:
      face(GetDestination());
      distance = levelDistance(GetDestination());
      masterDistance = levelDistance(GetMasterPosition());
      if (masterDistance > kFightLeash) {
        followState = AIStatef::FollowMaster;
        goMoving();
      } else if (distance > approachDistance) {
        followState = AIStatef::Moving;
        goMoving();
      }
      break;
    case AIStatef::Idle: {
      distance = levelDistance(GetDestination());
      masterDistance = levelDistance(GetMasterPosition());
      const GameObject* t = followTarget.get();
      if (t && distance < detectRange &&
          std::abs(t->transform().position().y - transform().position().y) <= kWakeHeight) {
        followState = AIStatef::Moving;
        goMoving();
      } else if (masterDistance > kNearMaster) {
        followState = AIStatef::FollowMaster;
        goMoving();
      }
      break;
    }
    case AIStatef::FollowMaster:
      if (distanceTo(master) <= kNearMaster) {
        followState = AIStatef::Idle;
        goIdle();
      } else {
        move(dt);
        face(m->transform().position());
      }
      break;
    case AIStatef::Escape:
      break;
  }
}

void AllyAICore::spawnHit(int hit) {
  // There are three voices, so hits from the fourth on are silent but still make a carrier.
  if (hit >= 0 && hit < static_cast<int>(attackVoice.size()) && !attackVoice[static_cast<std::size_t>(hit)].empty())
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(attackVoice[static_cast<std::size_t>(hit)]);
  GameObject* carrier = attackPrefab.get();
  if (!carrier) {
    world().console().log(gameObject().name() + ": no carrier template for the ally's hit; no hit");
    return;
  }
  const Transform& at = attackPoint ? attackPoint->transform() : transform();
  GameObject* made = world().instantiate(*carrier, at.position(), at.rotation());
  if (!made) return;
  if (auto* bullet = made->getComponent<BulletStatusCore>())
    bullet->Setting(atk, mag, std::string(tags::kPlayer), Ref<GameObject>(gameObject()));
}

Routine AllyAICore::Attack() {
  if (StatBlock* s = stats()) {
    atk = s->atk;
    mag = s->matk;
  }
  cancelAttack = false;
  int hit = 0;
  if (flinch) {
    if (!rules_.lenientCombo) co_return;
    co_await NextFrame{};
  }
  while (hit < continueAttack && followTarget) {
    freeze = true;
    if (attackType == AIatkType::MeleeDash) startRoutine(MeleeDash());
    face(GetDestination());
    if (hit >= 0 && hit < static_cast<int>(attackAnimation.size()))
      modelAnimation().playNow(attackAnimation[static_cast<std::size_t>(hit)]);
    co_await WaitSeconds{attackCast};
    const bool frozen = stats() && stats()->freeze;
    if (flinch || frozen) {
      freeze = false;
      if (!rules_.lenientCombo) co_return;
      hit = continueAttack;
      co_await NextFrame{};
    }
    const bool frozenNow = stats() && stats()->freeze;
    if (cancelAttack && (!rules_.lenientCombo || !frozenNow)) {
      freeze = false;
      break;
    }
    spawnHit(hit);
    ++hit;
    co_await WaitSeconds{continueAttackDelay};
  }
  co_await WaitSeconds{attackDelay};
  freeze = false;
  CheckDistance();
}

// Uses the longer chase leash. Within reach it leaves followState alone and starts the next combo.
void AllyAICore::CheckDistance() {
  masterDistance = levelDistance(GetMasterPosition());
  if (masterDistance > detectRange + kLeashExtra) {
    followState = AIStatef::FollowMaster;
    goMoving();
  } else if (!followTarget) {
    goIdle();
    followState = AIStatef::Idle;
  } else if (distanceTo(followTarget) > approachDistance) {
    followState = AIStatef::Moving;
    goMoving();
  } else {
    face(GetDestination());
    if (attacks()) startRoutine(Attack());
  }
}

void AllyAICore::Flinch(Vec3 /*dir*/) {
  if (stability) return;
  const StatBlock* s = stats();
  if (!hurtVoice.empty() && s && s->health > 0)
    if (auto* source = getComponent<AudioSource>()) source->playOneShot(hurtVoice);
  cancelAttack = true;
  if (followTarget) face(GetDestination());
  startRoutine(KnockBack());
  if (Animation* animation = modelAnimation().clips()) {
    animation->playQueued(hurtAnimation, QueueMode::PlayNow);
    animation->crossFade(movingAnimation, kFade);
  }
  followState = AIStatef::Moving;
}

Routine AllyAICore::KnockBack() {
  flinch = true;
  co_await WaitSeconds{kTimedSeconds};
  flinch = false;
}

// At kDashSpeed this covers about 5 * 0.2 = 1 unit per hit. It runs alongside the cast, and with
// the default 0.5 s cast it is over before the carrier appears.
Routine AllyAICore::MeleeDash() {
  meleefwd = true;
  co_await WaitSeconds{kTimedSeconds};
  meleefwd = false;
}

}  // namespace common
