#pragma once
// The stat block of every story fighter (player, cat and allies, pets, gang members, big
// enemies): the shared rules of StatBlock, with the story game's differences. A hit on a
// fighter already dead returns its amount as text. The player's death sets `isDeath` before
// it is announced (the save writer and the level driver hear it there), and the death body
// stands 1.3 units below the fighter. The threshold grows by
// 125/100 in whole numbers, and level-ups teach the story skill window. The web's effect
// sits 0.6 units below the fighter, and the player's web hides the flight buttons while it
// holds. Stun and web clips of a state-machine fighter go to its state-machine animation,
// else to its own animator, else nowhere.
#include "common/fighters/StatBlock.h"
#include "platform/core/Ref.h"

namespace story {

class dogsactive;

class StatusC : public common::StatBlock {
 public:
  static constexpr const char* kTypeName = "StatusC";
  static constexpr float kDeathBodyDrop = 1.3f;
  static constexpr float kWebEffectDrop = 0.6f;
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  bool isDeath = false;  // set when the player dies
  int countDeathEnemy = 0;
  engine::Ref<dogsactive> ds;  // the HUD holder, found when it starts

 protected:
  std::optional<std::string> hitOnTheDead(int amount) override;
  void beforeDeathNotice() override;
  void beforeDeathBody() override;
  int grownMaxExp(int current) const override;
  void learnSkillsOfLevel(int reached) override;
  engine::Vec3 effectOffset(common::AbStat state) const override;
  void stateTookHold(common::AbStat state) override;
  void stateEnded(common::AbStat state) override;
  void playOnStateMachine(const std::string& clip) override;

 private:
  bool isPlayer() const;
  // Set while the player's web keeps the flight buttons hidden: what to restore.
  bool webHidFlyCanva_ = false;
  bool flyCanvaWasShown_ = false;
};

}  // namespace story
