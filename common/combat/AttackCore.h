#pragma once
// The player's attack controller of both games: combos on a held button, one hit per
// combo step, each hit a damage carrier created at the attack point; the forward dash of a
// melee hit; the knock-back of a "Flinch"; aiming at what the screen centre points at. Each
// game's controller derives from it, reads its buttons, casts its skills with the helpers
// here and sets up the carriers it creates.
//
// Timing of a combo: a step plays hit c, creates its carrier atkDelay1 seconds later, and
// then waits attackSpeed; after the last hit of the list the controller is locked
// (atkDelay) for the recovery time that lockAfterCombo gives. A step requested more than
// 0.5 seconds after nextFire starts the combo over. An empty clip entry ends the combo
// where it is: the request is dropped and the next one starts at the first hit.
#include <array>
#include <string>
#include <vector>

#include "common/combat/AttackTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Texture.h"

namespace engine {
class Animation;
class GameObject;
}  // namespace engine

namespace common {

class StatBlock;

inline constexpr int kSkillSlots = 3;

// The player's voices; they play on the player's audio source, replacing its clip.
struct AtkSound {
  std::vector<std::string> attackComboVoice = std::vector<std::string>(3);  // entry i: combo hit i
  std::string magicCastVoice;
  std::string hurtVoice;
  void Fields(engine::FieldVisitor& v);
};

class AttackCore : public engine::Component {
 public:
  static constexpr const char* kTypeName = "AttackCore";
  static constexpr const char* kNoAttackPoint = "Please assign Attack Point";
  static constexpr const char* kNoComboClip = "Please assign attack animation in Attack Combo";
  static constexpr const char* kNoSkillClip = "Please assign skill animation in Skill Animation";
  static constexpr const char* kNoCarrier = "No attack carrier: the hit spawns nothing";
  static constexpr float kRestartAfter = 0.5f;  // seconds past nextFire that restart a combo
  static constexpr float kKnockSpeed = 6;
  static constexpr float kKnockSeconds = 0.2f;
  static constexpr float kDashSpeed = 5;
  static constexpr float kDashSeconds = 0.2f;
  void Fields(engine::FieldVisitor& v) override;

  // "Flinch": a knock-back along dir (the unit vector from the carrier to the player).
  void Flinch(engine::Vec3 dir);

  engine::Ref<engine::GameObject> mainModel;
  engine::Ref<engine::GameObject> attackPoint;
  engine::Ref<engine::GameObject> cameraZoomPoint;
  engine::Ref<engine::GameObject> attackPrefab;  // carrier of a combo hit
  bool useMecanim = false;
  whileAtk whileAttack = whileAtk::MeleeFwd;
  AimType aimingType = AimType::Normal;
  std::array<engine::Ref<engine::GameObject>, kSkillSlots> skillPrefab{};
  bool atkDelay = false;  // locked after the last hit of a combo
  bool freeze = false;    // no attack point: the controller is off
  std::array<engine::Texture, kSkillSlots> skillIcon{};
  int skillIconSize = 80;
  float attackSpeed = 0.15f;
  float nextFire = 0;  // game time
  float atkDelay1 = 0.1f;
  float skillDelay = 0.3f;
  std::vector<std::string> attackCombo = std::vector<std::string>(3);  // clip names
  float attackAnimationSpeed = 1;
  std::array<std::string, kSkillSlots> skillAnimation{};
  float skillAnimationSpeed = 1;
  std::array<int, kSkillSlots> manaCost{};
  std::string hurt;
  bool meleefwd = false;
  bool isCasting = false;
  int c = 0;
  int conCombo = 0;
  engine::Ref<engine::GameObject> Maincam;
  engine::Ref<engine::GameObject> MaincamPrefab;
  engine::Ref<engine::GameObject> attackPointPrefab;
  int str = 0;
  int matk = 0;
  engine::Texture aimIcon;
  int aimIconSize = 40;
  bool flinch = false;
  int skillEquip = 0;
  engine::Vec3 knock{0, 0, 0};
  AtkSound sound;
  engine::Ref<engine::GameObject> pet;

 protected:
  // What differs between the games.
  // Seconds the controller stays locked after the last hit, from the measured recovery.
  virtual float lockAfterCombo(float recovery) const { return recovery; }
  // Around the animation start of each hit (the story game slows its joystick there).
  virtual void hitStarting() {}
  virtual void hitStarted() {}
  // Once a "Flinch" has started the knock-back (the story game gives the motor back there).
  virtual void flinched() {}
  // Sets up a carrier just created at the attack point.
  virtual void setUpCarrier(engine::GameObject& carrier) = 0;
  // A combo hit whose carrier template is not set: nothing is created, the combo goes on.
  // The role-playing game says so once until a carrier is set; the story game every hit.
  virtual void comboTemplateMissing();

  // Creation steps shared by both games: the model handed to the stat block, the combo
  // clips on their layer, the attack point. False (controller off) without an attack point.
  bool SetUpAttacker();
  // The first steps of each frame: false when nothing more may happen this frame (off,
  // locked, paused, stunned, knocked back); moves the dash of a melee hit.
  bool FrameGate();
  // A held combo button: starts a step over `combo` when the controller is free.
  void RequestCombo(const std::vector<std::string>& combo);
  engine::Routine AttackCombo(const std::vector<std::string>* combo);
  engine::Routine MeleeDash();
  engine::Routine KnockBack();
  // Turns the attack point to what the centre of Maincam's view points at.
  void Aiming();

  // Plays a combo or cast clip: through the state machine component, or on the model's
  // clip animation on `layer` at `speed`. Returns the clip's recovery time: the count of
  // clips playing on the machine's base layer minus 0.3 (a count, not a length), or the
  // clip's length.
  float PlayAttackClip(const std::string& clip, int layer, float speed, bool queued);
  void PlayVoice(const std::string& clip);
  void SetControl(bool on);
  engine::GameObject* CreateCarrier(engine::GameObject& prefab);
  StatBlock* stats() const;
  float now() const;

 private:
  // The model's clips; null on a state machine.
  engine::Animation* clips() const;
  // The combo's carrier, or none with one console line until a carrier is set again (bare
  // hands without a bare-hands carrier).
  engine::GameObject* comboCarrier();

  bool reportedNoCarrier_ = false;
};

}  // namespace common
