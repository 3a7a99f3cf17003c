#pragma once
// The role-playing teleporter: the shared zone (common/world).
#include "common/world/TeleporterCore.h"

namespace rpg {

class Teleporter : public common::TeleporterCore {
 public:
  static constexpr const char* kTypeName = "Teleporter";
  static void Describe(engine::TypeBuilder<Teleporter>& t) { t.op("ChangeMap", &Teleporter::ChangeMap); }
};

}  // namespace rpg
