#include "common/ai/EnemyAICore.h"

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

void EnemyAICore::Fields(FieldVisitor& v) {
  v.field("mainModel", mainModel);
  v.field("followTarget", followTarget);
  v.field("approachDistance", approachDistance);
  v.field("detectRange", detectRange);
  v.field("lostSight", lostSight);
  v.field("speed", speed);
  v.field("useMecanim", useMecanim);
  v.field("animator", animator);
  v.field("movingAnimation", movingAnimation);
  v.field("idleAnimation", idleAnimation);
  v.field("hurtAnimation", hurtAnimation);
  v.field("flinch", flinch);
  v.field("stability", stability);
  v.field("freeze", freeze);
  v.field("bulletPrefab", bulletPrefab);
  v.field("attackPoint", attackPoint);
  v.field("attackCast", attackCast);
  v.field("attackDelay", attackDelay);
  v.field("followState", followState, kAIStateCount);
  v.field("distance", distance);
  v.field("atk", atk);
  v.field("matk", matk);
  v.field("knock", knock);
  v.field("cancelAttack", cancelAttack);
  v.field("attacking", attacking);
  v.field("castSkill", castSkill);
  v.field("attackVoice", attackVoice);
  v.field("hurtVoice", hurtVoice);
}

StatBlock* EnemyAICore::stats() const { return getComponent<StatBlock>(); }

ModelAnimation EnemyAICore::modelAnimation() const { return {useMecanim, animator.get(), mainModel.get()}; }

void EnemyAICore::Start() {
  if (!keepsOwnTag()) gameObject().setTag(std::string(tags::kEnemy));
  if (!attackPoint) attackPoint = Ref<GameObject>(gameObject());
  if (!mainModel) mainModel = Ref<GameObject>(gameObject());
  if (StatBlock* s = stats()) {
    s->useMecanim = useMecanim;
    s->mainModel = mainModel;
    atk = s->atk;
    matk = s->matk;
  }
  followState = AIState::Idle;
  findMachine(useMecanim, animator, *mainModel);
  if (Animation* animation = modelAnimation().clips()) {
    animation->play(idleAnimation);
    if (AnimationState* hurt = animation->state(hurtAnimation)) hurt->layer = kHurtLayer;
  }
}

Vec3 EnemyAICore::GetDestination() const {
  const GameObject* t = target();
  if (!t) return transform().position();
  const Vec3 p = t->transform().position();
  return {p.x, transform().position().y, p.z};
}

float EnemyAICore::trueDistance() const {
  const GameObject* t = target();
  return t ? math::distance(t->transform().position(), transform().position()) : std::numeric_limits<float>::infinity();
}

// Ignores height, unlike trueDistance: for a target 3 units across and 4 units up this gives 3,
// and trueDistance gives 5.
float EnemyAICore::levelDistance(Vec3 point) const {
  return math::distance(Vec3{point.x, transform().position().y, point.z}, transform().position());
}

void EnemyAICore::faceTarget() {
  if (!target()) return;
  const Vec3 at = GetDestination();
  // At zero distance there is no direction to look in, so the enemy keeps its facing.
  if (math::distance(at, transform().position()) > 0) transform().lookAt(at);
}

void EnemyAICore::goMoving() { modelAnimation().setOrFade("run", true, movingAnimation, kFade); }

void EnemyAICore::goIdle() { modelAnimation().setOrFade("run", false, idleAnimation, kFade); }

void EnemyAICore::playAttack(const std::string& name) { modelAnimation().play(name); }

void EnemyAICore::playVoice(const std::string& clip) {
  if (clip.empty()) return;
  if (auto* source = getComponent<AudioSource>()) source->playOneShot(clip);
}

void EnemyAICore::spawnCarrier(GameObject* carrier) {
  if (!carrier) {
    world().console().log(gameObject().name() + ": no carrier template for the attack; no hit");
    return;
  }
  const Transform& at = attackPoint ? attackPoint->transform() : transform();
  GameObject* made = world().instantiate(*carrier, at.position(), at.rotation());
  if (!made) return;
  // The carrier gets the enemy's side tag and a reference to its owner along with the attack
  // values.
  if (auto* bullet = made->getComponent<BulletStatusCore>())
    bullet->Setting(atk, matk, std::string(tags::kEnemy), Ref<GameObject>(gameObject()));
}

