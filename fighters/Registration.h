#pragma once
// Makes the component types of the fighters module known by name to scene files.

namespace fighters {

void registerComponents();

}  // namespace fighters
