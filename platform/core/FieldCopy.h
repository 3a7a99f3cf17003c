#pragma once
// Copies every declared field of one component (or record) to another of the same type,
// moving references that point into a copied tree to their copies.
#include <unordered_map>

#include "platform/core/Fields.h"

namespace engine {

using RemapTable = std::unordered_map<const Object*, Object*>;

void copyFields(Component& from, Component& to, const RemapTable& remap);

}  // namespace engine