GameObject* EnemyAICore::nearest(const std::vector<GameObject*>& candidates) const {
  GameObject* best = nullptr;
  float bestSq = std::numeric_limits<float>::infinity();
  const Vec3 own = transform().position();
  for (GameObject* c : candidates) {
    const Vec3 d = c->transform().position() - own;
    const float sq = math::dot(d, d);
    // Starting from infinity lets the first candidate win. Squared distances sort the same way as
    // real ones, so no root is needed.
    if (sq < bestSq) {
      bestSq = sq;
      best = c;
    }
  }
  return best;
}

void EnemyAICore::searchSphere(float radius) {
  // Only the player's and the allies' colliders can become the target: the query is asked
  // of those alone, not of everything within reach.
  std::vector<Collider*> theirs;
  for (std::string_view tag : {tags::kPlayer, tags::kAlly})
    for (GameObject* o : world().findGameObjectsWithTag(tag))
      for (Collider* c : o->getComponents<Collider>()) theirs.push_back(c);
  std::vector<GameObject*> candidates;
  for (Collider* c : world().system<Physics>().overlapSphere(transform().position(), radius, theirs))
    candidates.push_back(&c->gameObject());
  if (GameObject* best = nearest(candidates)) followTarget = Ref<GameObject>(*best);
}

void EnemyAICore::Update() {
  searchTarget();
  if (Animator* a = modelAnimation().machine()) a->setBool("hurt", flinch);
  auto* controller = getComponent<CharacterController>();
  const float dt = world().time().deltaTime();
  if (flinch) {
    if (controller) controller->move(knock * kKnockSpeed * dt);
    return;
  }
  const StatBlock* s = stats();
  if (freeze || (s && s->freeze) || !target()) return;
  switch (followState) {
    case AIState::Idle: {
      distance = levelDistance(GetDestination());
      const bool hurt = s && s->health < s->maxHealth;
      const float height = std::abs(target()->transform().position().y - transform().position().y);
      if (hurt || (distance < detectRange && height <= kWakeHeight)) {
        followState = AIState::Moving;
        goMoving();
      }
      break;
    }
    case AIState::Moving: {
      const float d = trueDistance();
      if (d <= approachDistance) {
        followState = AIState::Pausing;
        goIdle();
        startRoutine(Attack());
      } else if (d < lostSight) {
        if (controller) controller->move(transform().forward() * speed * dt);
        faceTarget();
      } else {
        onGiveUp();
        if (StatBlock* block = stats()) block->health = block->maxHealth;
        followState = AIState::Idle;
        goIdle();
      }
      break;
    }
    case AIState::Pausing:
      faceTarget();
      distance = levelDistance(GetDestination());
      if (distance > approachDistance) {
        followState = AIState::Moving;
        goMoving();
      }
      break;
    case AIState::Patrol:
      break;
  }
}

void EnemyAICore::CheckDistance() {
  if (!target()) {
    goIdle();
    followState = AIState::Idle;
  } else if (trueDistance() <= chainRange()) {
    faceTarget();
    startRoutine(Attack());
  } else {
    followState = AIState::Moving;
    goMoving();
  }
}

void EnemyAICore::Flinch(Vec3 /*dir*/) {
  if (stability) return;
  const StatBlock* s = stats();
  if (s && s->health > 0) playVoice(hurtVoice);
  cancelAttack = true;
  faceTarget();
  knock = -transform().forward();
  startRoutine(KnockBack());
  if (Animation* animation = modelAnimation().clips()) {
    animation->playQueued(hurtAnimation, QueueMode::PlayNow);
    animation->crossFade(movingAnimation, kFade);
  }
  followState = AIState::Moving;
}

Routine EnemyAICore::KnockBack() {
  flinch = true;
  co_await WaitSeconds{kKnockSeconds};
  flinch = false;
}

Routine EnemyAICore::UseSkill(Ref<GameObject> skill, float castTime, float delay, std::string anim, float dist) {
  cancelAttack = false;
  const StatBlock* s = stats();
  if (flinch || !target() || trueDistance() >= dist || (s && (s->silence || s->freeze)) || castSkill) co_return;
  freeze = true;
  castSkill = true;
  playAttack(anim);
  co_await WaitSeconds{castTime};
  if (flinch || (rules_.cancelEndsCast && cancelAttack)) {
    freeze = false;
    castSkill = false;
    co_return;
  }
  if (!cancelAttack) spawnCarrier(skill.get());
  co_await WaitSeconds{delay};
  freeze = false;
  castSkill = false;
  goMoving();
}

}  // namespace common
