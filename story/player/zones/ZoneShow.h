#pragma once
// Showing and hiding the optional scene objects of the zone and ball components: a missing
// one skips only that step, with a console line naming the component's object and field.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace story {

// True when the object was there to be switched.
bool showPart(const engine::Component& owner, const engine::Ref<engine::GameObject>& part, std::string_view field,
              bool shown);

}  // namespace story
