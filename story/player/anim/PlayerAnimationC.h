#pragma once
// The story player animated by clips: the shared clip choice, saying "hurt" on the console
// once the hurt clip is on its layer.
#include "common/animation/ClipAnimationCore.h"

namespace story {

class PlayerAnimationC : public common::ClipAnimationCore {
 public:
  static constexpr const char* kTypeName = "PlayerAnimationC";
  static void Describe(engine::TypeBuilder<PlayerAnimationC>& t);

 protected:
  void hurtLayered() override;
};

}  // namespace story
