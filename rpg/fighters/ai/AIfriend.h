#pragma once
// The role-playing ally and pet controller: the shared ally machine as it stands. A
// catch-up puts the ally 1.7 units above its master; a combo ends at once when it starts
// during a knock-back, or when a knock-back, stun or web holds after a hit's cast.
// SpawnPet sets `master`.
#include "common/ai/AllyAICore.h"

namespace rpg {

class AIfriend : public common::AllyAICore {
 public:
  static constexpr const char* kTypeName = "AIfriend";
  static constexpr float kCatchUpLift = 1.7f;
  static void Describe(engine::TypeBuilder<AIfriend>& t);
  AIfriend() : AllyAICore({.catchUpLift = kCatchUpLift, .lenientCombo = false}) {}
};

}  // namespace rpg
