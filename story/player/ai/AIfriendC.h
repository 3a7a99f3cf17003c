#pragma once
// The story ally and cat controller: the shared ally machine with the story's differences.
//  - `AllowFollowing` (the level driver's switch): only while it is set does the ally catch
//    up with its master (0.2 units above it) and run its states; while it is clear it only
//    searches its target and stands.
//  - `attackMode`: only with it set does a reached enemy start a combo.
//  - A combo that starts during a knock-back waits a frame and goes on; a knock-back, stun
//    or web after a hit's cast waits a frame, and a stunned ally still makes that carrier.
//  - The cat's idles (`isCat`, state machine): going idle shows one of "Rand1" to "Rand4"
//    ("Rand4" for two of five draws) and draws again every 3 s while idle; starting to
//    move clears all four.
// It is the pet follower that SpawnPetC hands the caster to.
#include "common/ai/AllyAICore.h"
#include "story/player/carriers/PetSeams.h"

namespace story {

class AIfriendC : public common::AllyAICore, public PetFollower {
 public:
  static constexpr const char* kTypeName = "AIfriendC";
  static constexpr float kCatchUpLift = 0.2f;
  static constexpr float kIdleSeconds = 3;
  static constexpr int kIdleDraws = 5;
  static void Describe(engine::TypeBuilder<AIfriendC>& t);
  AIfriendC() : AllyAICore({.catchUpLift = kCatchUpLift, .lenientCombo = true}) {}
  void Fields(engine::FieldVisitor& v) override;

  void followMaster(engine::Transform& newMaster) override;
  void PlayRandomAnimation();
  void StopRandomAnimation();
  // The idle bool of a draw from 0 to 4.
  static const char* idleFor(int draw);

  bool attackMode = false;
  bool isCat = false;
  bool AllowFollowing = true;
  bool IdleMode = false;
  bool next = true;

 protected:
  bool following() const override { return AllowFollowing; }
  bool attacks() const override { return attackMode; }
  void onIdle() override { PlayRandomAnimation(); }
  void onMoving() override { StopRandomAnimation(); }

 private:
  engine::Routine Delay();
};

}  // namespace story
