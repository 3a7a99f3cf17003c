#pragma once
// The story gang member's controller: the story enemy machine with one attack kind (the
// attack state, then the second punch 0.2 s later on a state machine; the carrier
// `bulletPrefab`), chaining while the target stays within `approachDistance`. A fighter
// tagged "civil" keeps its tag and plays its punches without a carrier. The area blast
// switches it off and on, the player spawner points `followTarget` at a new player, and
// the walking characters read `followState`.
#include "story/player/ai/StoryEnemyAI.h"
#include "story/player/world/FollowTargetUser.h"

namespace story {

class AIsetC : public StoryEnemyAI, public FollowTargetUser {
 public:
  static constexpr const char* kTypeName = "AIsetC";
  static constexpr const char* kCivilTag = "civil";
  static constexpr float kSecondPunch = 0.2f;
  static void Describe(engine::TypeBuilder<AIsetC>& t);
  void Fields(engine::FieldVisitor& v) override;

  std::string attackAnimation, attackAnimation1;

  void setFollowTarget(engine::GameObject& target) override { followTarget = target; }

 protected:
  engine::Routine Attack() override;
  bool keepsOwnTag() const override { return gameObject().compareTag(kCivilTag); }

 private:
  engine::Routine WaiteForOtherPunch();
};

}  // namespace story
