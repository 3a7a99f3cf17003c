#include "common/fighters/StatBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/animation/MecanimAnimationCore.h"
#include "common/animation/ModelAnimation.h"
#include "common/fighters/DeathNotices.h"
#include "common/fighters/Numbers.h"
#include "platform/animation/Animation.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

using namespace engine;

namespace common {

void elem::Fields(FieldVisitor& v) {
  v.field("elementName", elementName);
  v.field("effective", effective);
}

void resist::Fields(FieldVisitor& v) {
  v.field("poisonResist", poisonResist);
  v.field("silenceResist", silenceResist);
  v.field("webResist", webResist);
  v.field("stunResist", stunResist);
}

void StatBlock::Fields(FieldVisitor& v) {
  v.field("characterName", characterName);
  v.field("characterId", characterId);
  v.field("level", level);
  v.field("atk", atk);
  v.field("def", def);
  v.field("matk", matk);
  v.field("mdef", mdef);
  v.field("exp", exp);
  v.field("maxExp", maxExp);
  v.field("maxHealth", maxHealth);
  v.field("health", health);
  v.field("maxMana", maxMana);
  v.field("mana", mana);
  v.field("statusPoint", statusPoint);
  v.field("dead", dead);
  v.field("mainModel", mainModel);
  v.field("addAtk", addAtk);
  v.field("addDef", addDef);
  v.field("addMatk", addMatk);
  v.field("addMdef", addMdef);
  v.field("addHPpercent", addHPpercent);
  v.field("addMPpercent", addMPpercent);
  v.field("deathBody", deathBody);
  v.field("spawnPointName", spawnPointName);
  v.field("buffAtk", buffAtk);
  v.field("buffDef", buffDef);
  v.field("buffMatk", buffMatk);
  v.field("buffMdef", buffMdef);
  v.field("weaponAtk", weaponAtk);
  v.field("weaponMatk", weaponMatk);
  v.field("poison", poison);
  v.field("silence", silence);
  v.field("web", web);
  v.field("stun", stun);
  v.field("freeze", freeze);
  v.field("dodge", dodge);
  v.field("brave", brave);
  v.field("barrier", barrier);
  v.field("mbarrier", mbarrier);
  v.field("faith", faith);
  v.field("poisonEffect", poisonEffect);
  v.field("silenceEffect", silenceEffect);
  v.field("stunEffect", stunEffect);
  v.field("webbedUpEffect", webbedUpEffect);
  v.field("stunAnimation", stunAnimation);
  v.field("webbedUpAnimation", webbedUpAnimation);
  v.field("useMecanim", useMecanim);
  v.field("elementEffective", elementEffective);
  v.field("statusResist", statusResist);
}

// ---- damage, healing, death ----

std::optional<std::string> StatBlock::OnDamage(int amount, int element) {
  // The defence is summed at each hit, so a barrier counts at once without CalculateStatus, which
  // rebuilds only the attack sums.
  return TakeDamage(amount, element, addInt(addInt(def, addDef), buffDef));
}

std::optional<std::string> StatBlock::OnMagicDamage(int amount, int element) {
  return TakeDamage(amount, element, addInt(addInt(mdef, addMdef), buffMdef));
}

// Returns the text of the result: the damage or "Evaded", while a dead fighter leaves the answer
// to hitOnTheDead. An attack of 50 against defence 20 leaves 30; effectiveness 150 makes that
// 4500, and so 45 damage.
std::optional<std::string> StatBlock::TakeDamage(int amount, int element, int defence) {
  if (dead) return hitOnTheDead(amount);
  if (dodge) return "Evaded";
  std::size_t entry = static_cast<std::size_t>(Elementala::Normal);
  if (element >= 0 && element < kElementCount) {
    entry = static_cast<std::size_t>(element);
  } else {
    world().console().log(gameObject().name() + ": element " + std::to_string(element) +
                          " is not in the element table; the hit counts as Normal");
  }
  const int effective = elementEffective[entry].effective;
  // Defence above the attack leaves nothing to multiply: otherwise a negative
  // effectiveness would turn a blocked hit into a huge one.
  const std::int64_t raw = std::max<std::int64_t>(0, std::int64_t{amount} - defence);
  // 64 bits hold even the extremes: `raw` is at most 2^32 - 1 and `effective` at most 2^31 in
  // size.
  const std::int64_t product = raw * effective;
  // A hit that is not evaded costs at least 1: a product of 99 or less, zero and negative ones
  // included, gives 1 rather than 0 or a healing hit.
  const int damage = product > 99 ? clampInt(product / 100) : 1;
  health = clampInt(std::int64_t{health} - damage);
  if (health <= 0) {
    health = 0;
    setEnabled(false);
    // Set before Death, so a hit dealt by one of its listeners goes to hitOnTheDead and does not
    // start a second death.
    dead = true;
    Death();
  }
  // The full damage is reported even when less health was left: 45 on a fighter with 5 health
  // still gives "45".
  return std::to_string(damage);
}

// The sums saturate before they are compared with the maximum, so a huge heal fills the bar and
// does not wrap to a negative value. Only the upper end is limited.
void StatBlock::Heal(int hp, int mp) {
  const int h = addInt(health, hp);
  health = h < maxHealth ? h : maxHealth;
  const int m = addInt(mana, mp);
  mana = m < maxMana ? m : maxMana;
}

void StatBlock::Death() {
  beforeDeathNotice();
  // While the fighter is still whole: the listeners read it.
  DeathNotices::of(world()).announce(*this);
  world().destroy(gameObject());
  GameObject* body = deathBody.get();
  if (!body) {
    world().console().log(kNoDeathBody);
    return;
  }
  beforeDeathBody();
  world().instantiate(*body, transform().position(), transform().rotation());
}

// ---- experience ----

void StatBlock::gainEXP(int gain) {
  if (maxExp < 1) maxExp = 1;  // a threshold of 0 would level up forever
  exp = addInt(exp, gain);
  if (exp >= maxExp) LevelUp(exp - maxExp);
}

// With maxExp 100, exp 90 and a gain of 300, 290 is left after the first level. At the default
// growth the thresholds are then 125 and 156, so two more levels follow, leaving exp 9 and maxExp
// 195.
void StatBlock::LevelUp(int remainingEXP) {
  exp = remainingEXP;
  RaiseLevel();
  // The rest of one large gain raises further levels at once; maxExp of at least 1 keeps
  // this from running forever.
  while (exp >= maxExp) {
    exp -= maxExp;
    RaiseLevel();
  }
  // Called once, after the loop: when one gain raises several levels, an override sees just the
  // last of them.
  learnSkillsOfLevel(level);
}

void StatBlock::RaiseLevel() {
  level = addInt(level, 1);
  statusPoint = addInt(statusPoint, 5);
  maxHealth = addInt(maxHealth, 20);
  // After the raise, so a new level also refills the fighter to the new maximum; mana follows the
  // same order.
  health = maxHealth;
  maxMana = addInt(maxMana, 10);
  mana = maxMana;
  // An override of grownMaxExp may return 0 or less; the floor of 1 is what lets the loop in
  // LevelUp end.
  maxExp = std::max(1, grownMaxExp(maxExp));
}

// The cut toward zero holds small thresholds in place: 3 * 1.25 = 3.75 becomes 3 again, while 4
// grows to 5.
int StatBlock::grownMaxExp(int current) const { return truncToInt(static_cast<float>(current) * 1.25f); }

void StatBlock::CalculateStatus() {
  // Rebuilt from its parts rather than added to, so a bonus set back to 0 drops out at the next
  // call.
  addAtk = addInt(addInt(atk, buffAtk), weaponAtk);
  addMatk = addInt(addInt(matk, buffMatk), weaponMatk);
  maxHealth = clampInt(maxHealth + std::int64_t{maxHealth} * addHPpercent / 100);
  maxMana = clampInt(maxMana + std::int64_t{addMPpercent} * maxMana / 100);
  if (health >= maxHealth) health = maxHealth;
  if (mana >= maxMana) mana = maxMana;
}

// ---- abnormal states ----

void StatBlock::ApplyAbnormalStat(int statId, float dur) {
  switch (statId) {
    case static_cast<int>(AbStat::Poison):
      // Poison takes its duration as a number of ticks, not as seconds: 5.9 becomes 5 ticks of 0.7
      // s, or 3.5 s. The other states wait `dur` seconds.
      startRoutine(OnPoison(truncToInt(std::floor(dur))));
      break;
    case static_cast<int>(AbStat::Silence):
      startRoutine(OnSilence(dur));
      break;
    case static_cast<int>(AbStat::Stun):
      startRoutine(OnStun(dur));
      break;
    case static_cast<int>(AbStat::WebbedUp):
      startRoutine(OnWebbedUp(dur));
      break;
    default:
      break;
  }
}

// A state already in force is neither renewed nor prolonged. Resistance 30 leaves a chance of 70,
// and a roll of 70 or less lets the state take; resistance 100 or more shuts it out without a
// roll, and 0 lets it through. The subtraction is in 64 bits because a very negative resistance
// would overflow an int.
bool StatBlock::StateTakes(bool inForce, int resistance) {
  if (inForce) return false;
  const std::int64_t chance = 100 - std::int64_t{resistance};
  if (chance < 1) return false;
  return chance >= world().random().range(0, 100);
}

Ref<GameObject> StatBlock::AttachEffect(const Ref<GameObject>& effect, bool ownRotation, Vec3 offset) {
  GameObject* tmpl = effect.get();
  if (!tmpl) return {};
  const Quat rotation = ownRotation ? tmpl->transform().rotation() : transform().rotation();
  GameObject* made = world().instantiate(*tmpl, transform().position() + offset, rotation);
  if (!made) return {};
  // Parented so that the effect follows the fighter while it lasts.
  made->transform().setParent(&transform());
  return Ref<GameObject>(made);
}

void StatBlock::PlayStateClip(const std::string& clip) {
  if (clip.empty()) return;
  if (useMecanim) {
    playOnStateMachine(clip);
    return;
  }
  Animation* animation = ModelAnimation(useMecanim, nullptr, mainModel.get()).clips();
  if (!animation) return;
  if (AnimationState* state = animation->state(clip)) state->layer = 25;
  animation->play(clip);
}

void StatBlock::playOnStateMachine(const std::string& clip) {
  // The state-machine animation component on the fighter plays the state of that name.
  if (auto* animation = getComponent<MecanimAnimationCore>()) animation->PlayAnim(clip);
}

void StatBlock::StopStateClip(const std::string& clip) {
  if (clip.empty()) return;
  if (Animation* animation = ModelAnimation(useMecanim, nullptr, mainModel.get()).clips()) animation->stop(clip);
}

Routine StatBlock::OnPoison(int hurtTime) {
  if (!StateTakes(poison, statusResist.poisonResist)) co_return;
  poison = true;
  // Whole-number division: 250 maximum health loses 5 a tick, and below 50 the tick is 0.
  const int tick = clampInt(std::int64_t{maxHealth} * 2 / 100);  // fixed when the poison takes
  // The flag is tested before each tick, so clearing `poison` from outside ends the routine early,
  // after the tick that is running.
  for (int left = hurtTime; poison && left > 0; --left) {
    Ref<GameObject> effect = AttachEffect(poisonEffect, true);
    co_await WaitSeconds{0.7f};
    health = clampInt(std::int64_t{health} - tick);
    if (health <= 1) health = 1;  // poison never kills
    world().destroy(effect);
  }
  poison = false;
}

Routine StatBlock::OnSilence(float dur) {
  // Silence does not freeze, so RunState leaves the empty clip alone.
  return RunState(AbStat::Silence, &StatBlock::silence, statusResist.silenceResist, false, silenceEffect, false, {},
                  dur);
}

Routine StatBlock::OnStun(float dur) {
  return RunState(AbStat::Stun, &StatBlock::stun, statusResist.stunResist, true, stunEffect, true, stunAnimation,
                  dur);
}

Routine StatBlock::OnWebbedUp(float dur) {
  return RunState(AbStat::WebbedUp, &StatBlock::web, statusResist.webResist, true, webbedUpEffect, false,
                  webbedUpAnimation, dur);
}

// The member pointer lets one body serve three states. `effect` and `clip` are taken by value
// because the routine outlives the call: OnSilence passes a temporary clip, and a reference to it
// would dangle after the first wait.
Routine StatBlock::RunState(AbStat state, bool StatBlock::*flag, int resistance, bool freezes, Ref<GameObject> effect,
                            bool effectOwnRotation, std::string clip, float dur) {
  if (!StateTakes(this->*flag, resistance)) co_return;
  this->*flag = true;
  if (freezes) freeze = true;
  // The hooks see a settled state: this one runs with the flags already raised, stateEnded with
  // them already lowered.
  stateTookHold(state);
  Ref<GameObject> shown = AttachEffect(effect, effectOwnRotation, effectOffset(state));
  if (freezes) PlayStateClip(clip);
  // Unlike poison, the wait does not look at the flag, so clearing it from outside does not
  // shorten the state.
  co_await WaitSeconds{dur};
  world().destroy(shown);
  if (freezes) {
    StopStateClip(clip);
    // Stun and webbed-up share the flag: the first to end frees the fighter.
    freeze = false;
  }
  this->*flag = false;
  stateEnded(state);
}

// ---- buffs ----

void StatBlock::ApplyBuff(int statId, float dur, int amount) {
  // A float does not hold every whole number above 2^24: an amount of 16777217 arrives as
  // 16777216.
  const auto value = static_cast<float>(amount);
  switch (statId) {
    case static_cast<int>(buff::Barrier):
      startRoutine(OnBarrier(value, dur));
      break;
    case static_cast<int>(buff::MagicBarrier):
      startRoutine(OnMagicBarrier(value, dur));
      break;
    case static_cast<int>(buff::Brave):
      startRoutine(OnBrave(value, dur));
      break;
    case static_cast<int>(buff::Faith):
      startRoutine(OnFaith(value, dur));
      break;
    default:
      break;
  }
}

Routine StatBlock::OnBarrier(float amount, float dur) { return RunBuff(&StatBlock::barrier, &StatBlock::buffDef, amount, dur); }
Routine StatBlock::OnMagicBarrier(float amount, float dur) {
  return RunBuff(&StatBlock::mbarrier, &StatBlock::buffMdef, amount, dur);
}
// Brave and Faith reach an attack through addAtk and addMatk, which AttackCombo copies when it
// starts, so a combo step already running keeps its old values.
Routine StatBlock::OnBrave(float amount, float dur) { return RunBuff(&StatBlock::brave, &StatBlock::buffAtk, amount, dur); }
Routine StatBlock::OnFaith(float amount, float dur) { return RunBuff(&StatBlock::faith, &StatBlock::buffMatk, amount, dur); }

Routine StatBlock::RunBuff(bool StatBlock::*flag, int StatBlock::*bonus, float amount, float dur) {
  if (this->*flag) co_return;  // a second buff of the same kind is ignored
  this->*flag = true;
  // Assigned, not added, which is why setting it to 0 at the end undoes it exactly. It must
  // precede CalculateStatus: with atk 20, weaponAtk 5 and a Brave of 10, addAtk is 35 while the
  // buff lasts and 25 afterwards.
  this->*bonus = truncToInt(amount);
  CalculateStatus();
  co_await WaitSeconds{dur};
  this->*bonus = 0;
  this->*flag = false;
  CalculateStatus();
}

}  // namespace common
