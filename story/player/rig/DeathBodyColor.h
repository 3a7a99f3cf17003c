#pragma once
// On the story player's death body: when it appears it ends any slow motion or pause (time
// scale 1) and shows, of its `models`, only the one of the selected character. A selected
// character without a model in the list writes a console line and leaves the models as they
// are.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace story {

class DeathBodyColor : public engine::Component {
 public:
  static constexpr const char* kTypeName = "DeathBodyColor";
  void Fields(engine::FieldVisitor& v) override;
  void Start() override;

  std::vector<engine::Ref<engine::GameObject>> models;  // one per selectable character
};

}  // namespace story
