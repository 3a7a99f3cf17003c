#pragma once
// The stat block that the fighters of both games share: level, experience, health, mana,
// the combat stats with their equipment and buff bonuses, the element table, resistances,
// abnormal states and buffs. Its operations are the combat rules: damage, healing, death,
// experience and level-up, derived stats, states and buffs. It has no frame behaviour; it
// acts only when called. Each game's stat block derives from it and overrides the few
// steps where that game differs; a death is announced through DeathNotices, so the parts
// that react to it (the save writers, the story level driver) stay out of the stat block.
#include <array>
#include <optional>
#include <string>

#include "common/fighters/CombatTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace common {

// Effectiveness of one element against the fighter, in percent of the damage after defence.
struct elem {
  std::string elementName;  // a label for the scene editor
  int effective = 100;
  void Fields(engine::FieldVisitor& v);
};

// Percent by which the chance of each abnormal state is lowered.
struct resist {
  int poisonResist = 0;
  int silenceResist = 0;
  int webResist = 0;
  int stunResist = 0;
  void Fields(engine::FieldVisitor& v);
};

class StatBlock : public engine::Component {
 public:
  static constexpr const char* kTypeName = "StatBlock";
  static constexpr const char* kNoDeathBody = "This Object didn't assign the Death Body";
  void Fields(engine::FieldVisitor& v) override;

  std::string characterName;
  int characterId = 0;
  int level = 1;
  int atk = 0;
  int def = 0;
  int matk = 0;
  int mdef = 0;
  int exp = 0;
  int maxExp = 100;
  int maxHealth = 100;
  int health = 100;
  int maxMana = 100;
  int mana = 100;
  int statusPoint = 0;
  bool dead = false;
  engine::Ref<engine::GameObject> mainModel;  // plays the fighter's clips; set by its controller
  int addAtk = 0;   // total attack, computed by CalculateStatus
  int addDef = 0;   // defence from equipment
  int addMatk = 0;  // total magic attack, computed by CalculateStatus
  int addMdef = 0;  // magic defence from equipment
  int addHPpercent = 0;
  int addMPpercent = 0;
  engine::Ref<engine::GameObject> deathBody;  // template that replaces the fighter at death
  std::string spawnPointName;
  int buffAtk = 0;
  int buffDef = 0;
  int buffMatk = 0;
  int buffMdef = 0;
  int weaponAtk = 0;
  int weaponMatk = 0;
  bool poison = false, silence = false, web = false, stun = false;
  bool freeze = false;  // may not act: stunned or webbed up
  bool dodge = false;   // damage is evaded
  bool brave = false, barrier = false, mbarrier = false, faith = false;
  engine::Ref<engine::GameObject> poisonEffect, silenceEffect, stunEffect, webbedUpEffect;
  std::string stunAnimation, webbedUpAnimation;  // clip names; empty: none
  bool useMecanim = false;
  std::array<elem, kElementCount> elementEffective{};  // indexed by Elementala
  resist statusResist;

  // Physical and magic damage: the popup text of the hit ("Evaded", the damage, or what
  // the game gives for a dead fighter). A hit that is not evaded takes at least 1 health.
  std::optional<std::string> OnDamage(int amount, int element);
  std::optional<std::string> OnMagicDamage(int amount, int element);
  void Heal(int hp, int mp);
  // Lets the fighter mark its death, announces it, removes the fighter and puts its death
  // body in its place.
  void Death();
  void gainEXP(int gain);
  void LevelUp(int remainingEXP);
  void CalculateStatus();

  // Abnormal states (AbStat) and buffs (buff); a state or buff already in force is not
  // renewed. Values outside the enumerations do nothing.
  void ApplyAbnormalStat(int statId, float dur);
  void ApplyBuff(int statId, float dur, int amount);

 protected:
  // The steps where the games differ; the defaults are the role-playing game's.
  // The text of a hit on a fighter already dead: none.
  virtual std::optional<std::string> hitOnTheDead(int /*amount*/) { return std::nullopt; }
  // The fighter's own mark of its death, just before it is announced.
  virtual void beforeDeathNotice() {}
  // Just before the death body is placed at the fighter's position.
  virtual void beforeDeathBody() {}
  // The threshold after a level-up: times 1.25 in single precision, truncated.
  virtual int grownMaxExp(int current) const;
  // Skills learned on reaching a level (nothing without a skill list).
  virtual void learnSkillsOfLevel(int /*reached*/) {}
  // Where a state's effect sits, from the fighter's position.
  virtual engine::Vec3 effectOffset(AbStat /*state*/) const { return {0, 0, 0}; }
  // Silence, stun and webbed-up: the state has taken hold, and (later) its time is up.
  virtual void stateTookHold(AbStat /*state*/) {}
  virtual void stateEnded(AbStat /*state*/) {}
  // A stun or web clip on a fighter animated by a state machine: its state-machine
  // animation plays the state of that name (none: nothing plays).
  virtual void playOnStateMachine(const std::string& clip);

 private:
  std::optional<std::string> TakeDamage(int amount, int element, int defence);
  void RaiseLevel();
  bool StateTakes(bool inForce, int resistance);
  engine::Ref<engine::GameObject> AttachEffect(const engine::Ref<engine::GameObject>& effect, bool ownRotation,
                                               engine::Vec3 offset = {0, 0, 0});
  void PlayStateClip(const std::string& clip);
  void StopStateClip(const std::string& clip);

  engine::Routine OnPoison(int hurtTime);
  engine::Routine OnSilence(float dur);
  engine::Routine OnWebbedUp(float dur);
  engine::Routine OnStun(float dur);
  // Silence, stun and webbed-up: `freezes` also sets and clears `freeze`.
  engine::Routine RunState(AbStat state, bool StatBlock::*flag, int resistance, bool freezes,
                           engine::Ref<engine::GameObject> effect, bool effectOwnRotation, std::string clip, float dur);
  engine::Routine OnBarrier(float amount, float dur);
  engine::Routine OnMagicBarrier(float amount, float dur);
  engine::Routine OnBrave(float amount, float dur);
  engine::Routine OnFaith(float amount, float dur);
  engine::Routine RunBuff(bool StatBlock::*flag, int StatBlock::*bonus, float amount, float dur);
};

}  // namespace common
