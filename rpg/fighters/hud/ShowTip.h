#pragma once
// A help picture that the key "h" shows and hides.
#include "platform/core/Component.h"
#include "platform/ui/Texture.h"

namespace rpg {

class ShowTip : public engine::Component {
 public:
  static constexpr const char* kTypeName = "ShowTip";
  void Fields(engine::FieldVisitor& v) override;
  void Update() override;
  void OnGUI() override;

  engine::Texture tip;
  bool show = true;
};

}  // namespace rpg
