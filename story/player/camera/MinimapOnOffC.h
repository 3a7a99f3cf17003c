#pragma once
// The story minimap switch: the shared rules (common/camera).
#include "common/camera/MinimapCameraCore.h"

namespace story {

class MinimapOnOffC : public common::MinimapOnOffCore {
 public:
  static constexpr const char* kTypeName = "MinimapOnOffC";
  static void Describe(engine::TypeBuilder<MinimapOnOffC>& t) { t.op("OnOffCamera", &MinimapOnOffC::OnOffCamera); }
};

}  // namespace story
