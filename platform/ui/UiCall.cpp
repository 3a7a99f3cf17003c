#include "platform/ui/UiCall.h"

#include "platform/core/Console.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

void UiCall::Fields(FieldVisitor& v) {
  v.field("target", target);
  v.field("operation", operation);
  // The last number is the count of argument kinds, so it holds only while Object is the last one.
  v.field("argument", argument, static_cast<int>(ArgKind::Object) + 1);
  v.field("intValue", intValue);
  v.field("floatValue", floatValue);
  v.field("textValue", textValue);
  v.field("vectorValue", vectorValue);
  v.field("objectValue", objectValue);
}

OpArg UiCall::argumentValue() const {
  switch (argument) {
    case ArgKind::None: return {};
    case ArgKind::Int: return intValue;
    case ArgKind::Float: return floatValue;
    case ArgKind::Text: return textValue;
    case ArgKind::Vector: return vectorValue;
    case ArgKind::Object: return objectValue;
  }
  // Reached only when the stored kind is none of the cases above.
  return {};
}

void UiCall::invoke(World& world, std::string_view source) const {
  GameObject* object = target.get();
  if (!object) {
    world.console().log(std::string(source) + ": the target of \"" + operation + "\" is missing");
    return;
  }
  const OpArg arg = argumentValue();
  int receivers = 0;
  world.forEachComponent(*object, [&](Component& c) {
    // Components being destroyed neither receive the call nor count as receivers.
    if (c.destroying()) return;
    if (const Operation* op = c.type().operation(operation)) {
      ++receivers;
      world.callOperation(c, *op, arg);
    }
  });
  if (receivers == 0)
    world.console().log(std::string(source) + ": no component of \"" + object->name() + "\" has the operation \"" +
                        operation + "\"");
}

}  // namespace engine
