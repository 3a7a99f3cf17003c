#pragma once
// The role-playing minimap switch: the shared rules (common/camera), with the `state` field
// the scenes keep.
#include "common/camera/MinimapCameraCore.h"

namespace rpg {

class MinimapOnOff : public common::MinimapOnOffCore {
 public:
  static constexpr const char* kTypeName = "MinimapOnOff";
  static void Describe(engine::TypeBuilder<MinimapOnOff>& t) { t.op("OnOffCamera", &MinimapOnOff::OnOffCamera); }
  void Fields(engine::FieldVisitor& v) override {
    MinimapOnOffCore::Fields(v);
    v.field("state", state);
  }

  bool state = true;  // kept for the scenes
};

}  // namespace rpg
