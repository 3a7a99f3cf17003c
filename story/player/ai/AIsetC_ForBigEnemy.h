#pragma once
// The story big enemy's controller: the story enemy machine with two attack kinds, chosen
// by the true distance when the attack starts: within 4 units a melee hit (a random state
// of `attackAnimation` on a state machine, entry 0 with clips; carrier `MeleePrefab`),
// farther a ranged shot (`fireAnimation`, `bulletPrefab`). After an attack it attacks
// again only with the target within 2 units, whatever `approachDistance` is.
#include <vector>

#include "story/player/ai/StoryEnemyAI.h"

namespace story {

class AIsetC_ForBigEnemy : public StoryEnemyAI {
 public:
  static constexpr const char* kTypeName = "AIsetC_ForBigEnemy";
  static constexpr float kMeleeReach = 4;
  static constexpr float kChainReach = 2;
  static void Describe(engine::TypeBuilder<AIsetC_ForBigEnemy>& t);
  void Fields(engine::FieldVisitor& v) override;

  std::vector<std::string> attackAnimation;
  std::string fireAnimation;
  engine::Ref<engine::GameObject> MeleePrefab;

 protected:
  engine::Routine Attack() override;
  float chainRange() const override { return kChainReach; }

 private:
  engine::Routine StartMeleeAttack(engine::Ref<engine::GameObject> carrier);
};

}  // namespace story
