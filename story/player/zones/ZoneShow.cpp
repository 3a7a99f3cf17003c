#include "story/player/zones/ZoneShow.h"

#include <string>

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

bool showPart(const Component& owner, const Ref<GameObject>& part, std::string_view field, bool shown) {
  GameObject* object = part.get();
  if (!object) {
    owner.world().console().log(owner.gameObject().name() + ": " + owner.type().name + " has no " +
                                std::string(field) + "; that step is skipped");
    return false;
  }
  object->setActive(shown);
  return true;
}

}  // namespace story
