#pragma once
// Sets the playback speed of a list of clips on a model's clip animation when it starts.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace rpg {

class SetAnimationSpeed : public engine::Component {
 public:
  static constexpr const char* kTypeName = "SetAnimationSpeed";
  static constexpr const char* kNoModel = "Please assign the model";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Ref<engine::GameObject> model;
  std::vector<std::string> animations = std::vector<std::string>(1);  // clip names
  float speed = 1.5f;
};

}  // namespace rpg
