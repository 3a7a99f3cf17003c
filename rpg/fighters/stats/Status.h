#pragma once
// The stat block of every role-playing fighter (player, enemies, allies, pets): the shared
// rules of StatBlock, with the skills of a reached level learned from the fighter's skill
// window. The player's death is saved by the saves code, which hears it announced.
#include "common/fighters/StatBlock.h"

namespace rpg {

class Status : public common::StatBlock {
 public:
  static constexpr const char* kTypeName = "Status";

 protected:
  void learnSkillsOfLevel(int reached) override;
};

}  // namespace rpg
