#include "story/player/zones/CountChild.h"

#include <algorithm>

#include "platform/core/Console.h"
#include "platform/core/World.h"

using namespace engine;

namespace story {

void CountChild::Fields(FieldVisitor& v) {
  v.field("mainLevels", mainLevels);
  v.field("Car", Car);
}

void CountChild::Start() {
  // Said once: the frame pass skips these quietly.
  if (mainLevels.empty()) world().console().log(gameObject().name() + ": CountChild has no groups; the car is left as it is");
  if (!Car) world().console().log(gameObject().name() + ": CountChild has no Car; the car step is skipped");
}

namespace {
bool staying(const Transform* child) { return !child->gameObject().destroying(); }
}  // namespace

int CountChild::enemiesLeft(const GameObject& group) {
  const auto& children = group.transform().children();
  return static_cast<int>(std::count_if(children.begin(), children.end(), staying));
}

void CountChild::Update() {
  const auto active = [](const Ref<GameObject>& group) {
    const GameObject* g = group.get();
    return g && !g->destroying() && g->activeSelf();
  };
  if (GameObject* car = Car.get(); car && !mainLevels.empty()) {
    const bool shown = active(mainLevels[0]);
    // Switches only on a difference, so setActive is not called again on every frame.
    if (car->activeSelf() != shown) car->setActive(shown);
  }
  for (const Ref<GameObject>& group : mainLevels) {
    if (!active(group)) continue;
    // With 3 enemies left, or 0, the walk stops and later groups wait until this one is inactive.
    // A count of exactly one also means the search below must find a child, so its result can be
    // dereferenced without a check.
    if (enemiesLeft(*group) != 1) break;
    const auto& children = group->transform().children();
    (*std::find_if(children.begin(), children.end(), staying))->gameObject().setActive(true);
  }
}

}  // namespace story
