#pragma once
// The role-playing enemy controller: the shared enemy machine, with a target searched
// scene-wide every frame (the nearest object tagged "Player" or "Ally"; on a tie a player,
// then the earlier object), one attack kind, and a chain of attacks while the target stays
// within `approachDistance`. A "Flinch" during the cast ends the attack at once only while
// the knock-back lasts; otherwise its carrier is skipped and the recovery waited out.
// Save loading, stage start and retry point `followTarget` at a new player.
#include "common/ai/EnemyAICore.h"

namespace rpg {

class AIset : public common::EnemyAICore {
 public:
  static constexpr const char* kTypeName = "AIset";
  AIset() : EnemyAICore({.cancelEndsCast = false}) {}
  static void Describe(engine::TypeBuilder<AIset>& t);
  void Fields(engine::FieldVisitor& v) override;

  // The frame's search: every "Player", then every "Ally".
  void FindClosest();
  // The same among colliders within `detectRange` (nothing calls it).
  void FindClosestEnemy();

  std::string attackAnimation;
  bool angry = false;  // set by a search that finds someone, cleared on giving up

 protected:
  void searchTarget() override { FindClosest(); }
  engine::Routine Attack() override;
  void onGiveUp() override { angry = false; }
};

}  // namespace rpg
