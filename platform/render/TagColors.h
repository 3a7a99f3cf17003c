#pragma once
// The colour a tag is drawn in, so that the tags can be read off the grey-box view: the
// game's own tags have fixed colours; any other tag gets a steady colour of its name.
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

Color tagColor(std::string_view tag);
// A steady colour of any name (pictures the renderer has no image for).
Color nameColor(std::string_view name);

}  // namespace engine
