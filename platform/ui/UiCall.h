#pragma once
// One binding of a canvas button, as scene files declare it: the operation named
// `operation` is called on every component of `target` whose type registers it, with the
// constant argument of kind `argument`.
#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeInfo.h"

namespace engine {

class GameObject;
class World;

struct UiCall {
  Ref<GameObject> target;
  std::string operation;
  ArgKind argument = ArgKind::None;
  int intValue = 0;
  float floatValue = 0;
  std::string textValue;
  Vec3 vectorValue{0, 0, 0};
  Ref<GameObject> objectValue;

  void Fields(FieldVisitor& v);
  OpArg argumentValue() const;
  // `source` names the control in console lines (for example: Button "Play").
  void invoke(World& world, std::string_view source) const;
};

}  // namespace engine
