#pragma once
// Scene data of the ball levels: the ball it names. Nothing reads it yet.
#include "platform/core/GameObject.h"

namespace story {

class ChangeBallScript : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ChangeBallScript";
  void Fields(engine::FieldVisitor& v) override { v.field("mainBall", mainBall); }

  engine::Ref<engine::GameObject> mainBall;
};

}  // namespace story
