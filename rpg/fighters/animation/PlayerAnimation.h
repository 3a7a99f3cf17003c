#pragma once
// The role-playing player animated by clips: the shared clip choice, nothing added.
#include "common/animation/ClipAnimationCore.h"

namespace rpg {

class PlayerAnimation : public common::ClipAnimationCore {
 public:
  static constexpr const char* kTypeName = "PlayerAnimation";
  static void Describe(engine::TypeBuilder<PlayerAnimation>& t);
};

}  // namespace rpg
