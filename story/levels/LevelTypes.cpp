#include "story/levels/LevelTypes.h"

namespace story {

void registerLevelTypes(engine::TypeRegistry& types) { (void)types; }

}  // namespace story
