#pragma once
// Reaching a component by the names it registers instead of by its header: its operations
// (the calls buttons and messages make) and its declared fields (what scene files fill).
// The level's trigger handlers meet the action component and the cat's ally controller
// this way, so both sides only have to agree on names and argument kinds.
//
// A name the component does not have is one console line per world and name (a handler
// that retries every frame does not flood the console); the step that needed it is skipped.
// An empty component is a console line at every call.
#include <optional>
#include <string_view>

#include "platform/core/TypeInfo.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace story::byname {

// Calls operation `op` of `target`; false when there is no target or no such operation.
bool call(engine::World& world, engine::Component* target, std::string_view op, const engine::OpArg& arg = {});
// The same on the scene's UsefulFunctions.
bool action(engine::World& world, std::string_view op, const engine::OpArg& arg = {});

// Whether the component's type declares a field of that name (any kind).
bool declares(engine::Component& target, std::string_view field);

// A scene-object field (or a component field, giving the component's object); null when the
// field is not declared or empty, with a console line either way.
engine::GameObject* object(engine::Component& target, std::string_view field);
// Shows or hides the object a field holds; false when there is none.
bool show(engine::Component& target, std::string_view field, bool shown);
// Points a reference field at `value` (its component of the field's type, for a component
// field); false when the field is not declared or does not take that object.
bool setObject(engine::Component& target, std::string_view field, engine::GameObject* value);

std::optional<int> getInt(engine::Component& target, std::string_view field);
bool setInt(engine::Component& target, std::string_view field, int value);
bool setBool(engine::Component& target, std::string_view field, bool value);

// The first component of `object` whose type is named `typeName`; null if none.
engine::Component* component(engine::GameObject& object, std::string_view typeName);

}  // namespace story::byname
