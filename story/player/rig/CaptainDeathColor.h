#pragma once
// On a death body: when it appears it ends any slow motion or pause (time scale 1).
#include "platform/core/Component.h"

namespace story {

class CaptainDeathColor : public engine::Component {
 public:
  static constexpr const char* kTypeName = "CaptainDeathColor";
  void Start() override;
};

}  // namespace story
