#pragma once
// Calling the level's actions by the operation names they register, as the trigger table
// lists them (a table row names its action). A name the component does not have is one
// console line per world and name (a handler that retries every frame does not flood the
// console); the step that needed it is skipped. An empty component is a console line at
// every call.
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace story::byname {

// Calls operation `op` of `target`; false when there is no target or no such operation.
bool call(engine::World& world, engine::Component* target, std::string_view op, const engine::OpArg& arg = {});
// The same on the scene's UsefulFunctions.
bool action(engine::World& world, std::string_view op, const engine::OpArg& arg = {});

}  // namespace story::byname
