#include "story/player/stats/StatusC.h"

#include <cstdint>

#include "common/Tags.h"
#include "common/fighters/Numbers.h"
#include "platform/animation/Animator.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "story/player/anim/StateMachineAnimation.h"
#include "story/player/hud/dogsactive.h"
#include "story/player/stats/SkillWindowC.h"

using namespace common;
using namespace engine;

namespace story {

void StatusC::Fields(FieldVisitor& v) {
  StatBlock::Fields(v);
  v.field("isDeath", isDeath);
  v.field("countDeathEnemy", countDeathEnemy);
  v.field("ds", ds);
}

void StatusC::Start() { ds = Ref<dogsactive>(world().findObjectOfType<dogsactive>()); }

bool StatusC::isPlayer() const { return gameObject().compareTag(tags::kPlayer); }

std::optional<std::string> StatusC::hitOnTheDead(int amount) { return std::to_string(amount); }

void StatusC::beforeDeathNotice() {
  if (isPlayer()) isDeath = true;
}

void StatusC::beforeDeathBody() {
  Vec3 p = transform().position();
  p.y -= kDeathBodyDrop;
  transform().setPosition(p);
}

// The product is taken in 64 bits, since 125 times anything above 17,179,869 overflows a 32-bit
// int. Division drops the fraction: 101 gives 12625 / 100 = 126.
int StatusC::grownMaxExp(int current) const { return clampInt(std::int64_t{current} * 125 / 100); }

void StatusC::learnSkillsOfLevel(int reached) {
  if (auto* skills = getComponent<SkillWindowC>()) skills->LearnSkillByLevel(reached);
}

Vec3 StatusC::effectOffset(AbStat state) const {
  return state == AbStat::WebbedUp ? Vec3{0, -kWebEffectDrop, 0} : Vec3{0, 0, 0};
}

void StatusC::stateTookHold(AbStat state) {
  if (state != AbStat::WebbedUp || !isPlayer()) return;
  GameObject* canvas = ds ? ds->flyCanva.get() : nullptr;
  if (!canvas) return;
  // Remembers the state before hiding, so that a canvas already hidden is not switched on when the
  // web ends.
  flyCanvaWasShown_ = canvas->activeSelf();
  webHidFlyCanva_ = true;
  canvas->setActive(false);
}

void StatusC::stateEnded(AbStat state) {
  if (state != AbStat::WebbedUp || !webHidFlyCanva_) return;
  // Cleared even when the canvas has gone since, so a later end of a web restores nothing stale.
  webHidFlyCanva_ = false;
  if (GameObject* canvas = ds ? ds->flyCanva.get() : nullptr) canvas->setActive(flyCanvaWasShown_);
}

void StatusC::playOnStateMachine(const std::string& clip) {
  if (auto* animation = getComponent<StateMachineAnimation>()) {
    animation->PlayAnim(clip);
    return;
  }
  if (auto* animator = getComponent<Animator>()) animator->play(clip);
}

}  // namespace story
